// Moving a combined group's lesson in all its classes, and clearing a run by relocating the
// lesson that stands there.
#include "PlacementFixture.h"

#include "timetable/LessonMoves.h"

#include <vector>

namespace horalis::testing {
namespace {

class PlacementCombinedMove : public PlacementTest {
protected:
    // Group 2: two hours of sport with teacher C in room C, shared by 10 а and 5 а, on
    // Wednesday periods 3 and 4; 10 а has a second group with teacher B in its home room.
    void SetUp() override {
        PlacementTest::SetUp();
        content_ = Combined(Lesson(kSport, kTeacherC, kRoomC, RoomKindSpecialised), 2);
        Put(kSmallClass, 2, 3, 2, content_);
        LessonSlot own = content_;
        own.subject[1] = kSport;
        own.teacher[1] = kTeacherB;
        own.room[1] = kRoomA;
        own.roomKind[1] = RoomKindClassRoom;
        Put(kMorningClass, 2, 3, 2, own);
        ASSERT_FALSE(CheckTimetableConsistency());
    }
    LessonSlot content_;
};

TEST_F(PlacementCombinedMove, EveryMemberMovesAndTheViewsFollow) {
    ASSERT_TRUE(CanMoveLesson(kSmallClass, 2, 3, 0, 5, 2, true, true, false));
    MoveCombinedLesson(2, 2, 3, 0, 5, 2);
    for (EntityId id : {kMorningClass, kSmallClass}) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(IsOccupied(Slot(id, 2, 3 + i))) << id;
            EXPECT_EQ(Slot(id, 2, 3 + i).flags, 0) << id;
            EXPECT_EQ(Slot(id, 0, 5 + i).combinedNumber, 2) << id;
            EXPECT_EQ(Slot(id, 0, 5 + i).subject[0], kSport) << id;
        }
    }
    EXPECT_EQ(Slot(kMorningClass, 0, 5).teacher[1], kTeacherB);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(+TeacherCell(kTeacherC, 0, 5 + i).occupant, 2);
        EXPECT_EQ(+RoomCell(kRoomC, 0, 5 + i).occupant, 2);
        EXPECT_EQ(+TeacherCell(kTeacherC, 2, 3 + i).occupant, 0);
        EXPECT_EQ(+TeacherCell(kTeacherB, 2, 3 + i).occupant, 0);
        EXPECT_EQ(+RoomCell(kRoomA, 2, 3 + i).occupant, 0);
    }
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementCombinedMove, ARoomBusyAtTheTargetIsReplacedNotDoubleBooked) {
    LinkSubjects(kRoomA, {kMaths});
    Put(kAfternoonClass, 1, 1, 1, Lesson(kMaths, 0, kRoomC, RoomKindSpecialised));
    ASSERT_TRUE(CanMoveLesson(kSmallClass, 2, 3, 1, 1, 1, true, true, false));
    MoveCombinedLesson(2, 2, 3, 1, 1, 1);
    // The group shares room B at the target; 10 б keeps room C.
    EXPECT_EQ(Slot(kSmallClass, 1, 1).room[0], kRoomB);
    EXPECT_EQ(Slot(kMorningClass, 1, 1).room[0], kRoomB);
    EXPECT_EQ(EntityId{RoomCell(kRoomC, 1, 1).occupant}, kAfternoonClass);
    EXPECT_EQ(EntityId{RoomCell(kRoomB, 1, 1).occupant}, 2);
    // The second hour did not move.
    EXPECT_EQ(Slot(kSmallClass, 2, 4).combinedNumber, 2);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementCombinedMove, NothingHappensForAnotherNumberOrABadRun) {
    const std::vector<ClassTimetable> before = Timetable().classes;
    MoveCombinedLesson(3, 2, 3, 0, 5, 1);
    MoveCombinedLesson(0, 2, 3, 0, 5, 1);
    MoveCombinedLesson(2, 2, 3, 0, 15, 2);
    MoveCombinedLesson(2, 2, 3, 2, 4, 2); // overlapping runs
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(std::memcmp(&before[i], &Timetable().classes[i], sizeof(ClassTimetable)), 0);
    }
}

class PlacementMakeRoom : public PlacementTest {
protected:
    // Days 0..4 of 10 а are filled with teacherless lessons at every period from `from` to
    // `to`, except the given free places.
    void Fill(int from, int to, std::vector<std::pair<int, int>> free) {
        for (int day = 0; day < 5; ++day) {
            for (int period = from; period <= to; ++period) {
                bool keep = false;
                for (const auto& [d, p] : free) keep = keep || (d == day && p == period);
                if (!keep && !IsOccupied(Slot(kMorningClass, day, period))) {
                    Put(kMorningClass, day, period, 1, Lesson(kArt));
                }
            }
        }
    }
};

TEST_F(PlacementMakeRoom, AnEmptyRunNeedsNoMove) {
    EXPECT_TRUE(MakeRoomByMoving(Class(kMorningClass), 0, 2, 2, true, true, true));
}

TEST_F(PlacementMakeRoom, TheOccupantGoesToTheFirstFreeRunOfTheClass) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    EXPECT_TRUE(MakeRoomByMoving(Class(kMorningClass), 0, 1, 1, true, true, true));
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_EQ(Slot(kMorningClass, 1, 1).subject[0], kMaths); // period 1 of the next day
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 1, 1).occupant}, kMorningClass);
    EXPECT_EQ(EntityId{RoomCell(kRoomA, 1, 1).occupant}, kMorningClass);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 0, 1).occupant}, 0);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementMakeRoom, CandidatesSkipBusyTeachersSubjectDaysAndBlockedSlots) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kMorningClass, 1, 6, 1, Lesson(kMaths)); // day 1 already has maths
    BusyTeacher(kTeacherA, 2, 1);                // teacher A busy on day 2
    Class(kMorningClass).slots[3][1].flags = SlotBlocked;
    EXPECT_TRUE(MakeRoomByMoving(Class(kMorningClass), 0, 1, 1, true, true, true));
    EXPECT_EQ(Slot(kMorningClass, 4, 1).subject[0], kMaths);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementMakeRoom, PeriodsBeforeTheShiftStartComeLast) {
    Put(kMorningClass, 0, 1, 2, Lesson(kMaths, kTeacherA));
    Fill(1, 15, {{0, 1}, {0, 2}});
    // Only periods 0 are left; two periods starting at 0 overlap the run on day 0.
    EXPECT_FALSE(MakeRoomByMoving(Class(kMorningClass), 0, 1, 2, true, true, false));
    EXPECT_EQ(Slot(kMorningClass, 0, 1).subject[0], kMaths);
    RemoveLessons(kMorningClass, 1, 1, 1, false); // frees day 1 periods 0 and 1
    EXPECT_TRUE(MakeRoomByMoving(Class(kMorningClass), 0, 1, 2, true, true, false));
    EXPECT_EQ(Slot(kMorningClass, 1, 0).subject[0], kMaths);
    EXPECT_EQ(Slot(kMorningClass, 1, 1).subject[0], kMaths);
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 2)));
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementMakeRoom, ASingleFreeZeroPeriodIsFoundAfterEveryLaterPeriod) {
    Put(kMorningClass, 0, 3, 1, Lesson(kMaths, kTeacherA));
    Fill(1, 15, {{0, 3}});
    for (int day = 0; day < 4; ++day) Put(kMorningClass, day, 0, 1, Lesson(kArt));
    EXPECT_TRUE(MakeRoomByMoving(Class(kMorningClass), 0, 3, 1, true, true, false));
    EXPECT_EQ(Slot(kMorningClass, 4, 0).subject[0], kMaths);
}

TEST_F(PlacementMakeRoom, AGroupLessonIsNeverRelocated) {
    Put(kMorningClass, 0, 1, 1, Combined(Lesson(kSport, kTeacherC), 3));
    Put(kSmallClass, 0, 1, 1, Combined(Lesson(kSport, kTeacherC), 3));
    EXPECT_FALSE(MakeRoomByMoving(Class(kMorningClass), 0, 1, 1, true, true, false));
    EXPECT_EQ(Slot(kSmallClass, 0, 1).combinedNumber, 3);
    EXPECT_EQ(Slot(kMorningClass, 0, 1).combinedNumber, 3);
    EXPECT_STORE_CONSISTENT();
}

} // namespace
} // namespace horalis::testing
