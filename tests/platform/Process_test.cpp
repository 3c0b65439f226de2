/*
 * Tests the process launching helpers. `RunProcess` waits for the program and returns its exit
 * code: 128 plus the signal number when a signal ended it, or -1 when the program could not start.
 * `StartProcess` returns without waiting and runs the program in a session of its own. Since a
 * started program gives back no result, its tests read files that it writes.
 */
#include "platform/Process.h"

#include "platform/Files.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Waits (without judging how long it took) until a started program has written its file.
std::string WaitForFile(const std::string& path, const std::string& ending) {
    // Up to 3000 tries of 10 ms, about 30 seconds. On timeout it returns a marker that no
    // expectation matches, so the failure shows a readable value.
    for (int i = 0; i < 3000; ++i) {
        if (FileExists(path)) {
            std::string text = ReadText(path);
            // Requiring the expected ending avoids returning a file caught half written.
            if (text.size() >= ending.size() && text.ends_with(ending)) return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(never written)";
}

TEST(RunProcess, ReturnsTheExitCode) {
    // 255 is the largest code a shell's `exit` passes on.
    for (int code : {0, 1, 7, 255})
        EXPECT_EQ(RunProcess("/bin/sh", {"-c", "exit " + std::to_string(code)}), code) << code;
}

TEST(RunProcess, ASignalGives128PlusItsNumber) {
    // The shell kills itself with SIGKILL, signal 9, so the expected result is 137.
    EXPECT_EQ(RunProcess("/bin/sh", {"-c", "kill -9 $$"}), 128 + 9);
}

TEST(RunProcess, PassesEveryArgumentIntactAndRunsInTheWorkingFolder) {
    TempFolder folder;
    // The "sh" after the script becomes `$0`, so `"$@"` holds only the three arguments after it.
    // `printf` writes each one followed by `|`, which makes the empty argument show as `||`.
    const int code = RunProcess("/bin/sh",
                                {"-c", "printf '%s|' \"$@\" > args.txt; pwd -P > where.txt", "sh",
                                 "two words", "", "\xE0;\"'$HOME"},
                                folder.Path());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(folder / "args.txt"), "two words||\xE0;\"'$HOME|");
    char real[PATH_MAX];
    // `pwd -P` prints the physical folder, so the expectation resolves links such as a linked
    // /tmp.
    ASSERT_NE(::realpath(folder.Path().c_str(), real), nullptr);
    EXPECT_EQ(ReadText(folder / "where.txt"), std::string(real) + "\n");
}

TEST(RunProcess, AProgramNamedWithoutAFolderIsLookedUpInThePath) {
    EXPECT_EQ(RunProcess("sh", {"-c", "exit 3"}), 3);
}

TEST(RunProcess, WhatCannotStartGivesMinusOne) {
    TempFolder folder;
    // The file exists but has no execute permission.
    WriteText(folder / "not-a-program", "x"); // not executable
    EXPECT_EQ(RunProcess(folder / "missing", {}), -1);
    EXPECT_EQ(RunProcess("horalis-no-such-program", {}), -1);
    EXPECT_EQ(RunProcess(folder / "not-a-program", {}), -1);
    // A missing working folder also counts as failing to start, giving -1 rather than the shell's
    // own code.
    EXPECT_EQ(RunProcess("/bin/sh", {"-c", "exit 0"}, folder / "missing-folder"), -1);
}

TEST(StartProcess, DoesNotWaitForTheProgram) {
    // The program blocks until the test, after StartProcess returned, writes into the pipe.
    TempFolder folder;
    // The shell's `cat` blocks opening the FIFO until a writer opens it. If `StartProcess` waited
    // for the program, the test would hang before it could write.
    ASSERT_EQ(::mkfifo((folder / "gate").c_str(), 0600), 0);
    ASSERT_TRUE(
        StartProcess("/bin/sh", {"-c", "cat gate > out.tmp && mv out.tmp out.txt"}, folder.Path()));
    WriteText(folder / "gate", "go");
    EXPECT_EQ(WaitForFile(folder / "out.txt", "go"), "go");
}

TEST(StartProcess, TheProgramRunsInASessionOfItsOwn) {
    TempFolder folder;
    // Field 6 of `/proc/PID/stat` is the session id. It equals the shell's own pid only when the
    // shell leads its own session.
    ASSERT_TRUE(StartProcess("/bin/sh",
                             {"-c", "s=$(cut -d' ' -f6 /proc/$$/stat); "
                                    "if [ \"$s\" = \"$$\" ]; then r=own; else r=shared; fi; "
                                    "echo $r > r.tmp && mv r.tmp r.txt"},
                             folder.Path()));
    EXPECT_EQ(WaitForFile(folder / "r.txt", "\n"), "own\n");
}

TEST(StartProcess, WhatCannotStartGivesFalse) {
    TempFolder folder;
    EXPECT_FALSE(StartProcess(folder / "missing", {}));
    EXPECT_FALSE(StartProcess("horalis-no-such-program", {"x"}));
    EXPECT_FALSE(StartProcess("/bin/sh", {"-c", "exit 0"}, folder / "missing-folder"));
}

} // namespace
} // namespace horalis
