// Day statistics and the run queries of a class timetable, as tables of cases.
#include "TimetableFixture.h"

#include <array>
#include <utility>
#include <vector>

namespace horalis::testing {
namespace {

using Days = std::array<int, kMaxDays>;

// Days are listed from day 0, and days left out of the braces are zero, so {3} means day 0 only.
// end is one past the last lesson. The averages are lessons over days per week, rounded down and
// up: the six-day case's 9 lessons give 1 and 2.
struct StatisticsCase {
    const char* name;
    bool afternoon;
    int afternoonStart;
    int daysPerWeek;
    std::vector<std::pair<int, int>> lessons; // (day, period)
    Days first, end, dayLessons, gaps;
    int totalLessons, totalGaps, maxPerDay, averageDown, averageUp;
    int zeroHourLessons;
};

// Each listed lesson becomes maths in part 0; flags stay zero unless the case is an afternoon one.
ClassTimetable MakeRecord(const StatisticsCase& c) {
    ClassTimetable record{};
    record.classId = kMorningClass;
    if (c.afternoon) record.flags = TimetableAfternoon;
    for (const auto& [day, period] : c.lessons) SetLesson(record.slots[day][period], kMaths);
    return record;
}

// A morning class starts at period 1, so lessons at 3 and 5 give end 6 and the empty periods 1, 2
// and 4 as 3 gaps. An afternoon lesson at 7 before start 8 is a zero-hour lesson and no gap.
TEST(DayStatistics, TableOfWeeks) {
    // clang-format off
    // name, afternoon, afternoon start, days;  lessons (day, period);
    // per day: first, end, lessons, gaps;  totals: lessons, gaps, maximum, averages;  zero hours
    const StatisticsCase cases[] = {
        {"lessons at 3 and 5 of a morning class", false, 8, 5, {{0, 3}, {0, 5}},
         {3}, {6}, {2}, {3}, 2, 3, 2, 0, 1, 0},
        {"afternoon lesson before the shift start", true, 8, 5, {{0, 7}},
         {7}, {8}, {1}, {0}, 1, 0, 1, 0, 1, 1},
        {"afternoon day starting one period late", true, 8, 5, {{1, 9}, {1, 10}},
         {0, 9}, {0, 11}, {0, 2}, {0, 1}, 2, 1, 2, 0, 1, 0},
        {"afternoon start 7 counts period 7 as regular", true, 7, 5, {{0, 7}},
         {7}, {8}, {1}, {0}, 1, 0, 1, 0, 1, 0},
        {"full week of five", false, 8, 5,
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}},
         {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, 10, 0, 2, 2, 2, 0},
        {"uneven week of six", true, 8, 6,
         {{0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {1, 8}, {1, 10}, {5, 15}},
         {8, 8, 0, 0, 0, 15}, {14, 11, 0, 0, 0, 16}, {6, 2, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 7},
         9, 8, 6, 1, 2, 0},
        {"zero period of a morning class", false, 8, 5, {{2, 0}, {2, 1}},
         {0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {0, 0, 0}, 2, 0, 2, 0, 1, 1},
        {"a sixth day outside a week of five is not counted", false, 8, 5, {{5, 1}, {0, 1}},
         {1}, {2}, {1}, {0}, 1, 0, 1, 0, 1, 0},
        {"empty week", false, 8, 4, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0},
        {"four days, remainder rounds up", false, 8, 4,
         {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 1}, {3, 1}},
         {1, 1, 1, 1}, {4, 3, 2, 2}, {3, 2, 1, 1}, {}, 7, 0, 3, 1, 2, 0},
    };
    // clang-format on
    for (const StatisticsCase& c : cases) {
        // Settings are reset for every case, so no case inherits the previous case's week length
        // or afternoon start.
        ResetArrangementSettings();
        Settings().DaysPerWeek = static_cast<uint8_t>(c.daysPerWeek);
        Settings().AfternoonFirstPeriod = static_cast<uint8_t>(c.afternoonStart);
        ClassTimetable record = MakeRecord(c);
        // Stale values from elsewhere are overwritten.
        record.firstPeriod[5] = 9;
        record.gaps[5] = 9;
        record.averageUp = 77;
        // The stale 9s and 77 must be replaced: day 5 is expected to read first 15 and 7 gaps in
        // the six-day week, and 0 in every other case.
        UpdateDayStatistics(record);
        // All kMaxDays days are compared, not just DaysPerWeek, so days past the week must read 0.
        for (int day = 0; day < kMaxDays; ++day) {
            EXPECT_EQ(record.firstPeriod[day], c.first[day]) << c.name << " day " << day;
            EXPECT_EQ(record.endPeriod[day], c.end[day]) << c.name << " day " << day;
            EXPECT_EQ(record.lessons[day], c.dayLessons[day]) << c.name << " day " << day;
            EXPECT_EQ(record.gaps[day], c.gaps[day]) << c.name << " day " << day;
        }
        EXPECT_EQ(record.totalLessons, c.totalLessons) << c.name;
        EXPECT_EQ(record.totalGaps, c.totalGaps) << c.name;
        EXPECT_EQ(record.maxLessonsPerDay, c.maxPerDay) << c.name;
        EXPECT_EQ(record.averageDown, c.averageDown) << c.name;
        EXPECT_EQ(record.averageUp, c.averageUp) << c.name;
        // The period-0 lesson of the morning class and the lesson at 7 with afternoon start 8
        // count as zero-hour lessons; the lesson at 7 with start 7 does not.
        EXPECT_EQ(CountZeroHourLessons(record), c.zeroHourLessons) << c.name;
    }
    // Resetting again keeps the last case's settings away from the tests that follow.
    ResetArrangementSettings();
}

TEST(DayStatistics, ShiftStartPeriod) {
    ResetArrangementSettings();
    ClassTimetable record{};
    // A zero-initialised record has no afternoon flag, so its shift starts at period 1.
    EXPECT_EQ(ShiftStartPeriod(record), 1);
    record.flags = TimetableAfternoon;
    for (int start : {7, 8, 9}) {
        Settings().AfternoonFirstPeriod = static_cast<uint8_t>(start);
        EXPECT_EQ(ShiftStartPeriod(record), start);
    }
    Settings().AfternoonFirstPeriod = 3; // out of range: the default
    // The default is 8, the afternoon start that every case of the week table sets.
    EXPECT_EQ(ShiftStartPeriod(record), 8);
    ResetArrangementSettings();
}

// Both lessons sit at period 0, before the morning start 1. The blocked one on day 1 is skipped,
// so only day 0's lesson counts.
TEST(DayStatistics, BlockedZeroHourLessonsAreNotCounted) {
    ResetArrangementSettings();
    ClassTimetable record{};
    SetLesson(record.slots[0][0], kMaths);
    SetLesson(record.slots[1][0], kMaths);
    record.slots[1][0].flags = SlotBlocked;
    EXPECT_EQ(CountZeroHourLessons(record), 1);
}

// Subjects of part 0 over the 16 periods of day 0 as a string: '.' empty, a digit a subject.
ClassTimetable DayOf(const char* periods, int part = 0) {
    // Digits become subject numbers ('1' is subject 1) in the given part of day 0 only. A string
    // shorter than 16 ends at its NUL, and the periods after it stay empty.
    ClassTimetable record{};
    for (int p = 0; p < kPeriods && periods[p]; ++p) {
        if (periods[p] != '.')
            record.slots[0][p].subject[part] = static_cast<EntityId>(periods[p] - '0');
    }
    return record;
}

// FindRun returns the length of the run of equal subjects, empty ones included, around the given
// period, and moves period back to the run's start. In ".11122.........." period 3 gives start 1
// and length 3; period 6 gives the ten empty periods 6 to 15.
TEST(RunQueries, FindRun) {
    struct Case {
        const char* day;
        int part, period;
        int expectedPeriod, expectedLength;
    };
    const Case cases[] = {
        {"111.............", 0, 2, 0, 3},
        {"111.............", 0, 0, 0, 3}, // nothing before period 0
        {".11122..........", 0, 3, 1, 3},
        {".11122..........", 0, 4, 4, 2},
        {".11122..........", 0, 6, 6, 10},  // an empty stretch is a run too
        {"..............33", 0, 15, 14, 2}, // stops at period 15
        {"...............3", 0, 15, 15, 1},
        {"1.1.1.1.1.1.1.1.", 0, 0, 0, 1},
        {"..44............", 3, 2, 2, 2}, // another part
    };
    for (const Case& c : cases) {
        const ClassTimetable record = DayOf(c.day, c.part);
        int period = c.period;
        // length starts at -1 so the checks show that FindRun wrote it, and that it equals the
        // return value.
        int length = -1;
        EXPECT_EQ(FindRun(record, c.part, 0, period, length), c.expectedLength) << c.day;
        EXPECT_EQ(period, c.expectedPeriod) << c.day << " from " << c.period;
        EXPECT_EQ(length, c.expectedLength) << c.day;
    }
}

// The bounds are the first lesson period and one past the last, or 0 and 0 on an empty day. The
// count takes from inclusively and to exclusively, clipped to the day: 2 to 5 over ".111111"
// counts 2, 3 and 4, and 1 to 15 misses both lessons at 0 and 15.
TEST(RunQueries, DayBoundsAndCounts) {
    struct Case {
        const char* day;
        int first, end;
        int from, to, inRange;
    };
    const Case cases[] = {
        {"................", 0, 0, 0, 16, 0},
        {"...1.2..........", 3, 6, 0, 16, 2},
        {"1..............1", 0, 16, 1, 15, 0},
        {"1..............1", 0, 16, -4, 40, 2}, // out-of-day bounds are clipped
        {".111111.........", 1, 7, 2, 5, 3},
    };
    for (const Case& c : cases) {
        const ClassTimetable record = DayOf(c.day);
        int first = -1;
        int end = -1;
        FindDayBounds(record, 0, 0, first, end);
        EXPECT_EQ(first, c.first) << c.day;
        EXPECT_EQ(end, c.end) << c.day;
        EXPECT_EQ(CountLessonsInRange(record, 0, c.from, c.to), c.inRange) << c.day;
    }
    // A day whose part 1 is empty has no bounds in part 1.
    int first = -1;
    int end = -1;
    // The lesson is in part 0, so part 1 reads like an empty day.
    FindDayBounds(DayOf("..1............."), 1, 0, first, end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 0);
}

// A run covers count periods starting at period. From 3, count 3 reaches the fixed slot at 5, but
// count 2 stops at 4; from 6, count 4 reaches the day edge at 9. Day 1 has no flags at all.
TEST(RunQueries, FlagsInRun) {
    ClassTimetable record{};
    record.slots[2][5].flags = SlotFixed;
    record.slots[2][9].flags = SlotDayEdge;
    struct Case {
        int day, period, count;
        bool fixed, dayEdge;
    };
    const Case cases[] = {
        {2, 5, 1, true, false},   {2, 3, 3, true, false},  {2, 3, 2, false, false},
        {2, 6, 4, false, true},   {2, 0, 16, true, true},  {1, 0, 16, false, false},
        {2, 14, 4, false, false}, {2, 8, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasFixedInRun(record, c.day, c.period, c.count), c.fixed)
            << c.day << "/" << c.period << "+" << c.count;
        EXPECT_EQ(HasDayEdgeInRun(record, c.day, c.period, c.count), c.dayEdge)
            << c.day << "/" << c.period << "+" << c.count;
    }
}

// The runs overlap only on the same day when their starts differ by less than the length. With
// length 2, starts 3 and 4 overlap while 3 and 5 only touch; length 0 does not overlap even from
// one start.
TEST(RunQueries, RunsOverlap) {
    struct Case {
        int dayA, periodA, dayB, periodB, length;
        bool overlap;
    };
    const Case cases[] = {
        {0, 3, 0, 3, 1, true},   {0, 3, 0, 4, 2, true},  {0, 3, 0, 5, 2, false},
        {0, 5, 0, 3, 2, false},  {0, 5, 0, 4, 2, true},  {1, 3, 0, 3, 2, false},
        {4, 0, 4, 15, 16, true}, {0, 3, 0, 3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunsOverlap(c.dayA, c.periodA, c.dayB, c.periodB, c.length), c.overlap)
            << c.dayA << "/" << c.periodA << " " << c.dayB << "/" << c.periodB << " x" << c.length;
    }
}

} // namespace
} // namespace horalis::testing
