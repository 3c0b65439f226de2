// Deleting a variant: all of it, or (stopped halfway) a folder still listed with its
// description.
#include "archive/ArchiveTexts.h"
#include "platform/Codec1251.h"
#include "tests/archive/ArchiveFixture.h"

#include <cerrno>
#include <unistd.h>

namespace horalis {
namespace {

using testing::ArchiveTest;
using testing::Variant;
using testing::VariantFolders;

class DeleteVariantTest : public ArchiveTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveTest::SetUp());
        ASSERT_TRUE(StoreVariant(Variant(1, "kept")).Ok());
        ASSERT_NO_FATAL_FAILURE(StoreVariantTwo());
    }
    void StoreVariantTwo() {
        std::string failed;
        if (PathExists(InProgram("Var_0002"))) {
            ASSERT_TRUE(RemoveFolderTree(InProgram("Var_0002"), failed));
        }
        ASSERT_TRUE(StoreVariant(Variant(2, "to go")).Ok());
        ASSERT_TRUE(MakeFolders(InProgram("Var_0002/Extra/Deeper")));
        testing::WriteText(InProgram("Var_0002/Extra/Deeper/x.txt"), "x");
    }
};

TEST_F(DeleteVariantTest, RemovesTheFolderWithItsSubfoldersAndFreesItsNumber) {
    ASSERT_TRUE(DeleteVariant(Variant(2)).Ok());
    EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
    EXPECT_EQ(NextVariantNumber(), 2);
}

TEST_F(DeleteVariantTest, ALinkInsideIsRemovedNeverFollowed) {
    ASSERT_TRUE(MakeFolders(InProgram("Elsewhere")));
    testing::WriteText(InProgram("Elsewhere/keep.txt"), "keep");
    ASSERT_EQ(::symlink(InProgram("Elsewhere").c_str(), InProgram("Var_0002/Link").c_str()), 0);
    ASSERT_TRUE(DeleteVariant(Variant(2)).Ok());
    EXPECT_EQ(testing::ReadText(InProgram("Elsewhere/keep.txt")), "keep");
}

TEST_F(DeleteVariantTest, AMissingVariantIsReported) {
    EXPECT_EQ(DeleteVariant(Variant(5)).step, ArchiveStep::FolderMissing);
}

// Every change of a deletion of the whole variant fails in turn: the variant stays listed with its description and
// the user learns which file stopped it; the first run that gets through removes it.
TEST_F(DeleteVariantTest, AFailureAtAnyStepKeepsTheVariantListed) {
    int failures = 0;
    for (int passing = 0;; ++passing) {
        SCOPED_TRACE(passing);
        ASSERT_NO_FATAL_FAILURE(StoreVariantTwo());
        InjectFileFaultAfter(passing, EACCES);
        const ArchiveOutcome outcome = DeleteVariant(Variant(2));
        InjectFileFault(FileFault::Off, 0);
        if (outcome.Ok()) break;
        ++failures;
        EXPECT_EQ(outcome.step, ArchiveStep::RemoveFile);
        const std::vector<VariantEntry> entries = ListVariants();
        ASSERT_EQ(entries.size(), 2u);
        // Description.txt goes last: only the empty folder that could not be removed has none.
        if (outcome.path != InProgram("Var_0002")) {
            EXPECT_TRUE(entries[0].description == "to go" || entries[1].description == "to go");
        }
        std::vector<std::string> lines;
        for (const std::string& line : ArchiveFailureLines(ArchiveAction::Delete, outcome))
            lines.push_back(Cp1251ToUtf8(line));
        EXPECT_EQ(lines, (std::vector<std::string>{"Архивният вариант не е изтрит.",
                                                   "Файлът не може да бъде изтрит:", outcome.path,
                                                   "Достъпът е отказан."}));
        ASSERT_LT(passing, 100);
    }
    // 7 carried files, x.txt, two subfolders, Description.txt and the folder itself.
    EXPECT_EQ(failures, 7 + 1 + 2 + 1 + 1);
    EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
}

} // namespace
} // namespace horalis
