/*
 * Tests `SingleInstanceGuard`, which keeps a named lock file to allow one holder per name. The
 * fixture points XDG_RUNTIME_DIR at a private temporary folder, so lock files never meet those of
 * other runs. `StartHolder` forks a child that takes the guard and reports over a pipe, letting
 * tests check refusal across processes. They also check that the lock frees when its holder is
 * killed or exits, and that the lock is not inherited by started programs.
 */
#include "platform/SingleInstance.h"

#include "platform/Process.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace horalis {
namespace {

using testing::TempFolder;

constexpr const char* kName = "HORALIS_MUTEX_NAME";

// Points XDG_RUNTIME_DIR at a private folder for the test and puts the old value back.
class SingleInstanceTest : public ::testing::Test {
protected:
    // `runtime_` is a member, and members are built before this body runs, so its path already
    // exists here.
    SingleInstanceTest() {
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) saved_ = value;
        ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    }
    ~SingleInstanceTest() override {
        if (saved_)
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // A child process that takes the guard, reports whether it holds it, and then waits
    // until it is killed or told to end.
    struct Child {
        pid_t pid = -1;
        int toParent = -1;
        int toChild = -1;
        bool held = false;
    };
    // Two pipes: `up` carries the child's one-byte report and `down` lets the parent release it.
    // The parent blocks on the report, so the guard is taken before this returns. A pipe failure
    // returns a default `Child` with pid -1.
    Child StartHolder() {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return {};
        pid_t pid = ::fork();
        // Each side closes the pipe ends it does not use. A closed write end is what lets a read
        // see the end of the stream.
        if (pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            SingleInstanceGuard guard(kName);
            char held = guard.Held() ? 'y' : 'n';
            (void)!::write(up[1], &held, 1);
            char ignored;
            (void)!::read(down[0], &ignored, 1); // until the parent says so or kills us
            ::_exit(0);                          // ends without releasing: the system must
        }
        ::close(up[1]);
        ::close(down[0]);
        Child child{pid, up[0], down[1]};
        char held = 'n';
        // If the child dies before writing, the read returns 0 and `held` stays false.
        child.held = ::read(child.toParent, &held, 1) == 1 && held == 'y';
        return child;
    }
    // Waits for the child to end and only then closes both pipe ends. It returns the raw wait
    // status.
    static int Reap(Child& child) {
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.toParent);
        ::close(child.toChild);
        return status;
    }

    TempFolder runtime_;
    std::optional<std::string> saved_;
};

TEST_F(SingleInstanceTest, TheLockFileLivesInTheRuntimeFolder) {
    EXPECT_EQ(SingleInstanceGuard::LockPathFor(kName), runtime_ / "HORALIS_MUTEX_NAME.lock");
    // A slash in the name becomes an underscore, keeping the lock file in the runtime folder.
    EXPECT_EQ(SingleInstanceGuard::LockPathFor("a/b"), runtime_ / "a_b.lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the file goes to /tmp, with the user id in its name so different
    // users get different files.
    EXPECT_EQ(SingleInstanceGuard::LockPathFor(kName),
              "/tmp/HORALIS_MUTEX_NAME-" + std::to_string(::getuid()) + ".lock");
}

TEST_F(SingleInstanceTest, ASecondGuardOfTheSameNameIsRefusedUntilTheFirstIsReleased) {
    SingleInstanceGuard first(kName);
    ASSERT_TRUE(first.Held());
    // The holder itself does not count as another running instance.
    EXPECT_FALSE(first.AnotherInstanceRunning());
    {
        SingleInstanceGuard second(kName);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.AnotherInstanceRunning());
        // A guard of a different name is independent of `kName`.
        SingleInstanceGuard other("ANOTHER_PROGRAM");
        EXPECT_TRUE(other.Held());
    }
    first.Release();
    EXPECT_FALSE(first.Held());
    SingleInstanceGuard third(kName);
    EXPECT_TRUE(third.Held());
}

TEST_F(SingleInstanceTest, AGuardHeldByAnotherProcessRefusesUsUntilThatProcessIsKilled) {
    Child child = StartHolder();
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.held);
    {
        SingleInstanceGuard second(kName);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.AnotherInstanceRunning());
    }
    ::kill(child.pid, SIGKILL);
    const int status = Reap(child);
    EXPECT_TRUE(WIFSIGNALED(status));
    SingleInstanceGuard after(kName);
    EXPECT_TRUE(after.Held());
}

TEST_F(SingleInstanceTest, AProcessThatEndsWithoutReleasingFreesTheGuard) {
    Child child = StartHolder();
    ASSERT_TRUE(child.held);
    char go = 'x';
    // The byte ends the child's blocking read, and it then exits without releasing.
    ASSERT_EQ(::write(child.toChild, &go, 1), 1);
    Reap(child);
    SingleInstanceGuard after(kName);
    EXPECT_TRUE(after.Held());
}

TEST_F(SingleInstanceTest, AChildOfOursDoesNotHoldTheGuardOpenWhileWeRun) {
    SingleInstanceGuard guard(kName);
    ASSERT_TRUE(guard.Held());
    // The shell lists the files it has open; the lock file must not be among them.
    const int code = RunProcess("/bin/sh", {"-c", "for f in /proc/$$/fd/*; do readlink \"$f\"; "
                                                  "done | grep -q HORALIS_MUTEX_NAME && exit 1; "
                                                  "exit 0"});
    EXPECT_EQ(code, 0);
}

TEST_F(SingleInstanceTest, ALockFileThatCannotBeMadeNeitherHoldsNorRefuses) {
    ::setenv("XDG_RUNTIME_DIR", (runtime_ / "missing").c_str(), 1);
    SingleInstanceGuard guard(kName);
    EXPECT_FALSE(guard.Held());
    // Failing to make the file is not taken as another instance running.
    EXPECT_FALSE(guard.AnotherInstanceRunning());
}

} // namespace
} // namespace horalis
