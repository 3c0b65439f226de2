/*
 * Tests the folder operations and the fault seam that makes file changes fail on demand. Each test
 * works in its own temporary folder, and some arm a fault before the call under test. The checks
 * cover three things: what is returned, the `errno` left behind, and the files on disk afterwards.
 * The fixture turns the seam off after every test, so an armed fault never carries into the next
 * one.
 */
#include "platform/FolderOps.h"

#include "platform/FaultSeam.h"
#include "platform/Files.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

class FolderOpsTest : public ::testing::Test {
protected:
    // Turns the seam off even when a test ends before its armed fault fired.
    void TearDown() override { InjectFileFault(FileFault::Off, 0); }
    TempFolder folder;
};

TEST_F(FolderOpsTest, CreateFolderRefusesAnExistingName) {
    EXPECT_TRUE(CreateFolder(folder / "A"));
    // The second create of the same name fails and leaves EEXIST in `errno`.
    EXPECT_FALSE(CreateFolder(folder / "A"));
    EXPECT_EQ(errno, EEXIST);
    WriteText(folder / "B", "file");
    // A file, not only a folder, already holding the name also makes the create fail.
    EXPECT_FALSE(CreateFolder(folder / "B"));
}

TEST_F(FolderOpsTest, CopyReplacesTheTargetWithTheSourceBytesAndLeavesNoTemporaryFile) {
    std::string bytes;
    // The byte values cycle 0..250, so the 150000 bytes include zeros and every value a text-only
    // copy could mangle.
    for (int i = 0; i < 150000; ++i) bytes += static_cast<char>(i % 251);
    WriteText(folder / "Source.bin", bytes);
    WriteText(folder / "Target.bin", "old");
    ASSERT_TRUE(CopyFileAtomically(folder / "Source.bin", folder / "Target.bin"));
    EXPECT_EQ(ReadText(folder / "Target.bin"), bytes);
    // The copy's temporary file takes the target's name with the `.tmp` ending, and it must be
    // gone after success.
    EXPECT_FALSE(PathExists(folder / "Target.tmp"));
    EXPECT_EQ(FileSizeOf(folder / "Target.bin"), bytes.size());
}

TEST_F(FolderOpsTest, AFailedCopyLeavesTheTargetAsItWas) {
    WriteText(folder / "Source.csv", "new");
    WriteText(folder / "Target.csv", "old");
    // With 0 the very first change fails; with 1 one change passes and the next fails. In both
    // cases the target keeps "old".
    for (int passing : {0, 1}) { // the copy itself, then its replacement of the target
        InjectFileFaultAfter(passing, ENOSPC);
        EXPECT_FALSE(CopyFileAtomically(folder / "Source.csv", folder / "Target.csv"));
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(ReadText(folder / "Target.csv"), "old");
        EXPECT_FALSE(PathExists(folder / "Target.tmp"));
    }
    // A missing source fails before the target is touched.
    EXPECT_FALSE(CopyFileAtomically(folder / "Missing.csv", folder / "Target.csv"));
    EXPECT_EQ(ReadText(folder / "Target.csv"), "old");
}

TEST_F(FolderOpsTest, RemoveFolderTreeRemovesLinksWithoutFollowingThem) {
    ASSERT_TRUE(MakeFolders(folder / "Tree/Sub"));
    ASSERT_TRUE(MakeFolders(folder / "Outside"));
    WriteText(folder / "Tree/Sub/a.txt", "a");
    WriteText(folder / "Outside/keep.txt", "keep");
    // `Tree/Link` points at `Outside`. If the removal followed the link, `keep.txt` would be
    // deleted with the tree.
    ASSERT_EQ(::symlink((folder / "Outside").c_str(), (folder / "Tree/Link").c_str()), 0);
    std::string failed;
    ASSERT_TRUE(RemoveFolderTree(folder / "Tree", failed));
    EXPECT_FALSE(PathExists(folder / "Tree"));
    EXPECT_EQ(ReadText(folder / "Outside/keep.txt"), "keep");
}

TEST_F(FolderOpsTest, RemoveFolderTreeStopsAtTheFirstFailureAndNamesIt) {
    ASSERT_TRUE(MakeFolders(folder / "Tree"));
    WriteText(folder / "Tree/a.txt", "a");
    // Fails only the next change, which is the removal of `a.txt`. So the removal stops there,
    // `failed` names that file and the file survives.
    InjectFileFault(FileFault::Next, EACCES);
    std::string failed;
    EXPECT_FALSE(RemoveFolderTree(folder / "Tree", failed));
    EXPECT_EQ(failed, folder / "Tree/a.txt");
    EXPECT_EQ(ReadText(folder / "Tree/a.txt"), "a");
}

TEST_F(FolderOpsTest, ListsEntriesWithTheirKinds) {
    ASSERT_TRUE(MakeFolders(folder / "Sub"));
    WriteText(folder / "f.csv", "x");
    std::vector<FolderEntry> entries = ListFolder(folder.Path());
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Sub");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_TRUE(entries[1].isFile);
    // A folder that does not exist lists as empty rather than reporting an error.
    EXPECT_TRUE(ListFolder(folder / "Missing").empty());
}

TEST_F(FolderOpsTest, RenameAndTimesConsultTheSeam) {
    WriteText(folder / "a", "a");
    InjectFileFault(FileFault::Next, EROFS);
    EXPECT_FALSE(RenamePath(folder / "a", folder / "b"));
    // The fault was used up by the first rename, so the same rename now succeeds.
    EXPECT_TRUE(RenamePath(folder / "a", folder / "b"));
    EXPECT_EQ(ReadText(folder / "b"), "a");
    EXPECT_TRUE(ModificationTimeOf(folder / "b").has_value());
    EXPECT_FALSE(ModificationTimeOf(folder / "a").has_value());
    // After the rename `a` is gone, so neither of its times has a value.
    EXPECT_FALSE(BirthTimeOf(folder / "a").has_value());
}

TEST(FaultSeam, AfterLetsTheGivenNumberOfChangesPass) {
    InjectFileFaultAfter(2, ENOSPC);
    // `After(2)` lets two checks pass and fails the third with ENOSPC. The fourth passes again, so
    // the fault fires once.
    EXPECT_FALSE(TakeFileFault());
    EXPECT_FALSE(TakeFileFault());
    EXPECT_TRUE(TakeFileFault());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(TakeFileFault());
    // Needed here because a plain TEST has no fixture TearDown to turn the seam off.
    InjectFileFault(FileFault::Off, 0);
}

} // namespace
} // namespace horalis
