// The overview editors' model on the small school: the periods each shift shows, the lines of
// the grid, the indicator of a picked lesson (cell by cell as CanMoveLesson answers, without
// allocating), and placing a lesson: moves, swaps, the displaced lesson searched towards the
// start and the end, combined lessons in every class, and the refusals that change nothing.
#include "PlacementFixture.h"

#include "tests/support/AllocationCounter.h"
#include "tests/support/StoreBytes.h"
#include "timetable/OverviewGrid.h"

#include <string>

namespace horalis::testing {
namespace {

class OverviewGridTest : public PlacementTest {
protected:
    static int AfternoonStart() { return Settings().AfternoonFirstPeriod; }
    static std::string StoreBytes() {
        return testing::TimetableStoreBytes();
    }
    OverviewLines MorningLines() const {
        return MakeOverviewLines(OverviewPeriods(OverviewShift::Morning), WeekDays());
    }
    // Maths, history, music and art of 10 а on Monday periods 1 to 4, teachers A, B, C, none.
    void FourLessons() {
        Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA));
        Put(kMorningClass, 0, 2, 1, Lesson(kHistory, kTeacherB));
        Put(kMorningClass, 0, 3, 1, Lesson(kMusic, kTeacherC));
        Put(kMorningClass, 0, 4, 1, Lesson(kArt));
    }
    EntityId SubjectAt(int day, int period) { return Slot(kMorningClass, day, period).subject[0]; }
};

TEST_F(OverviewGridTest, ShiftsListTheirClassesInTableOrder) {
    EXPECT_EQ(OverviewClasses(OverviewShift::Morning),
              (std::vector<EntityId>{kMorningClass, kSmallClass}));
    EXPECT_EQ(OverviewClasses(OverviewShift::Afternoon), (std::vector<EntityId>{kAfternoonClass}));
    EXPECT_EQ(OverviewClasses(OverviewShift::Both),
              (std::vector<EntityId>{kMorningClass, kAfternoonClass, kSmallClass}));
    EXPECT_TRUE(HasShiftClass(OverviewShift::Afternoon));
    for (ClassRecord& row : Data().classes) row.shift = 0;
    EXPECT_FALSE(HasShiftClass(OverviewShift::Afternoon));
}

TEST_F(OverviewGridTest, TheMorningReachesTheAfternoonStartOrTheLatestLesson) {
    const int start = AfternoonStart();
    ShiftPeriods morning = OverviewPeriods(OverviewShift::Morning);
    EXPECT_EQ(morning.first, 0);
    EXPECT_EQ(morning.end, start);
    Put(kSmallClass, 3, start + 2, 1, Lesson(kArt));
    morning = OverviewPeriods(OverviewShift::Morning);
    EXPECT_EQ(morning.end, start + 3);
    // An afternoon class's late lessons do not widen the morning.
    Put(kAfternoonClass, 0, 15, 1, Lesson(kArt));
    EXPECT_EQ(OverviewPeriods(OverviewShift::Morning).end, start + 3);
}

TEST_F(OverviewGridTest, TheAfternoonStartsAtPeriodZeroWhenADayIsEmpty) {
    const int start = AfternoonStart();
    EXPECT_EQ(OverviewPeriods(OverviewShift::Afternoon).first, 0) << "every day is empty";
    for (int day = 0; day < WeekDays(); ++day)
        Put(kAfternoonClass, day, start + 1, 1, Lesson(kArt));
    ShiftPeriods afternoon = OverviewPeriods(OverviewShift::Afternoon);
    EXPECT_EQ(afternoon.first, start - 1);
    EXPECT_EQ(afternoon.end, kPeriods);
    Put(kAfternoonClass, 2, 4, 1, Lesson(kMusic));
    EXPECT_EQ(OverviewPeriods(OverviewShift::Afternoon).first, 4);
    const ShiftPeriods both = OverviewPeriods(OverviewShift::Both);
    EXPECT_EQ(both.first, 0);
    EXPECT_EQ(both.end, kPeriods);
}

TEST_F(OverviewGridTest, LinesRunDayByDayThroughTheRange) {
    const OverviewLines lines = MakeOverviewLines(ShiftPeriods{2, 5}, 4);
    ASSERT_EQ(lines.count, 12);
    EXPECT_EQ(lines.lines[0].day, 0);
    EXPECT_EQ(lines.lines[0].period, 2);
    EXPECT_EQ(lines.lines[3].day, 1);
    EXPECT_EQ(lines.lines[3].period, 2);
    EXPECT_EQ(lines.lines[11].day, 3);
    EXPECT_EQ(lines.lines[11].period, 4);
    EXPECT_EQ(lines.IndexOf(1, 4), 5);
    EXPECT_EQ(lines.IndexOf(1, 5), -1);
    EXPECT_EQ(MakeOverviewLines(ShiftPeriods{0, 16}, 6).count, kMaxDays * kPeriods);
}

TEST_F(OverviewGridTest, TheIndicatorAgreesWithCanMoveLessonWithoutAllocating) {
    FourLessons();
    BusyTeacher(kTeacherA, 1, 2);
    BusyTeacher(kTeacherA, 4, 6);
    Put(kMorningClass, 2, 5, 1, Combined(Lesson(kSport, kTeacherC), 3));
    const OverviewLines lines = MorningLines();
    bool refused[kMaxDays * kPeriods];
    {
        CountAllocations counter;
        ComputeIndicator(kMorningClass, 0, 1, lines, refused);
        EXPECT_EQ(counter.Count(), 0);
    }
    int refusals = 0;
    for (int i = 0; i < lines.count; ++i) {
        const OverviewLine line = lines.lines[i];
        const bool source = line.day == 0 && line.period == 1;
        EXPECT_EQ(refused[i], !source && !CanMoveLesson(kMorningClass, 0, 1, line.day, line.period,
                                                        1, false, false, false))
            << line.day << "/" << line.period;
        refusals += refused[i];
    }
    EXPECT_FALSE(refused[lines.IndexOf(0, 1)]);
    EXPECT_TRUE(refused[lines.IndexOf(1, 2)]) << "teacher A is busy";
    EXPECT_TRUE(refused[lines.IndexOf(2, 5)]) << "a combined lesson stands there";
    EXPECT_FALSE(refused[lines.IndexOf(0, 3)]) << "a lesson of the class itself may be displaced";
    EXPECT_EQ(refusals, 3);
}

TEST_F(OverviewGridTest, ALessonMovesToAnEmptyPeriod) {
    FourLessons();
    const PlaceResult result = PlaceOverviewLesson(kMorningClass, {0, 1}, {3, 6}, MorningLines());
    EXPECT_EQ(result.outcome, PlaceOutcome::Moved);
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_EQ(SubjectAt(3, 6), kMaths);
    EXPECT_EQ(+TeacherCell(kTeacherA, 3, 6).occupant, kMorningClass);
    EXPECT_EQ(+TeacherCell(kTeacherA, 0, 1).occupant, 0);
    EXPECT_EQ(Class(kMorningClass).lessons[3], 1) << "the day statistics follow";
    ASSERT_EQ(result.changed.size(), 2u);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(OverviewGridTest, TheSourceItselfChangesNothing) {
    FourLessons();
    const std::string before = StoreBytes();
    EXPECT_EQ(PlaceOverviewLesson(kMorningClass, {0, 2}, {0, 2}, MorningLines()).outcome,
              PlaceOutcome::Unchanged);
    EXPECT_EQ(StoreBytes(), before);
}

// Where the lesson at the target goes when the picked lesson takes its place: the nearest free
// line, first towards the start, then towards the end, widening.
struct DisplacedCase {
    const char* name;
    int emptied;        // a period of Monday emptied before the move (0: none)
    int targetPeriod;   // the picked maths lesson (period 1) goes here
    int expectedPeriod; // where the displaced lesson lands on Monday
};

class OverviewDisplaced : public OverviewGridTest,
                          public ::testing::WithParamInterface<DisplacedCase> {};

TEST_P(OverviewDisplaced, TheDisplacedLessonTakesTheNearestFreeLine) {
    const DisplacedCase& c = GetParam();
    FourLessons();
    Put(kMorningClass, 0, 5, 1, Lesson(kSport));
    if (c.emptied != 0) RemoveLessons(kMorningClass, 0, c.emptied, 1, true);
    const EntityId displaced = SubjectAt(0, c.targetPeriod);
    const PlaceResult result =
        PlaceOverviewLesson(kMorningClass, {0, 1}, {0, c.targetPeriod}, MorningLines());
    ASSERT_EQ(result.outcome, PlaceOutcome::Moved);
    EXPECT_EQ(SubjectAt(0, c.targetPeriod), kMaths);
    EXPECT_EQ(SubjectAt(0, c.expectedPeriod), displaced);
    EXPECT_EQ(result.changed.size(), 3u);
    EXPECT_STORE_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(
    Directions, OverviewDisplaced,
    ::testing::Values(
        // Periods 2 and 4 are taken, so the emptied source two lines back is the nearest.
        DisplacedCase{"SwapsWithTheSourceTwoAway", 0, 3, 1},
        // Period 2 is free: the line towards the start comes first.
        DisplacedCase{"TowardsTheStartFirst", 2, 3, 2},
        // Period 4 free, period 2 taken: the line towards the end.
        DisplacedCase{"TowardsTheEndWhenTheStartSideIsTaken", 4, 3, 4},
        // Next to the source: the source is the line towards the start.
        DisplacedCase{"NeighbourSwaps", 0, 2, 1},
        // Periods 4 and 6 on: from period 5 the end side reaches period 6 before the start side
        // reaches the source.
        DisplacedCase{"TheEndSideWinsWhenItIsNearer", 0, 5, 6}),
    [](const ::testing::TestParamInfo<DisplacedCase>& info) { return info.param.name; });

TEST_F(OverviewGridTest, TheDisplacedLessonSkipsLinesWhereItsTeacherIsBusy) {
    FourLessons();
    // Music (teacher C) at period 3 cannot go to the source: C teaches 5 а there.
    BusyTeacher(kTeacherC, 0, 1);
    const PlaceResult result = PlaceOverviewLesson(kMorningClass, {0, 1}, {0, 3}, MorningLines());
    ASSERT_EQ(result.outcome, PlaceOutcome::Moved);
    EXPECT_EQ(SubjectAt(0, 3), kMaths);
    EXPECT_EQ(SubjectAt(0, 5), kMusic) << "periods 2 and 4 hold lessons, 1 is refused";
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_STORE_CONSISTENT();
}

TEST_F(OverviewGridTest, WithoutAPlaceForTheDisplacedLessonNothingChanges) {
    FourLessons();
    BusyTeacher(kTeacherC, 0, 1);
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            LessonSlot& slot = Class(kMorningClass).slots[day][period];
            if (!IsOccupied(slot) && !(day == 0 && period == 1)) slot.flags |= SlotBlocked;
        }
    }
    const std::string before = StoreBytes();
    const PlaceResult result = PlaceOverviewLesson(kMorningClass, {0, 1}, {0, 3}, MorningLines());
    EXPECT_EQ(result.outcome, PlaceOutcome::NoPlaceForDisplaced);
    EXPECT_TRUE(result.changed.empty());
    EXPECT_EQ(LastPlacementRefusal(), RefusedNone);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(OverviewGridTest, ARefusedMoveKeepsItsReasonAndChangesNothing) {
    FourLessons();
    BusyTeacher(kTeacherA, 2, 2);
    const std::string before = StoreBytes();
    const PlaceResult result = PlaceOverviewLesson(kMorningClass, {0, 1}, {2, 2}, MorningLines());
    EXPECT_EQ(result.outcome, PlaceOutcome::Refused);
    EXPECT_EQ(LastPlacementRefusal(), RefusedTeachersBusy);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(OverviewGridTest, ACombinedLessonMovesInEveryMemberClass) {
    const LessonSlot sport = Combined(Lesson(kSport, kTeacherC, kRoomC, RoomKindSpecialised), 2);
    Put(kMorningClass, 1, 3, 1, sport);
    Put(kSmallClass, 1, 3, 1, sport);
    const PlaceResult result = PlaceOverviewLesson(kSmallClass, {1, 3}, {4, 2}, MorningLines());
    ASSERT_EQ(result.outcome, PlaceOutcome::Moved);
    for (EntityId id : {kMorningClass, kSmallClass}) {
        EXPECT_FALSE(IsOccupied(Slot(id, 1, 3))) << id;
        EXPECT_EQ(Slot(id, 4, 2).subject[0], kSport) << id;
        EXPECT_EQ(CombinedNumberOf(Slot(id, 4, 2)), 2) << id;
    }
    EXPECT_EQ(+TeacherCell(kTeacherC, 4, 2).occupant, 2);
    EXPECT_EQ(result.changed.size(), 4u);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(OverviewGridTest, ACombinedLessonDoesNotMoveOntoALessonOfAMember) {
    const LessonSlot sport = Combined(Lesson(kSport, kTeacherC), 2);
    Put(kMorningClass, 1, 3, 1, sport);
    Put(kSmallClass, 1, 3, 1, sport);
    Put(kMorningClass, 4, 2, 1, Lesson(kArt));
    const std::string before = StoreBytes();
    EXPECT_EQ(PlaceOverviewLesson(kSmallClass, {1, 3}, {4, 2}, MorningLines()).outcome,
              PlaceOutcome::Refused);
    EXPECT_TRUE(StoreBytes() == before);
}

} // namespace
} // namespace horalis::testing
