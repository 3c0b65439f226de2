// Day patterns of a subject given what the class timetable already holds, and the per-block
// placement step.
#include "RegulationFixture.h"
#include "regulation/BlockDays.h"
#include "data/ArrangementLog.h"

#include <ostream>
#include <vector>

namespace horalis::testing {
namespace {

struct Placed {
    int day;
    int period;
    int count;
};

struct PlanCase {
    const char* name;
    int hours;
    uint8_t kind;
    bool doubled;
    int daysPerWeek;
    std::vector<std::pair<int, int>> userBlocks; // (count, size) pairs of kind 9
    std::vector<Placed> placed;                  // maths already in the timetable
    int left;
    DayPattern pattern;
};

std::ostream& operator<<(std::ostream& out, const PlanCase& c) {
    return out << c.name;
}

// clang-format off
const PlanCase kPlanCases[] = {
    {"NothingPlacedKind0", 5, 0, false, 5, {}, {}, 5, {1, 1, 1, 1, 1, 0}},
    {"NothingPlacedKind1", 5, 1, false, 5, {}, {}, 5, {2, 1, 1, 1, 0, 0}},
    {"NothingPlacedKind4", 5, 4, false, 5, {}, {}, 5, {3, 2, 0, 0, 0, 0}},
    {"NothingPlacedNoHours", 0, 0, false, 5, {}, {}, 0, {0, 0, 0, 0, 0, 0}},
    // A pair on one day matches no block of 1,1,1,1,1: the rest is spread over the other days.
    {"PairAgainstSingles", 5, 0, false, 5, {}, {{0, 1, 2}}, 3, {1, 1, 1, 0, 0, 0}},
    // Blocks of two: a placed pair takes its block out of the pattern.
    {"OnePairOfTwo", 4, 2, false, 5, {}, {{2, 3, 2}}, 2, {0, 2, 0, 0, 0, 0}},
    {"BothPairsPlaced", 4, 2, false, 5, {}, {{0, 1, 2}, {2, 3, 2}}, 0, {2, 2, 0, 0, 0, 0}},
    {"MorePlacedThanHours", 2, 0, false, 5, {}, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, 0,
     {1, 1, 0, 0, 0, 0}},
    // Every day holds the subject: nothing more can go anywhere.
    {"NoFreeDay", 6, 0, false, 4, {}, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}}, 0,
     {2, 2, 1, 1, 0, 0}},
    {"SingleTakesFirstBlockOfOne", 5, 1, false, 5, {}, {{3, 2, 1}}, 4, {2, 0, 1, 1, 0, 0}},
    {"DoubleMatchesFirstBlock", 5, 1, false, 5, {}, {{1, 2, 2}}, 3, {0, 1, 1, 1, 0, 0}},
    {"ShapeOfNoBlockKind4", 5, 4, false, 5, {}, {{0, 1, 1}}, 4, {2, 2, 0, 0, 0, 0}},
    // User blocks (kind 9): pairs expanded in order, at most one block per school day.
    {"UserBlocksThreeSingles", 3, 9, false, 4, {{3, 1}}, {}, 3, {1, 1, 1, 0, 0, 0}},
    {"UserBlocksCutAtWeekDays", 8, 9, false, 4, {{2, 1}, {0, 3}, {4, 2}}, {}, 8,
     {2, 2, 1, 1, 0, 0}},
    {"UserBlocksSortedLargestFirst", 5, 9, false, 5, {{1, 1}, {2, 0}, {1, 3}}, {}, 5,
     {3, 1, 0, 0, 0, 0}},
    {"UserBlocksMissingRecordActsAsKind0", 4, 9, false, 5, {}, {}, 4, {1, 1, 1, 1, 0, 0}},
    {"UserBlocksEmptyRecordActsAsKind0", 4, 9, false, 5, {{0, 2}, {3, 0}}, {}, 4,
     {1, 1, 1, 1, 0, 0}},
    // Kind 9 counts as 0 when the rest is spread afresh.
    {"UserBlocksRecomputedAsKind0", 4, 9, false, 5, {{2, 2}}, {{0, 1, 1}}, 3,
     {1, 1, 1, 0, 0, 0}},
    // Doubled: blocks merged until at most half the days are used, then each repeated.
    {"DoubledThreeSingles", 3, 0, true, 5, {}, {}, 3, {2, 2, 1, 1, 0, 0}},
    {"DoubledTwoBlocks", 4, 2, true, 5, {}, {}, 4, {2, 2, 2, 2, 0, 0}},
    {"DoubledSixDays", 5, 0, true, 6, {}, {}, 5, {2, 2, 2, 2, 1, 1}},
    {"DoubledOneBlock", 3, 3, true, 5, {}, {}, 3, {3, 3, 0, 0, 0, 0}},
};
// clang-format on

class PlanCaseTest : public ArrangeTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanCaseTest, PlansTheBlocks) {
    const PlanCase& c = GetParam();
    Settings().DaysPerWeek = static_cast<uint8_t>(c.daysPerWeek);
    ClassHoursRecord row{};
    row.classId = kClass10a;
    row.block = 1;
    row.subject = kMaths;
    row.term1Hours = static_cast<uint8_t>(c.hours);
    row.layout = c.kind;
    Data().classHours.Append(row);
    if (!c.userBlocks.empty()) {
        HourBlockRecord blocks{};
        blocks.classId = kClass10a;
        blocks.subject = kMaths;
        for (size_t i = 0; i < c.userBlocks.size(); ++i) {
            blocks.counts[i] = static_cast<uint8_t>(c.userBlocks[i].first);
            blocks.sizes[i] = static_cast<uint8_t>(c.userBlocks[i].second);
        }
        Data().hourBlocks.Append(blocks);
    }
    for (const Placed& p : c.placed) Put(kClass10a, p.day, p.period, p.count, Lesson(kMaths));
    Put(kClass10a, 0, 5, 1, Lesson(kHistory)); // other subjects do not count

    DayPattern pattern;
    pattern.fill(-1);
    EXPECT_EQ(PlanBlockDays(Class(kClass10a), kMaths, c.hours, c.doubled, pattern), c.left);
    if (c.left != 0) {
        EXPECT_EQ(pattern, c.pattern);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, PlanCaseTest, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PatternBlocksTest : public ArrangeTest {
protected:
    void AddRow(EntityId subject, int hours, uint8_t kind) {
        ClassHoursRecord row{};
        row.classId = kClass10a;
        row.block = static_cast<uint8_t>(Data().classHours.Count() + 1);
        row.subject = subject;
        row.term1Hours = static_cast<uint8_t>(hours);
        row.layout = kind;
        Data().classHours.Append(row);
    }
};

TEST_F(PatternBlocksTest, PlacesBlocksAtOrAboveTheThreshold) {
    AddRow(kMaths, 5, BlockingOneDouble); // 2,1,1,1
    const LessonSlot maths = Lesson(kMaths, kTeacherA);
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), maths, 5, 2, false), 1);
    EXPECT_EQ(DayText(kClass10a, 0), ".mm");
    for (int day = 1; day < 5; ++day) EXPECT_EQ(DayText(kClass10a, day), "");
    // The next phase places only what is missing.
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), maths, 5, 0, false), 3);
    EXPECT_EQ(DayText(kClass10a, 1), ".m");
    EXPECT_EQ(DayText(kClass10a, 2), ".m");
    EXPECT_EQ(DayText(kClass10a, 3), ".m");
    EXPECT_EQ(DayText(kClass10a, 4), "");
    // Nothing is left to place.
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), maths, 5, 0, false), 0);
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(PatternBlocksTest, NothingWithoutSubjectOrHours) {
    AddRow(kMaths, 3, BlockingOnceWeekly);
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), LessonSlot{}, 3, 0, false), 0);
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), Lesson(kMaths), 0, 0, false), 0);
    for (int day = 0; day < kMaxDays; ++day) EXPECT_EQ(DayText(kClass10a, day), "");
}

TEST_F(PatternBlocksTest, BusyTeacherPushesTheBlockOn) {
    AddRow(kHistory, 3, BlockingOnceWeekly);
    // The teacher teaches another class on day 0 at period 2; the block of three goes to the
    // first place with three free periods for him: period 1 of day 1.
    Put(kClass10b, 0, 2, 1, Lesson(kMaths, kTeacherB));
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), Lesson(kHistory, kTeacherB), 3, 3, false), 1);
    EXPECT_EQ(DayText(kClass10a, 0), "");
    EXPECT_EQ(DayText(kClass10a, 1), ".hhh");
}

TEST_F(PatternBlocksTest, UnplaceableBlockIsLogged) {
    ASSERT_TRUE(ArrangementLog::Create());
    AddRow(kHistory, 2, BlockingOnceWeekly);
    Settings().DaysPerWeek = 4;
    for (int day = 0; day < 4; ++day) {
        for (int period = 0; period < kPeriods; period += 2) {
            Put(kClass10a, day, period, 1, Lesson(kMaths));
        }
    }
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), Lesson(kHistory), 2, 0, false), 0);
    EXPECT_TRUE(Timetable().hoursLeftUnplanned);
}

TEST_F(PatternBlocksTest, DoubledPatternPlacesEachBlockTwice) {
    AddRow(kSport, 2, BlockingEven); // 1,1 doubled: 1,1,1,1
    EXPECT_EQ(PlacePatternBlocks(Class(kClass10a), Lesson(kSport, kTeacherC), 2, 0, true), 4);
    for (int day = 0; day < 4; ++day) EXPECT_EQ(DayText(kClass10a, day), ".f");
}

} // namespace
} // namespace horalis::testing
