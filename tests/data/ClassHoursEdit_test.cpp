// The working-hours rules of the class dialog.
#include "SchoolDataSupport.h"

#include "data/ClassHoursEdit.h"
#include "data/Subjects.h"

namespace horalis::sdtest {
namespace {

class ClassHoursEdit : public SchoolDataTest {
protected:
    // Subjects are numbered by hand, and four subjects numbered 1 to 4 are added for the tests to
    // choose from.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        ManualNumbering();
        int number = 0;
        for (const char* name : {"А", "Б", "В", "Г"})
            AddSubject(Subject(0, std::to_string(++number), name), false);
    }
    static std::vector<int> Blocks(const std::vector<ClassHoursRecord>& rows) {
        std::vector<int> blocks;
        for (const ClassHoursRecord& r : rows) blocks.push_back(r.block);
        return blocks;
    }
    static std::vector<int> SubjectsOf(const std::vector<ClassHoursRecord>& rows) {
        std::vector<int> subjects;
        for (const ClassHoursRecord& r : rows) subjects.push_back(r.subject);
        return subjects;
    }
};

TEST_F(ClassHoursEdit, ChoosingSubjectsRemovesAddsAndRenumbers) {
    std::vector<ClassHoursRecord> rows = {Hours(501, 2, 1, 3), Hours(501, 2, 2, 3),
                                          Hours(501, 5, 3, 1)};
    // Subject 1 is not chosen and its row goes. Subjects 2 and 3 keep their rows, and subject 4
    // gets a new row with zero hours. The blocks, stored as 2 and 5, are renumbered 1 to 3 in row
    // order.
    ChooseSubjects(rows, 501, {2, 3, 4});
    EXPECT_EQ(SubjectsOf(rows), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Blocks(rows), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows[2].term1Hours, 0);
    // The added row belongs to the class passed in.
    EXPECT_EQ(EntityId{rows[2].classId}, 501);
}

TEST_F(ClassHoursEdit, ABlockCountsOnceInTheTotals) {
    const std::vector<ClassHoursRecord> rows = {Hours(501, 1, 1, 2, 1), Hours(501, 1, 2, 3, 3),
                                                Hours(501, 1, 3, 1, 1), Hours(501, 2, 4, 4, 4)};
    // The first three rows share block 1, which counts once. The totals 2 + 4 = 6 and 1 + 4 = 5
    // match its first row's hours plus those of block 2.
    const TermTotals totals = WorkingTotals(rows);
    EXPECT_EQ(totals.term1, 6);
    EXPECT_EQ(totals.term2, 5);
}

TEST_F(ClassHoursEdit, BlockTextsReadAndWrite) {
    struct Case {
        const char* text;
        bool ok;
        int hours;
        int blocks;
    } cases[] = {
        {"2 x 2, 1 x 1", true, 5, 3}, {"2x2 1x1", true, 5, 3}, {"2 x 2", true, 4, 2},
        {"2 x 0", false, 0, 0},       {"1 x 1, 1 x 1, 1 x 1, 1 x 1, 1 x 1, 1 x 1", false, 0, 0},
        {"2 x 2, 1", false, 0, 0},    {"", true, 0, 0},
    };
    // "2 x 2, 1 x 1" gives 2·2 + 1·1 = 5 hours in 2 + 1 = 3 blocks, with or without commas and
    // spaces. A zero group, six groups, or a group missing its second number is refused, and empty
    // text means no blocks.
    for (const Case& c : cases) {
        HourBlockRecord blocks{};
        EXPECT_EQ(ParseHourBlocks(c.text, blocks), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(HourBlocksHours(blocks), c.hours) << c.text;
        EXPECT_EQ(HourBlocksCount(blocks), c.blocks) << c.text;
    }
    HourBlockRecord blocks{};
    ASSERT_TRUE(ParseHourBlocks("2x2 1x1", blocks));
    // Writing back gives the spaced, comma-separated form, whatever spacing was read.
    EXPECT_EQ(HourBlocksText(blocks), "2 x 2, 1 x 1");
    EXPECT_EQ(LayoutText(5, 5, 0), "5 x 1");
    EXPECT_EQ(LayoutText(4, 5, 2), "2 x 2");
}

} // namespace
} // namespace horalis::sdtest
