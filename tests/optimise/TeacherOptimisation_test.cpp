// The teacher optimisation: the four measures of a teacher, the sets of the teachers of two runs
// before and after their exchange and their comparison, the exchange and window moves, the
// teacher check of the class moves in teacher mode, and the totals and best-variant rule of the
// teacher window.
#include "DemoTimetableFixture.h"
#include "MovesFixture.h"

#include "regulation/ClassLoad.h"
#include "optimise/ClassMoves.h"
#include "optimise/TeacherMoves.h"
#include "optimise/TeacherStatistics.h"
#include "optimise/TeacherTotals.h"

namespace horalis::testing {
namespace {

// Occupy changes only the teacher's cells; the class slots stay as they were, so these timetables
// are not consistent and serve the measure tests only.
class TeacherOptimisationTest : public MovesTest {
protected:
    // Marks the teacher's cells as occupied by 10 а (the measures look at occupancy only).
    static void Occupy(EntityId teacher, int day, std::initializer_list<int> periods) {
        for (int period : periods) {
            FindTeacherTimetable(teacher)->cells[day][period].occupant = kClassA;
        }
    }
};

// --- Measures -----------------------------------------------------------------------------

TEST_F(TeacherOptimisationTest, FreeDaysCountTheDaysWithoutLessons) {
    // A teacher without any lesson counts no free day rather than a whole free week.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).freeDays, 0); // no lesson at all
    Occupy(kTeacherMaths, 0, {1});
    Occupy(kTeacherMaths, 2, {1, 2});
    Occupy(kTeacherMaths, 4, {3});
    // Lessons on days 0, 2 and 4 of a five-day week leave days 1 and 3 free.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).freeDays, 2);
    Settings().DaysPerWeek = 6;
    // A sixth day also has no lesson, which gives 3.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).freeDays, 3);
}

TEST_F(TeacherOptimisationTest, WindowsLieBetweenTheFirstAndLastLesson) {
    Occupy(kTeacherMaths, 1, {1, 2, 5});
    Occupy(kTeacherMaths, 3, {0, 15});
    const TeacherStatistics measures(kTeacherMaths);
    // Day 1 has periods 3 and 4 empty between lessons 1 and 5. Day 3 has periods 1 to 14 empty
    // between 0 and 15.
    EXPECT_EQ(measures.windows, 2 + 14);
    EXPECT_EQ(measures.hoursOver, 0);
    EXPECT_EQ(measures.violatedPreferences, 0);
}

TEST_F(TeacherOptimisationTest, HoursOverTheDailyMaximum) {
    Occupy(kTeacherMaths, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    Occupy(kTeacherMaths, 1, {1, 2, 3, 4, 5, 6});
    // A daily maximum of 0 means none is set, so no hours count as over.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).hoursOver, 0); // no maximum chosen
    Settings().MaxTeacherDailyHours = 6;
    // Eight lessons on day 0 exceed six by 2, and day 1's six lessons exceed nothing.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).hoursOver, 2);
    Settings().MaxTeacherDailyHours = 4;
    // With a maximum of 4: 8 − 4 on day 0 and 6 − 4 on day 1.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).hoursOver, 4 + 2);
}

TEST_F(TeacherOptimisationTest, UnwantedLessonsCountEvenWhenPreferencesAreNotRespected) {
    Settings().RespectTeacherPreferences = 0;
    TeacherTimetable& view = *FindTeacherTimetable(kTeacherMaths);
    view.cells[0][2].flags |= CellUnavailable;
    view.cells[0][3].flags |= CellUnavailable;
    Occupy(kTeacherMaths, 0, {1, 2});
    // Only the lesson in period 2 falls on an unavailable cell. Period 3 is unavailable but holds
    // no lesson, so it does not count.
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).violatedPreferences, 1);
}

TEST_F(TeacherOptimisationTest, ATeacherWithoutATimetableHasNoMeasures) {
    // No timetable exists for id 999, so every measure stays zero.
    const TeacherStatistics measures(EntityId{999});
    EXPECT_EQ(measures.windows + measures.freeDays + measures.violatedPreferences +
                  measures.hoursOver,
              0);
}

TEST_F(TeacherOptimisationTest, TheSetHoldsTheTeachersOfBothRunsBeforeAndAfter) {
    // Maths in periods 1 and 4: two windows; bringing the lesson of period 4 to period 2 closes
    // them.
    SetWeek(kClassA, {".MCSM"});
    // Arguments: the class, the first run's day and period, the second run's day and period, the
    // run length, and whether to measure as if the two runs were exchanged.
    const TeacherStatisticsSet before = CollectTeacherStatistics(A(), 0, 4, 0, 2, 1, false);
    const TeacherStatisticsSet after = CollectTeacherStatistics(A(), 0, 4, 0, 2, 1, true);
    ASSERT_EQ(before.count, 2);
    // The teacher of the first run (period 4) comes first, then the teacher of the second run
    // (period 2).
    EXPECT_EQ(before.entries[0].teacher, kTeacherMaths);
    EXPECT_EQ(before.entries[1].teacher, kTeacherChemistry);
    EXPECT_EQ(before.entries[0].windows, 2);
    // After the exchange Maths sits in periods 1 and 2, and Chemistry has a single lesson in
    // period 4, so neither has a window.
    EXPECT_EQ(after.entries[0].windows, 0);
    EXPECT_EQ(after.entries[1].windows, 0);
    EXPECT_EQ(before.totalWindows, 2);
    EXPECT_EQ(after.totalWindows, 0);
    // Both teachers teach only on day 0, so each has 4 free days in a five-day week.
    EXPECT_EQ(before.totalFreeDays, 8);
    // Measuring the exchanged state leaves the class's slots unmoved.
    EXPECT_EQ(WeekText(kClassA)[0], ".MCSM"); // nothing moved
}

TEST_F(TeacherOptimisationTest, TheSetKeepsSixTeachers) {
    LessonSlot many{};
    LessonSlot others{};
    // Every part of both slots gets its own teacher, 100+part in the first and 200+part in the
    // second, so there are more teachers than the set can hold.
    for (int part = 0; part < kLessonParts; ++part) {
        many.subject[part] = others.subject[part] = kArt;
        many.teacher[part] = static_cast<EntityId>(100 + part);
        others.teacher[part] = static_cast<EntityId>(200 + part);
    }
    A().slots[0][1] = many;
    A().slots[1][1] = others;
    const TeacherStatisticsSet set = CollectTeacherStatistics(A(), 0, 1, 1, 1, 1, false);
    EXPECT_EQ(set.count, TeacherStatisticsSet::kCapacity);
    // The sixth entry is still a teacher of the first run, so its teachers fill the set first.
    EXPECT_EQ(set.entries[5].teacher, 105);
}

// --- Comparison ---------------------------------------------------------------------------

struct CompareCase {
    const char* name;
    // Settings.
    uint8_t maxDailyHours;
    bool minimiseWindows;
    uint8_t allowedWindows;
    bool maximiseFreeDays;
    // One teacher before and after: windows, free days, violated preferences, hours over;
    // a second teacher whose windows never change.
    int before[4];
    int after[4];
    bool accepted;
};

// Builds a two-teacher set: Maths with the given measures, and Chemistry fixed at one window and
// one free day. The totals add Chemistry's share, so windows and free days are each one higher
// than Maths's own.
TeacherStatisticsSet SetOf(const int measures[4]) {
    TeacherStatisticsSet set;
    set.count = 2;
    // Entry fields in order: teacher, windows, free days, violated preferences, hours over.
    set.entries[0] = {kTeacherMaths, static_cast<uint16_t>(measures[0]),
                      static_cast<uint16_t>(measures[1]), static_cast<uint16_t>(measures[2]),
                      static_cast<uint8_t>(measures[3])};
    set.entries[1] = {kTeacherChemistry, 1, 1, 0, 0};
    set.totalWindows = measures[0] + 1;
    set.totalFreeDays = measures[1] + 1;
    set.totalViolatedPreferences = measures[2];
    return set;
}

TEST_F(TeacherOptimisationTest, CompareTeacherStatisticsFollowsItsOrderOfRules) {
    // The accepted cases show the order of the rules. Fewer hours over wins although windows rise
    // from 0 to 6 and free days fall. Fewer violated preferences wins although windows rise from 0
    // to 4 with none allowed. Within the allowed windows a rise is accepted.
    const CompareCase cases[] = {
        {"windows 1 to 2, two allowed", 0, true, 2, false, {1, 2, 0, 0}, {2, 2, 0, 0}, true},
        {"windows 2 to 3, two allowed", 0, true, 2, false, {2, 2, 0, 0}, {3, 2, 0, 0}, false},
        {"windows not minimised", 0, false, 0, false, {0, 2, 0, 0}, {5, 2, 0, 0}, true},
        {"fewer windows", 0, true, 0, false, {3, 2, 0, 0}, {1, 2, 0, 0}, true},
        {"fewer violated preferences", 0, true, 0, false, {0, 2, 2, 0}, {4, 2, 1, 0}, true},
        {"fewer free days refused", 0, true, 8, true, {0, 2, 0, 0}, {0, 1, 0, 0}, false},
        {"fewer free days, not maximised", 0, true, 8, false, {0, 2, 0, 0}, {0, 1, 0, 0}, true},
        {"more hours over refused", 6, false, 0, false, {0, 2, 0, 0}, {0, 2, 0, 1}, false},
        {"fewer hours over accepted", 6, true, 0, false, {0, 2, 0, 3}, {6, 1, 0, 2}, true},
        {"no maximum: hours ignored", 0, false, 0, false, {0, 2, 0, 0}, {0, 2, 0, 4}, true},
    };
    for (const CompareCase& c : cases) {
        // Each case sets all four settings, so no case inherits a switch from the one before.
        Settings().MaxTeacherDailyHours = c.maxDailyHours;
        Settings().MinimiseTeacherWindows = c.minimiseWindows;
        Settings().AllowedTeacherWindows = c.allowedWindows;
        Settings().MaximiseFreeDays = c.maximiseFreeDays;
        EXPECT_EQ(CompareTeacherStatistics(SetOf(c.before), SetOf(c.after)), c.accepted) << c.name;
    }
}

TEST_F(TeacherOptimisationTest, UnmatchedTeachersDoNotRefuse) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().AllowedTeacherWindows = 0;
    TeacherStatisticsSet before;
    before.count = 1;
    before.entries[0] = {kTeacherMaths, 0, 0, 0, 0};
    TeacherStatisticsSet after;
    after.count = 1;
    // The teacher after the exchange has no counterpart before it, so three new windows do not
    // refuse the exchange even with none allowed.
    after.entries[0] = {kTeacherSport, 3, 0, 0, 0};
    after.totalWindows = 3;
    EXPECT_TRUE(CompareTeacherStatistics(before, after));
}

// --- Moves --------------------------------------------------------------------------------

TEST_F(TeacherOptimisationTest, TeacherExchangeAsksTheTeachersAndTheScore) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().AllowedTeacherWindows = 0;
    // Maths of 10 б in period 4: 10 а's Maths in period 3 keeps the teacher without windows.
    SetWeek(kClassA, {".SCM", ".A"});
    // 10 б's Maths sits in period 4 of Monday, right after 10 а's Maths in period 3, so the Maths
    // teacher starts without a window.
    SetWeek(kClassB, {"....M"});
    const TimetableInvariants before = CaptureInvariants();
    // Maths would go to period 1, leaving periods 2 and 3 empty before 10 б's lesson in period 4.
    EXPECT_FALSE(TeacherExchange(A(), 0, 1, 0, 3, 1)); // two windows for the teacher
    // Swaps Chemistry and Sport, whose teachers gain no windows.
    EXPECT_TRUE(TeacherExchange(A(), 0, 2, 0, 1, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".CSM");
    // Exchanging a run with itself is refused before any teacher is asked.
    EXPECT_FALSE(TeacherExchange(A(), 0, 1, 0, 1, 1)); // refused by the exchange test
    KeepsInvariants(before, "teacher exchange");

    // A window for the class: refused with the daily-load rules and without them, since the
    // teacher side never gives up the class side.
    for (uint8_t regulation : {1, 0}) {
        Settings().RespectRegulation10 = regulation;
        // Period 4 of Monday is empty for 10 а, so the moved lesson would leave period 2 empty
        // inside the class's day.
        EXPECT_FALSE(TeacherExchange(A(), 0, 2, 0, 4, 1));
        EXPECT_EQ(DayText(kClassA, 0), ".CSM");
    }
}

TEST_F(TeacherOptimisationTest, ClassMovesAskTheTeachersInTeacherMode) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().AllowedTeacherWindows = 0;
    SetWeek(kClassA, {".SCM"});
    SetWeek(kClassB, {"....M"});
    Worker().ImprovementMode = TeacherImprovement;
    // In teacher mode the class exchange also asks the teachers, and bringing Maths to period 1
    // gives its teacher two windows. In class mode the same exchange is made.
    EXPECT_FALSE(AcceptExchange(A(), 0, 1, 0, 3, 1));
    Worker().ImprovementMode = ClassImprovement;
    EXPECT_TRUE(AcceptExchange(A(), 0, 1, 0, 3, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".MCS");
}

TEST_F(TeacherOptimisationTest, MoveTeacherLessonToNeedsEquallyLongRunsOfTheSameClass) {
    SetWeek(kClassA, {".MCCS", ".A"});
    // Tuesday's period 3 holds a lesson combined with group 5, which teacher moves must leave in
    // place.
    Put(kClassA, 1, 3, 1, Combined(Lesson(kMusic, kTeacherStudio), 5));
    TeacherTimetable& maths = *FindTeacherTimetable(kTeacherMaths);
    TeacherTimetable& studio = *FindTeacherTimetable(kTeacherStudio);
    // Maths in period 1 is a single lesson, while period 2 starts the Chemistry pair. The runs
    // must be equally long.
    EXPECT_FALSE(MoveTeacherLessonTo(maths, 0, 1, 0, 2));  // a pair against a single lesson
    EXPECT_FALSE(MoveTeacherLessonTo(maths, 0, 1, 0, 6));  // nothing at the target
    EXPECT_FALSE(MoveTeacherLessonTo(maths, 0, 2, 0, 4));  // the teacher is free there
    EXPECT_FALSE(MoveTeacherLessonTo(studio, 1, 3, 1, 1)); // a combined group's lesson
    // Period 16 lies beyond the day, since 15 is the last period the measures use.
    EXPECT_FALSE(MoveTeacherLessonTo(maths, 0, 16, 0, 4));
    // Maths (period 1) and Sport (period 4) are single lessons of the same class, so they swap.
    EXPECT_TRUE(MoveTeacherLessonTo(maths, 0, 1, 0, 4));
    EXPECT_EQ(DayText(kClassA, 0), ".SCCM");
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(TeacherOptimisationTest, CloseTeacherWindowsFillsAWindowWithTheClassLesson) {
    // Every day: Maths in periods 1 and 3 with Chemistry between them.
    SetWeek(kClassA, std::vector<std::string>(5, ".MCM"));
    TeacherTimetable& maths = *FindTeacherTimetable(kTeacherMaths);
    const TimetableInvariants before = CaptureInvariants();
    // Each day's free period 2 between the Maths lessons is a window, five in all. One call closes
    // one of them.
    EXPECT_TRUE(CloseTeacherWindows(maths));
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).windows, 4);
    // Returns 1 because only the Maths teacher still has a window to close.
    EXPECT_EQ(CloseWindowsOfAllTeachers(), 1); // Maths again; the others have no window
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).windows, 3);
    KeepsInvariants(before, "windows");
}

TEST_F(TeacherOptimisationTest, CloseTeacherWindowsLeavesShortDaysAndUnwantedPeriods) {
    // Maths in periods 1 and 2 only: no day spans three periods.
    SetWeek(kClassA, std::vector<std::string>(5, ".MMC"));
    // A day needs at least three periods from first to last lesson to hold a window, so repeated
    // calls never succeed.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(CloseTeacherWindows(*FindTeacherTimetable(kTeacherMaths)));
    // A free period the teacher does not want is no window to fill.
    ClearTimetableStore();
    ResetTimetableModel();
    SetWeek(kClassA, std::vector<std::string>(5, ".MCM"));
    TeacherTimetable& maths = *FindTeacherTimetable(kTeacherMaths);
    // Period 2 is unavailable to Maths on every day, so the free period there counts as no window
    // to fill.
    for (int day = 0; day < 5; ++day) maths.cells[day][2].flags |= CellUnavailable;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(CloseTeacherWindows(maths));
    EXPECT_EQ(DayText(kClassA, 0), ".MCM");
}

TEST_F(TeacherOptimisationTest, TeacherRandomExchangeNeverTakesADayEdgeLesson) {
    SetWeek(kClassA, {".MAC", ".SUI", ".CM", ".IS", ".UM"});
    // The Art lesson in Monday's period 2 is marked as a day edge and must never be moved.
    A().slots[0][2].flags |= SlotDayEdge;
    // With windows not minimised, the teachers' windows refuse no exchange, so moves happen and
    // the edge rule is what gets tested.
    Settings().MinimiseTeacherWindows = 0;
    const TimetableInvariants before = CaptureInvariants();
    int exchanges = 0;
    for (int i = 0; i < 500; ++i) {
        exchanges += TeacherRandomExchange(A());
        // Checked after every attempt, not only at the end.
        ASSERT_EQ(A().slots[0][2].subject[0], kArt);
    }
    EXPECT_GT(exchanges, 0);
    KeepsInvariants(before, "teacher random exchanges");
}

// --- Totals and the best variant ----------------------------------------------------------

TEST_F(TeacherOptimisationTest, TotalsSumTheTeachersAndCountFailingClasses) {
    Settings().MaxTeacherDailyHours = 4;
    Settings().ExtraRequirementsOn = 0;
    // Maths: 5 lessons on day 0 with a window; 10 а's day 0 has a window too.
    SetWeek(kClassA, {".MMM.MM", ".C"});
    // Chemistry's only lesson, Tuesday's period 1, falls on an unavailable cell, which makes the
    // one violated preference.
    FindTeacherTimetable(kTeacherChemistry)->cells[1][1].flags |= CellUnavailable;
    const TeacherTotals totals = ComputeTeacherTotals();
    EXPECT_EQ(totals.teachers, 4);
    EXPECT_EQ(totals.hoursOver, 1);
    EXPECT_EQ(totals.windows, 1);
    EXPECT_EQ(totals.violatedPreferences, 1);
    // Maths teaches only on day 0 and Chemistry only on day 1, so each has four free days. The
    // teachers without lessons add none.
    EXPECT_EQ(totals.freeDays, 4 + 4);
    EXPECT_EQ(totals.classes, 4);
    // 10 а fails because of its Monday window, and it is the only failing class.
    EXPECT_EQ(totals.failingClasses, 1);
    EXPECT_EQ(totals.failingDays, 1);
    EXPECT_EQ(totals.days, 2);
}

struct BestCase {
    const char* name;
    // Switches on: R RespectRegulation10, E ExtraRequirementsOn, P RespectTeacherPreferences
    // (the preferences check box), W MinimiseTeacherWindows, F MaximiseFreeDays.
    const char* switches;
    uint8_t maxDailyHours;
    TeacherTotals current; // H V W F K D
    bool better;
};

TEST_F(TeacherOptimisationTest, BestVariantRule) {
    const TeacherTotals best{2, 5, 10, 8, 3, 6};
    // Against best H2 V5 W10 F8 K3 D6. "More failing classes" is refused despite far fewer
    // windows. "Fewer hours over" wins with everything else worse, because a maximum is set. "More
    // failing days" refuses only with E on; with E off the fewer windows win.
    const BestCase cases[] = {
        {"more failing classes", "RW", 0, {2, 5, 1, 8, 4, 6}, false},
        {"more failing days, extra on", "REW", 0, {2, 5, 1, 8, 3, 7}, false},
        {"more failing days, extra off", "RW", 0, {2, 5, 9, 8, 3, 7}, true},
        {"fewer hours over", "PW", 6, {1, 9, 20, 0, 9, 9}, true},
        {"more hours over", "PW", 6, {3, 0, 0, 9, 0, 0}, false},
        {"hours ignored without maximum", "", 0, {9, 5, 10, 8, 3, 6}, false},
        {"more violated preferences", "P", 0, {2, 6, 0, 9, 0, 0}, false},
        {"fewer violated preferences", "PWF", 0, {2, 4, 20, 0, 9, 9}, true},
        {"preferences unchecked", "", 0, {2, 9, 9, 8, 3, 6}, true},
        {"more windows", "PW", 0, {2, 5, 11, 9, 0, 0}, false},
        {"more windows, not minimised", "P", 0, {2, 5, 11, 9, 3, 6}, true},
        {"fewer free days", "PF", 0, {2, 5, 1, 7, 3, 6}, false},
        {"fewer failing days", "PWF", 0, {2, 5, 10, 8, 3, 5}, true},
        {"all equal", "REPWF", 6, {2, 5, 10, 8, 3, 6}, false},
    };
    for (const BestCase& c : cases) {
        const std::string on = c.switches;
        // A switch is on when its letter appears in the case's switch string; the empty string
        // turns all five off.
        auto has = [&](char letter) { return on.find(letter) != std::string::npos; };
        Settings().RespectRegulation10 = has('R');
        Settings().ExtraRequirementsOn = has('E');
        Settings().RespectTeacherPreferences = has('P');
        Settings().MinimiseTeacherWindows = has('W');
        Settings().MaximiseFreeDays = has('F');
        // Every setting is written for each case, so no case inherits a switch from the one
        // before.
        Settings().MaxTeacherDailyHours = c.maxDailyHours;
        // A fresh copy of the best for each case, since an accepted variant overwrites the
        // remembered totals.
        TeacherTotals remembered = best;
        EXPECT_EQ(TakeBetterTeacherVariant(remembered, c.current), c.better) << c.name;
        // The remembered figures must equal the current ones when the variant is accepted, and
        // stay the best's when it is refused.
        const TeacherTotals& expected = c.better ? c.current : best;
        EXPECT_EQ(remembered.hoursOver, expected.hoursOver) << c.name;
        EXPECT_EQ(remembered.violatedPreferences, expected.violatedPreferences) << c.name;
        EXPECT_EQ(remembered.windows, expected.windows) << c.name;
        EXPECT_EQ(remembered.failingDays, expected.failingDays) << c.name;
    }
}

// --- On the demo school -------------------------------------------------------------------

class TeacherDemoTest : public DemoTimetableTest {};

TEST_F(TeacherDemoTest, TeacherPassesNeverRaiseTheWindowsBeyondTheRule) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().AllowedTeacherWindows = 0;
    Settings().MaxTeacherDailyHours = 0;
    Settings().RespectRegulation10 = 1;
    MarkSomeSlots(3);
    const TimetableInvariants before = CaptureInvariants();
    // Totals taken before the passes; the windows and violated preferences may only fall or stay.
    const TeacherTotals start = ComputeTeacherTotals();
    SeedRandom(9);
    // Three passes over all teachers with a fixed seed, so the result can be repeated.
    for (int pass = 0; pass < 3; ++pass) CloseWindowsOfAllTeachers();
    const TeacherTotals end = ComputeTeacherTotals();
    EXPECT_LE(end.windows, start.windows);
    EXPECT_LE(end.violatedPreferences, start.violatedPreferences);
    // The passes must keep the invariants captured before them.
    KeepsInvariants(before, "teacher passes");
}

} // namespace
} // namespace horalis::testing
