// Every file change of the platform layer under the fault seam, and the reasons of real
// failures: a failed change names its file and the system's reason, and leaves every old file
// byte-identical.
#include "platform/Files.h"
#include "platform/WriteResult.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace horalis {
namespace {

using testing::FakeClock;
using testing::FilesBelow;
using testing::kWriteFaults;
using testing::ReadText;
using testing::ScopedFileFault;
using testing::TempFolder;
using testing::WriteText;

struct Change {
    const char* name;
    const char* target; // the file the failure must name, below the folder
    std::function<WriteResult(const TempFolder&)> run;
};

// Each change would alter the folder's files when it succeeded.
const Change kChanges[] = {
    {"write", "Subjects.csv",
     [](const TempFolder& f) { return WriteFileAtomically(f / "Subjects.csv", "new"); }},
    {"write of a new file", "New.csv",
     [](const TempFolder& f) { return WriteFileAtomically(f / "New.csv", "new"); }},
    {"replace", "Subjects.csv",
     [](const TempFolder& f) { return ReplaceFile(f / "Subjects.tmp", f / "Subjects.csv"); }},
    {"delete", "Subjects.csv",
     [](const TempFolder& f) { return DeleteFileRetrying(f / "Subjects.csv"); }},
    {"append", "Horalis.log",
     [](const TempFolder& f) { return AppendToExistingFile(f / "Horalis.log", "more"); }},
    {"folder", "Data/Var", [](const TempFolder& f) { return MakeFolders(f / "Data/Var"); }},
};

void FillFolder(const TempFolder& folder) {
    WriteText(folder / "Subjects.csv", "old");
    WriteText(folder / "Horalis.log", "log");
}

TEST(WriteFaults, EveryChangeFailsNamingItsFileAndReasonAndLeavesTheFilesAsTheyWere) {
    for (const auto& fault : kWriteFaults) {
        for (const Change& change : kChanges) {
            TempFolder folder;
            FillFolder(folder);
            // The replace needs its temporary file; its failure removes it, as a real one does.
            if (std::string(change.name) == "replace") WriteText(folder / "Subjects.tmp", "new");
            auto before = FilesBelow(folder.Path());
            before.erase(folder / "Subjects.tmp");
            WriteResult result;
            {
                const ScopedFileFault armed(fault.mode, fault.error);
                result = change.run(folder);
            }
            SCOPED_TRACE(std::string(fault.name) + ", " + change.name);
            EXPECT_TRUE(result.Failed());
            EXPECT_FALSE(result.Refused());
            EXPECT_EQ(result.Path(), folder / change.target);
            EXPECT_EQ(result.Error(), fault.error);
            EXPECT_EQ(result.Reason(), fault.reason);
            EXPECT_EQ(FilesBelow(folder.Path()), before);
        }
    }
}

TEST(WriteFaults, ANextFaultFailsOneChangeAndTheNextSucceeds) {
    TempFolder folder;
    FillFolder(folder);
    const ScopedFileFault armed(FileFault::Next, ENOSPC);
    EXPECT_FALSE(WriteFileAtomically(folder / "Subjects.csv", "first"));
    EXPECT_TRUE(WriteFileAtomically(folder / "Subjects.csv", "second"));
    EXPECT_EQ(ReadText(folder / "Subjects.csv"), "second");
}

TEST(WriteFaults, AnEveryFaultLastsUntilItIsTurnedOff) {
    TempFolder folder;
    FillFolder(folder);
    {
        const ScopedFileFault armed(FileFault::Every, EACCES);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(WriteFileAtomically(folder / "Subjects.csv", "x"));
    }
    EXPECT_TRUE(WriteFileAtomically(folder / "Subjects.csv", "after"));
    EXPECT_EQ(ReadText(folder / "Subjects.csv"), "after");
}

// The path of a folder that refuses writing (what a read-only program folder gives): the
// write fails with the permission's reason and neither the target nor a temporary file changes.
TEST(WriteFaults, AFolderThatRefusesWritingLeavesTheTargetUntouched) {
    TempFolder folder;
    const std::string target = folder / "Classes.csv";
    WriteText(target, "old");
    const ScopedFileFault armed(FileFault::Every, EACCES);
    FakeClock clock;
    const WriteResult result = WriteFileAtomically(target, "new");
    EXPECT_EQ(result.Path(), target);
    EXPECT_EQ(result.Reason(), "Permission denied");
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_FALSE(FileExists(folder / "Classes.tmp"));
}

// Real failures, without the seam, carry the system's own reason.
TEST(WriteFaults, RealFailuresCarryTheSystemsReason) {
    TempFolder folder;
    WriteText(folder / "File", "x");
    FakeClock clock;
    const struct {
        const char* name;
        WriteResult result;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing folder", WriteFileAtomically(folder / "Data/Subjects.csv", "x"),
         folder / "Data/Subjects.csv", "No such file or directory"},
        {"append to a missing log", AppendToExistingFile(folder / "Horalis.log", "x"),
         folder / "Horalis.log", "No such file or directory"},
        {"folder below a file", MakeFolders(folder / "File/Sub"), folder / "File/Sub",
         "Not a directory"},
        {"a folder in the target's place",
         [&] {
             EXPECT_TRUE(MakeFolders(folder / "Busy.csv"));
             return WriteFileAtomically(folder / "Busy.csv", "x");
         }(),
         folder / "Busy.csv", "Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.result.Failed()) << c.name;
        EXPECT_EQ(c.result.Path(), c.path) << c.name;
        EXPECT_EQ(c.result.Reason(), c.reason) << c.name;
    }
}

TEST(WriteResult, KeepsTheFirstFailureOfSeveralChanges) {
    WriteResult all;
    all &= WriteResult();
    EXPECT_TRUE(all);
    all &= WriteResult::Failure("a.csv", ENOSPC);
    all &= WriteResult::Failure("b.csv", EACCES);
    all &= WriteResult();
    EXPECT_FALSE(all);
    EXPECT_EQ(all.Path(), "a.csv");
    EXPECT_EQ(all.Error(), ENOSPC);

    const WriteResult refused = WriteResult::Refusal("Horalis2.bin", "not consistent");
    EXPECT_TRUE(refused.Refused());
    EXPECT_EQ(refused.Error(), 0);
    EXPECT_EQ(refused.Reason(), "not consistent");
}

} // namespace
} // namespace horalis
