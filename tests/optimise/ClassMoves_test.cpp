// The moves of the class optimisation on small weeks of the small school: what each move does
// to a week built for it, the cases where it must leave the week alone, and the invariants every
// move keeps (the lessons of a class, fixed lessons and closed slots, a consistent store).
#include "MovesFixture.h"

#include "regulation/ClassLoad.h"
#include "optimise/ClassMoves.h"
#include "timetable/LessonMoves.h"

namespace horalis::testing {
namespace {

using Week = std::vector<std::string>;

// Calls the move until it reports a change (moves that start at a random day need a few tries).
template <class Move> bool ActsWithinTries(Move move, int tries = 30) {
    // Stops at the first call that returns true, so a move that acts at once runs only once; a
    // move that never acts runs all 30 times and the helper returns false.
    for (int i = 0; i < tries; ++i) {
        if (move()) return true;
    }
    return false;
}

// Adds nothing to MovesTest; the tests below only need their own suite name.
class ClassMovesTest : public MovesTest {};

// --- Zero hours ---------------------------------------------------------------------------

struct ZeroHourCase {
    const char* name;
    // Passed as the second argument of SetClassOptions: whether the class may keep a lesson at
    // period 0, its zero hour.
    bool zeroHoursAllowed;
    Week week;
    // The value MoveZeroHourLessons must return: true only when it moved something.
    bool acts;
    // How many lessons stand at period 0 once the move has run, counted over the whole week.
    int zeroHoursAfter;
    Week expected; // empty: not checked
};

TEST_F(ClassMovesTest, MoveZeroHourLessonsKeepsOnlyWhatTheClassAllows) {
    // In the week strings, a capital letter is a lesson, a lower-case letter a fixed lesson, '.' a
    // free period and '#' a closed one; period 0 is the zero hour. In the third case both days
    // start at period 0 ("UMC" and "AS"), so one zero hour must go and one may stay.
    const ZeroHourCase cases[] = {
        {"not allowed: later in its day", false, {"UMCS", ".AS"}, true, 0, {".MCSU", ".AS"}},
        {"allowed: one stays", true, {"UMCS", ".AS"}, false, 1, {"UMCS", ".AS"}},
        {"allowed: the second one moves", true, {"UMC", "AS"}, true, 1, {}},
        {"a fixed zero hour stays", false, {"uMC", ".AS"}, false, 1, {"uMC", ".AS"}},
        // The rest of its day is closed: the end of another day takes it.
        {"to the end of another day", false, {"UMC#############", ".AS"}, true, 0, {}},
    };
    // Each case starts from a cleared store and a reset model, so a week or option left by an
    // earlier case cannot change the result.
    for (const ZeroHourCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTimetableStore();
        ResetTimetableModel();
        // The arguments are the class, whether zero hours are allowed and whether free first hours
        // are allowed; here free first hours stay off.
        SetClassOptions(kClassA, c.zeroHoursAllowed, false);
        SetWeek(kClassA, c.week);
        // The snapshot is taken after the week is built and before the move, so KeepsInvariants
        // compares exactly what the move changed.
        const TimetableInvariants before = CaptureInvariants();
        EXPECT_EQ(MoveZeroHourLessons(A()), c.acts);
        EXPECT_EQ(CountZeroHourLessons(A()), c.zeroHoursAfter);
        if (!c.expected.empty()) {
            Week expected = c.expected;
            // Cases list only the days that matter; padding with empty strings to WeekDays() makes
            // them match the full week text, so every unlisted day must have stayed empty.
            expected.resize(WeekDays());
            EXPECT_EQ(WeekText(kClassA), expected);
        }
        KeepsInvariants(before, c.name);
    }
}

// Periods 3 and later of day 0 are closed, so the zero hour at period 0 has no later free place in
// its own day. It goes to the end of day 1 instead: ".AS" becomes ".ASU" and day 0 starts with a
// free period.
TEST_F(ClassMovesTest, MoveRunLaterGoesToTheEndOfAnotherDayWhenItsOwnDayIsClosed) {
    SetWeek(kClassA, {"UMC#############", ".AS"});
    EXPECT_TRUE(MoveRunLater(A(), 0, 0));
    EXPECT_EQ(DayText(kClassA, 0), ".MC#############");
    EXPECT_EQ(DayText(kClassA, 1), ".ASU");
}

TEST_F(ClassMovesTest, MoveSingleOntoLaterRunRelocatesThatRunFirst) {
    SetWeek(kClassA, {"UMC", ".S", ".A", ".C", ".I"});
    const TimetableInvariants before = CaptureInvariants();
    // The single lesson at period 0 takes period 1, where maths stood, and maths leaves for
    // another day before that happens.
    EXPECT_TRUE(MoveSingleOntoLaterRun(A(), 0, 0));
    EXPECT_EQ(DayText(kClassA, 0), ".UC");
    // Maths went to the first free place from the shift start on.
    EXPECT_EQ(DayText(kClassA, 1), ".SM");
    KeepsInvariants(before, "single onto a later run");
}

TEST_F(ClassMovesTest, MoveSingleOntoLaterRunRefusesABlockOrAPair) {
    SetWeek(kClassA, {"UMMM"});
    EXPECT_FALSE(MoveSingleOntoLaterRun(A(), 0, 1)); // not a single lesson
    EXPECT_FALSE(MoveSingleOntoLaterRun(A(), 0, 0)); // the only later run is 3 periods long
    // Both refusals leave the day exactly as it was.
    EXPECT_EQ(DayText(kClassA, 0), "UMMM");
}

// --- Gaps ---------------------------------------------------------------------------------

TEST_F(ClassMovesTest, FillGapsFillsAWindowOfADay) {
    SetWeek(kClassA, {".M.C", ".SA"});
    const TimetableInvariants before = CaptureInvariants();
    // One window at period 2; whatever order the attempts take, chemistry closes it and day 0 ends
    // two lessons long.
    EXPECT_TRUE(ActsWithinTries([&] { return FillGaps(A()); }));
    EXPECT_EQ(DayText(kClassA, 0), ".MC");
    KeepsInvariants(before, "fill gaps");
}

TEST_F(ClassMovesTest, FreeFirstHourIsNoGapButThePeriodAfterItIs) {
    // The class options here are: zero hours off, free first hours on.
    SetClassOptions(kClassA, false, true);
    SetWeek(kClassA, {"...MC", ".SAU"});
    EXPECT_TRUE(ActsWithinTries([&] { return FillGaps(A()); }));
    // Further calls let FillGaps reach a state it no longer changes before the day is checked.
    for (int i = 0; i < 30; ++i) FillGaps(A());
    const std::string day = DayText(kClassA, 0);
    // Periods 0 to 2 start free; period 1, the shift start, stays free as the class's free first
    // hour.
    EXPECT_EQ(day[1], '.') << day;
    // Period 2, right after the free first hour, counts as a window and must have been filled.
    EXPECT_NE(day[2], '.') << day;
}

TEST_F(ClassMovesTest, WithoutFreeFirstHoursTheFirstPeriodIsAGapToo) {
    SetWeek(kClassA, {"...MC", ".SAU"});
    // With free first hours off, period 1 is a window like any other and ends up filled.
    for (int i = 0; i < 30; ++i) FillGaps(A());
    EXPECT_NE(DayText(kClassA, 0)[1], '.') << DayText(kClassA, 0);
}

TEST_F(ClassMovesTest, FillGapTakesTheLastLessonOfTheSameDay) {
    SetWeek(kClassA, {".M.C", ".SA"});
    // The window at period 2 of day 0 is filled by chemistry, the last lesson of the same day, so
    // ".M.C" becomes ".MC".
    EXPECT_TRUE(FillGap(A(), 0, 2));
    EXPECT_EQ(DayText(kClassA, 0), ".MC");
    // A day below 0 is refused rather than read.
    EXPECT_FALSE(FillGap(A(), -1, 2));
}

TEST_F(ClassMovesTest, ThreeWayMoveGoesThroughAnotherRun) {
    // Chemistry cannot go to day 1 directly (it is taught there already).
    SetWeek(kClassA, {".MC", ".CS"});
    const TimetableInvariants before = CaptureInvariants();
    // Arguments: chemistry at day 0 period 2, target day 1 period 3, length 1. Chemistry takes
    // period 1 of day 0, and maths, which stood there, goes to the free period 3 of day 1.
    EXPECT_TRUE(ThreeWayMove(A(), 0, 2, 1, 3, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".C");
    EXPECT_EQ(DayText(kClassA, 1), ".CSM");
    KeepsInvariants(before, "three-way move");
}

TEST_F(ClassMovesTest, ThreeWayMoveNeedsAnEmptyTarget) {
    SetWeek(kClassA, {".MC", ".CSA"});
    // The target, day 1 period 3, holds art, so nothing moves.
    EXPECT_FALSE(ThreeWayMove(A(), 0, 2, 1, 3, 1));
    EXPECT_FALSE(ThreeWayMove(A(), 0, 2, 1, 15, 2)); // outside the day
    // Day 1 is unchanged after both refusals.
    EXPECT_EQ(WeekText(kClassA)[1], ".CSA");
}

// --- Long and short days ------------------------------------------------------------------

TEST_F(ClassMovesTest, BalanceLongDaysLeavesDaysThatDifferByAtMostOne) {
    // Lessons per day in these weeks: 3,2,3,2,2; 2 each day; 1,0,0,0,0; none at all; and 3,3,2,2,2
    // once the zero hour of day 0 is left out. None has two days more than one lesson apart.
    const Week weeks[] = {
        {".MCS", ".MC", ".MCS", ".MC", ".SC"},
        {".MC", ".MC", ".MC", ".MC", ".MC"},
        {".M", "", "", "", ""},
        {"", "", "", "", ""},
        // Zero hours do not count while the day has regular lessons.
        {"UMCS", ".MCS", ".MC", ".MC", ".SC"},
    };
    for (const Week& week : weeks) {
        ClearTimetableStore();
        ResetTimetableModel();
        SetWeek(kClassA, week);
        // The first day's text tells which week failed.
        EXPECT_FALSE(BalanceLongDays(A())) << week[0];
        EXPECT_EQ(WeekText(kClassA), week);
    }
}

TEST_F(ClassMovesTest, BalanceLongDaysGivesTheLastLessonToAShortDay) {
    // Day 0 has five lessons and every other day one. One call moves a single lesson: art, the
    // last of day 0, goes to the end of day 1, leaving 4,2,1,1,1.
    SetWeek(kClassA, {".MCSUA", ".M", ".C", ".S", ".U"});
    const TimetableInvariants before = CaptureInvariants();
    EXPECT_TRUE(BalanceLongDays(A()));
    EXPECT_EQ(DayText(kClassA, 0), ".MCSU");
    EXPECT_EQ(DayText(kClassA, 1), ".MA");
    KeepsInvariants(before, "balance");
}

TEST_F(ClassMovesTest, BalanceLongDaysSkipsADayWhoseLastLessonIsFixed) {
    const Week week = {".MCSUa", ".M", ".C", ".S", ".U"};
    SetWeek(kClassA, week);
    // Only day 0 is long and its last lesson is fixed: max is taken over the other days.
    EXPECT_FALSE(BalanceLongDays(A()));
    // The whole week, not only day 0, must be unchanged.
    EXPECT_EQ(WeekText(kClassA), week);
}

struct EdgeRunCase {
    const char* name;
    // Passed as zero hours allowed, with freeFirstHours as the free first hours option.
    bool zeroHours;
    bool freeFirstHours;
    Week expected;
};

TEST_F(ClassMovesTest, MoveEdgeRunToShortDayUsesWhatTheClassAllows) {
    // Day 0 has five lessons and day 1 one. With a zero hour allowed, the last lesson of day 0
    // moves to period 0 of day 1, before art. With a free first hour allowed, maths leaves period
    // 1 of day 0, which stays free, and goes to the end of day 1. With neither option nothing
    // moves.
    const EdgeRunCase cases[] = {
        {"nothing allowed", false, false, {".MCSU", ".A"}},
        {"zero hour before the short day", true, false, {".MCS", "UA"}},
        {"free first hour", false, true, {"..CSU", ".AM"}},
    };
    for (const EdgeRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTimetableStore();
        ResetTimetableModel();
        SetClassOptions(kClassA, c.zeroHours, c.freeFirstHours);
        SetWeek(kClassA, {".MCSU", ".A"});
        // The move reports success exactly when one of the two options is on.
        EXPECT_EQ(MoveEdgeRunToShortDay(A(), 0, 1, false), c.zeroHours || c.freeFirstHours);
        Week expected = c.expected;
        expected.resize(WeekDays());
        EXPECT_EQ(WeekText(kClassA), expected);
    }
}

TEST_F(ClassMovesTest, MoveRunToOtherDayClearsThePlaceFirst) {
    SetWeek(kClassA, {".MCSU", ".AI"});
    const TimetableInvariants before = CaptureInvariants();
    // The lesson at period 4 of day 0 goes to period 1 of day 1. Art, which held that place, first
    // moves to period 1 of the empty day 2.
    EXPECT_TRUE(MoveRunToOtherDay(A(), 0, 4, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".MCS");
    EXPECT_EQ(DayText(kClassA, 1), ".UI");
    EXPECT_EQ(DayText(kClassA, 2), ".A");
    KeepsInvariants(before, "run to another day");
    // A run of 3 periods starting at period 1 of day 0 is refused.
    EXPECT_FALSE(MoveRunToOtherDay(A(), 0, 1, 3)); // only runs of 1 or 2 periods
}

// --- Relocation ---------------------------------------------------------------------------

TEST_F(ClassMovesTest, RelocateRunTakesTheFirstFreePlaceFromTheShiftStart) {
    SetWeek(kClassA, {".MC", ".S"});
    // Chemistry leaves day 0 and lands at period 1, the shift start, of the empty day 2.
    EXPECT_TRUE(RelocateRun(A(), 0, 2, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".M");
    EXPECT_EQ(DayText(kClassA, 2), ".C");
}

TEST_F(ClassMovesTest, RelocationRefusals) {
    SetWeek(kClassA, {".MMC", ".S"});
    // Day 1 gets a combined art lesson, combined number 7, at period 3.
    Put(kClassA, 1, 3, 1, Combined(Lesson(kArt, 0), 7));
    const Week week = WeekText(kClassA);
    // Period 5 of day 0 is free, so there is nothing to relocate and both calls report success.
    EXPECT_TRUE(RelocateRun(A(), 0, 5, 2)); // empty: nothing to do
    EXPECT_TRUE(ClearRunByRelocating(A(), 0, 5, 2));
    EXPECT_FALSE(RelocateRun(A(), 1, 3, 1)); // a combined group's lesson
    // The stretch of periods 2 and 3 of day 1 includes the combined art lesson.
    EXPECT_FALSE(ClearRunByRelocating(A(), 1, 2, 2));
    // Periods 2 and 3 of day 0 would split the maths pair that starts at period 1.
    EXPECT_FALSE(ClearRunByRelocating(A(), 0, 2, 2)); // the pair reaches out of the stretch
    EXPECT_FALSE(RelocateRun(A(), 0, 15, 2));         // outside the day
    EXPECT_FALSE(ClearRunByRelocating(A(), 0, -1, 2));
    // No refused call and no empty stretch changed the week.
    EXPECT_EQ(WeekText(kClassA), week);
}

TEST_F(ClassMovesTest, ClearRunByRelocatingMovesEveryRunOfTheStretch) {
    SetWeek(kClassA, {".MCS", ".A"});
    const TimetableInvariants before = CaptureInvariants();
    // Periods 2 and 3 of day 0 hold chemistry and sport, two separate runs; both are moved
    // elsewhere and only maths is left in day 0.
    EXPECT_TRUE(ClearRunByRelocating(A(), 0, 2, 2));
    EXPECT_EQ(DayText(kClassA, 0), ".M");
    KeepsInvariants(before, "clear");
}

// --- Day edge -----------------------------------------------------------------------------

TEST_F(ClassMovesTest, DayEdgeLessonGoesToTheEdgeOfItsDay) {
    SetWeek(kClassA, {".MAC", ".SU"});
    // The day edge flag marks art at period 2, which is not the last lesson of its day.
    A().slots[0][2].flags |= SlotDayEdge;
    EXPECT_TRUE(MoveDayEdgeLessons(A()));
    // Art and chemistry change places, so art ends the day.
    EXPECT_EQ(DayText(kClassA, 0), ".MCA");
    // The flag goes with the lesson to its new period.
    EXPECT_TRUE(A().slots[0][3].flags & SlotDayEdge);
    // Art is already last, so a second call has nothing to do.
    EXPECT_FALSE(MoveDayEdgeLessons(A())); // at the edge now
}

TEST_F(ClassMovesTest, RandomExchangeNeverTakesADayEdgeLesson) {
    SetWeek(kClassA, {".MAC", ".SUI", ".CM", ".IS", ".UM"});
    A().slots[0][2].flags |= SlotDayEdge;
    const TimetableInvariants before = CaptureInvariants();
    int exchanges = 0;
    // 500 calls; after each one the flagged art lesson must still be at period 2 of day 0 with its
    // flag.
    for (int i = 0; i < 500; ++i) {
        if (RandomExchange(A())) ++exchanges;
        ASSERT_TRUE(A().slots[0][2].flags & SlotDayEdge);
        ASSERT_EQ(A().slots[0][2].subject[0], kArt);
    }
    // At least one exchange must happen, so the loop above tested real exchanges.
    EXPECT_GT(exchanges, 0);
    KeepsInvariants(before, "random exchanges");
}

// --- Random choices -----------------------------------------------------------------------

TEST_F(ClassMovesTest, RandomPicksRespectLengthAndFixedLessons) {
    // Day 0 has a maths block of 3 and a fixed sport at its end, day 2 starts late, and day 4 is
    // empty.
    SetWeek(kClassA, {".MMMCs", ".SSU", "...I", ".A", ""});
    int runs = 0;
    for (int i = 0; i < 2000; ++i) {
        RunPosition run;
        // A pick can fail; such tries are skipped rather than counted.
        if (!PickRandomRun(A(), 2, run)) continue;
        ++runs;
        // 2 is the longest run the pick may return, so the maths block of 3 is never chosen.
        ASSERT_LE(run.length, 2);
        ASSERT_TRUE(IsOccupied(A().slots[run.day][run.period]));
        ASSERT_FALSE(HasFixedInRun(A(), run.day, run.period, run.length));
        RunPosition target;
        if (!PickRandomTarget(A(), run, target)) continue;
        ASSERT_EQ(target.length, run.length);
        // The target has the run's length and never overlaps the run itself.
        ASSERT_FALSE(RunsOverlap(run.day, run.period, target.day, target.period, run.length));
        ASSERT_GE(target.period, 0);
        // The target must fit inside the day: it starts at period 0 or later and ends by kPeriods.
        ASSERT_LE(target.period + target.length, kPeriods);
        if (target.day == 4) {
            // A target on the empty day 4 must start at period 1.
            EXPECT_EQ(target.period, 1); // an empty day: the shift start
        }
    }
    EXPECT_GT(runs, 0);
}

// --- Shifts inside a day ------------------------------------------------------------------

TEST_F(ClassMovesTest, ShiftBlockInDayMovesTheShortRunInFront) {
    SetWeek(kClassA, {".MMC"});
    // The maths pair sits in the class's home room and chemistry in the lab, so the test can tell
    // where each lesson's room goes.
    A().slots[0][1].room[0] = A().slots[0][2].room[0] = kHomeA;
    A().slots[0][1].roomKind[0] = A().slots[0][2].roomKind[0] = RoomKindClassRoom;
    A().slots[0][3].room[0] = kLab;
    A().slots[0][3].roomKind[0] = RoomKindSpecialised;
    // The slots were edited directly, so the teacher and room views are rebuilt to match them
    // before the snapshot is taken.
    RebuildTeacherViews();
    RebuildRoomViews();
    const TimetableInvariants before = CaptureInvariants();
    EXPECT_TRUE(ActsWithinTries([&] { return ShiftBlockInDay(A()); }));
    // The single chemistry lesson goes in front of the maths pair.
    EXPECT_EQ(DayText(kClassA, 0), ".CMM");
    // Each lesson keeps its own room.
    EXPECT_EQ(A().slots[0][1].room[0], kLab);
    EXPECT_EQ(A().slots[0][2].room[0], kHomeA);
    EXPECT_EQ(A().slots[0][3].room[0], kHomeA);
    KeepsInvariants(before, "shift");
}

TEST_F(ClassMovesTest, ShiftBlockInDayLeavesClosedSlotsAndFixedBlocks) {
    // A closed slot inside the day, a fixed pair, and a pair followed by a block of three
    // chemistry lessons: in each of these weeks the move must leave the day alone.
    const Week weeks[] = {{".MM#C"}, {".mmC"}, {".MMCCC"}};
    for (const Week& week : weeks) {
        ClearTimetableStore();
        ResetTimetableModel();
        SetWeek(kClassA, week);
        // 30 calls cover the random choices of the move; none of them may act.
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(ShiftBlockInDay(A())) << week[0];
        EXPECT_EQ(DayText(kClassA, 0), week[0]);
    }
}

TEST_F(ClassMovesTest, AcceptExchangeRefusesALowerScore) {
    // Moving the last lesson one period later opens a window in the day.
    SetWeek(kClassA, {".MCIS", ".M"});
    // With RespectRegulation10 set, the exchange is judged by the regulation score.
    Settings().RespectRegulation10 = 1;
    // Sport would go from period 4 to period 5, opening a window at period 4, so the score falls
    // and the day stays as it was.
    EXPECT_FALSE(AcceptExchange(A(), 0, 4, 0, 5, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".MCIS");
    EXPECT_FALSE(AcceptExchange(A(), 0, 2, 0, 2, 1)); // overlapping runs
    // With the setting cleared, the same exchange is accepted and the window appears.
    Settings().RespectRegulation10 = 0;
    EXPECT_TRUE(AcceptExchange(A(), 0, 4, 0, 5, 1));
    EXPECT_EQ(DayText(kClassA, 0), ".MCI.S");
    // As after every move in these tests, the consistency check must return false.
    EXPECT_FALSE(CheckTimetableConsistency());
}

// --- Rooms --------------------------------------------------------------------------------

TEST_F(ClassMovesTest, RefreshRoomsGivesAnotherFittingRoom) {
    // An IT lesson in the first computer room; the move must find it another room that fits.
    LessonSlot it = Lesson(kIT, kTeacherStudio);
    it.room[0] = kComputer1;
    it.roomKind[0] = RoomKindSpecialised;
    Put(kClassA, 0, 1, 1, it);
    EXPECT_TRUE(ActsWithinTries([&] { return RefreshRooms(A()); }));
    // kComputer2 is the other room the lesson can take here.
    EXPECT_EQ(A().slots[0][1].room[0], kComputer2);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(ClassMovesTest, RefreshRoomsLeavesLessonsWithoutRooms) {
    SetWeek(kClassA, {".MC"});
    // Lessons that have no room are left alone, so the move reports no change.
    EXPECT_FALSE(RefreshRooms(A()));
}

// --- Daily load ---------------------------------------------------------------------------

TEST_F(ClassMovesTest, DailyLoadMovesNeedTheRegulation) {
    // The arguments are the subject, whether it is easy and whether it is difficult.
    SetSubjectKind(kMaths, false, true);
    SetSubjectKind(kChemistry, false, true);
    SetSubjectKind(kIT, false, true);
    const Week week = {".MCIMSUAC", ".SA"};
    // RespectRegulation10 is not set in this test, unlike the daily load tests below.
    SetWeek(kClassA, week);
    EXPECT_FALSE(RelieveOverfullDay(A()));
    EXPECT_FALSE(SpreadEasySubjects(A()));
    EXPECT_FALSE(ImproveRegulationScore(A()));
    EXPECT_FALSE(SpreadDifficultSubjects(A()));
    Week expected = week;
    expected.resize(WeekDays());
    EXPECT_EQ(WeekText(kClassA), expected);
}

TEST_F(ClassMovesTest, RelieveOverfullDayMovesTheLastLesson) {
    Settings().RespectRegulation10 = 1;
    // Grade 10: at most 7 counted lessons a day.
    SetWeek(kClassA, {".MCSUIAMC", ".A"});
    // Day 0 has 8 lessons; the last one, chemistry, goes to the end of day 1.
    EXPECT_TRUE(RelieveOverfullDay(A()));
    EXPECT_EQ(EvaluateClassLoad(A()).countedLessons[0], 7);
    EXPECT_EQ(DayText(kClassA, 1), ".AC");
    // Day 0 is down to 7, so there is nothing more to relieve.
    EXPECT_FALSE(RelieveOverfullDay(A()));
}

TEST_F(ClassMovesTest, SpreadEasySubjectsGivesAnEasyLessonToADayWithout) {
    Settings().RespectRegulation10 = 1;
    SetSubjectKind(kMusic, true, false);
    SetSubjectKind(kArt, true, false);
    // 5 а, afternoon from period 8: two easy lessons in the week, both on day 0.
    SetWeek(kAfternoonClass,
            {"........MUA", "........CS", "........SM", "........MC", "........CS"});
    RegulationRecord load = EvaluateClassLoad(Class(kAfternoonClass));
    // With both easy lessons on day 0, at least one day fails the rules.
    EXPECT_FALSE(AllDaysMet(load));
    EXPECT_TRUE(SpreadEasySubjects(Class(kAfternoonClass)));
    load = EvaluateClassLoad(Class(kAfternoonClass));
    for (int day = 0; day < WeekDays(); ++day) EXPECT_TRUE(load.easyRule[day]) << day;
    // Every day now meets the easy subject rule, so a second call has nothing to do.
    EXPECT_FALSE(SpreadEasySubjects(Class(kAfternoonClass)));
}

TEST_F(ClassMovesTest, SpreadDifficultSubjectsAndImproveRegulationScore) {
    Settings().RespectRegulation10 = 1;
    SetSubjectKind(kMaths, false, true);
    SetSubjectKind(kChemistry, false, true);
    SetSubjectKind(kIT, false, true);
    const Week week = {".MCIM", ".SA"};
    SetWeek(kClassA, week);
    // Maths at period 1 of day 0, next to chemistry and IT, changes places with sport from period
    // 1 of day 1.
    EXPECT_TRUE(SpreadDifficultSubjects(A()));
    EXPECT_EQ(DayText(kClassA, 0), ".SCIM");
    EXPECT_EQ(DayText(kClassA, 1), ".MA");

    // The same week is built again so the second move starts from the same place.
    ClearTimetableStore();
    ResetTimetableModel();
    SetWeek(kClassA, week);
    const int before = EvaluateClassLoad(A()).score;
    EXPECT_TRUE(ImproveRegulationScore(A()));
    EXPECT_GT(EvaluateClassLoad(A()).score, before);
    EXPECT_FALSE(ImproveRegulationScore(A())); // every day meets the rules now
}

} // namespace
} // namespace horalis::testing
