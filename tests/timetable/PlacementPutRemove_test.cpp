// Putting and removing lessons keeps the teacher and room views in step with the classes.
#include "PlacementFixture.h"

namespace horalis::testing {
namespace {

// The fixture adds nothing; the tests here use the shared school and helpers as they stand.
class PlacementPutRemove : public PlacementTest {};

TEST_F(PlacementPutRemove, PutFillsTheRunAndTheCellsOfEveryPart) {
    // The first part (music, teacher A, room B) is checked through teacher A's cells, and the
    // second part (art, teacher B, room C) through room C's cells.
    const LessonSlot content = TwoGroupLesson(kMusic, kTeacherA, kRoomB, RoomKindSpecialised, kArt,
                                              kTeacherB, kRoomC, RoomKindSpecialised);
    // Teacher A is closed before the put, so the test can see whether writing the occupant keeps
    // the closed flag.
    CloseTeacher(kTeacherA, 2, 4);
    Put(kMorningClass, 2, 3, 2, content);
    for (int period : {3, 4}) {
        // SameSlot compares the bytes, so each slot of the run must hold the content exactly, with
        // both parts and every flag.
        EXPECT_TRUE(SameSlot(Slot(kMorningClass, 2, period), content)) << period;
        const OccupancyCell& teacher = TeacherCell(kTeacherA, 2, period);
        EXPECT_EQ(+teacher.occupant, kMorningClass);
        EXPECT_EQ(+teacher.subject, kMusic);
        EXPECT_EQ(+teacher.other, kRoomB);
        const OccupancyCell& room = RoomCell(kRoomC, 2, period);
        EXPECT_EQ(+room.occupant, kMorningClass);
        EXPECT_EQ(+room.subject, kArt);
        EXPECT_EQ(+room.other, kTeacherB);
    }
    EXPECT_TRUE(TeacherCell(kTeacherA, 2, 4).flags & CellUnavailable); // survives the write
    // Period 5, the one after the two-period run, must stay untouched in the class and in the
    // teacher's view.
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 2, 5)));
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 2, 5).occupant}, 0);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementPutRemove, PutOfACombinedLessonShowsTheNumberInTheCells) {
    const LessonSlot content = Combined(Lesson(kSport, kTeacherC, kRoomC, RoomKindSpecialised), 9);
    Put(kMorningClass, 1, 1, 1, content);
    Put(kAfternoonClass, 1, 1, 1, content);
    // For a combined lesson the cell's occupant is the group number (9), not the class id, and the
    // CellCombined flag is set.
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 1).occupant}, 9);
    EXPECT_TRUE(TeacherCell(kTeacherC, 1, 1).flags & CellCombined);
    EXPECT_EQ(EntityId{RoomCell(kRoomC, 1, 1).occupant}, 9);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementPutRemove, PutOutsideTheWeekDoesNothing) {
    const LessonSlot content = Lesson(kMaths, kTeacherA);
    // Period 15 with a count of 2 overhangs the day, day 6 lies beyond the week, and period -1
    // lies before it.
    Put(kMorningClass, 0, 15, 2, content);
    Put(kMorningClass, 6, 1, 1, content);
    Put(kMorningClass, 0, -1, 2, content);
    EXPECT_EQ(Class(kMorningClass).slots[0][15].subject[0], 0);
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 0)));
    // Teacher A must be free over all 16 periods of day 0, starting at period 0.
    EXPECT_FALSE(IsTeacherBusy(kTeacherA, 0, 0, 16, false));
}

TEST_F(PlacementPutRemove, RemoveClearsSlotsAndCellsButKeepsTheBlock) {
    Put(kMorningClass, 3, 2, 3, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    Class(kMorningClass).slots[3][5].flags = SlotBlocked; // an empty blocked slot beside it
    CloseRoom(kRoomA, 3, 3);
    // A count of 4 from period 2 reaches past the three-period lesson into the empty blocked slot
    // at period 5.
    RemoveLessons(kMorningClass, 3, 2, 4, false);
    for (int period = 2; period < 6; ++period) {
        EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 3, period)));
        EXPECT_EQ(+TeacherCell(kTeacherA, 3, period).occupant, 0);
        EXPECT_EQ(+RoomCell(kRoomA, 3, period).occupant, 0);
    }
    EXPECT_EQ(Slot(kMorningClass, 3, 5).flags, SlotBlocked);
    // The room cell loses its occupant, but the closed flag stays and is its only flag.
    EXPECT_EQ(RoomCell(kRoomA, 3, 3).flags, CellUnavailable);
    EXPECT_STORE_CONSISTENT();
}

class PlacementCombinedRemove : public PlacementTest {
protected:
    // Group 5: sport with teacher C in room C for 10 а and 5 а on Tuesday period 3, taught by
    // teacher B as well in 10 а (a second part).
    void SetUp() override {
        PlacementTest::SetUp();
        // 5 а gets the lesson with a single part; only 10 а's copy gets teacher B as a second
        // part, with no room for it.
        LessonSlot content = Combined(Lesson(kSport, kTeacherC, kRoomC, RoomKindSpecialised), 5);
        Put(kSmallClass, 1, 3, 1, content);
        content.subject[1] = kSport;
        content.teacher[1] = kTeacherB;
        Put(kMorningClass, 1, 3, 1, content);
        // If the setup is inconsistent, the assertion stops the test before its body runs.
        ASSERT_FALSE(CheckTimetableConsistency());
    }
};

TEST_F(PlacementCombinedRemove, OneMemberWithoutWholeGroupKeepsTheMarkAndTheSharedCells) {
    // With the whole-group flag false, only 10 а loses the lesson.
    RemoveLessons(kMorningClass, 1, 3, 1, false);
    const LessonSlot& slot = Slot(kMorningClass, 1, 3);
    EXPECT_FALSE(IsOccupied(slot));
    // The slot keeps exactly SlotCombined and group number 5, which reserves the place for the
    // group.
    EXPECT_EQ(slot.flags, SlotCombined);
    EXPECT_EQ(slot.combinedNumber, 5);
    // Teacher C and room C still serve 5 а; teacher B taught only in 10 а.
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 3).occupant}, 5);
    EXPECT_EQ(EntityId{RoomCell(kRoomC, 1, 3).occupant}, 5);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherB, 1, 3).occupant}, 0);
    EXPECT_TRUE(IsOccupied(Slot(kSmallClass, 1, 3)));
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementCombinedRemove, WholeGroupTakesTheLessonAndTheMarkFromEveryMember) {
    RemoveLessons(kMorningClass, 1, 3, 1, true);
    for (EntityId id : {kMorningClass, kSmallClass}) {
        const LessonSlot& slot = Slot(id, 1, 3);
        EXPECT_FALSE(IsOccupied(slot)) << id;
        EXPECT_EQ(slot.flags, 0) << id;
        EXPECT_EQ(slot.combinedNumber, 0) << id;
    }
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 3).occupant}, 0);
    EXPECT_EQ(EntityId{RoomCell(kRoomC, 1, 3).occupant}, 0);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementCombinedRemove, RemovingTheLastMemberReleasesTheSharedTeacher) {
    // Once both members are removed one at a time, no class needs teacher C or room C any more, so
    // their cells are freed.
    RemoveLessons(kMorningClass, 1, 3, 1, false);
    RemoveLessons(kSmallClass, 1, 3, 1, false);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 3).occupant}, 0);
    EXPECT_EQ(EntityId{RoomCell(kRoomC, 1, 3).occupant}, 0);
    // Both keep the reservation; removing a reservation with the whole group clears both marks.
    EXPECT_EQ(Slot(kSmallClass, 1, 3).combinedNumber, 5);
    // Removing with the whole-group flag from 5 а's empty reservation clears the mark in 10 а as
    // well.
    RemoveLessons(kSmallClass, 1, 3, 1, true);
    EXPECT_EQ(Slot(kMorningClass, 1, 3).flags, 0);
    EXPECT_EQ(Slot(kSmallClass, 1, 3).flags, 0);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementPutRemove, ReleaseTeacherCellKeepsACellAnotherMemberStillNeeds) {
    const LessonSlot content = Combined(Lesson(kSport, kTeacherC), 4);
    Put(kMorningClass, 0, 1, 1, content);
    Put(kSmallClass, 0, 1, 1, content);
    // The group number matches a lesson that both classes still hold, so the cell stays occupied.
    ReleaseTeacherCell(kTeacherC, 0, 1, 4);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 0, 1).occupant}, 4);
    ReleaseTeacherCell(kTeacherC, 0, 1, 3); // another group number: cleared
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 0, 1).occupant}, 0);
    Put(kMorningClass, 0, 2, 1, Lesson(kMaths, kTeacherA));
    // For a lesson that is not combined, group number 0 is passed and the cell is cleared.
    ReleaseTeacherCell(kTeacherA, 0, 2, 0);
    EXPECT_EQ(+TeacherCell(kTeacherA, 0, 2).occupant, 0);
}

} // namespace
} // namespace horalis::testing
