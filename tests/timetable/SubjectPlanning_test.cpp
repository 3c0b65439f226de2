// Building a subject's lesson from the class hours, planning a subject in several classes all
// or nothing, and deleting a subject's lessons.
#include "PlacementFixture.h"

#include "tests/support/StoreBytes.h"

#include "data/SchoolData.h"
#include "timetable/EditHistory.h"
#include "timetable/SubjectLesson.h"
#include "timetable/SubjectPlanning.h"

#include <cstring>

namespace horalis::testing {
namespace {

ClassHoursRecord Row(EntityId classId, uint8_t block, EntityId subject,
                     std::initializer_list<EntityId> teachers, uint8_t roomKind = 0,
                     uint8_t combined = 0) {
    ClassHoursRecord row{};
    row.classId = classId;
    row.block = block;
    row.subject = subject;
    row.term1Hours = 2;
    row.term2Hours = 2;
    row.roomKind = roomKind;
    row.combinedNumber = combined;
    int group = 0;
    for (EntityId teacher : teachers) row.teachers[group++] = teacher;
    return row;
}

class SubjectPlanningTest : public PlacementTest {
public:
    void AddRows(std::initializer_list<ClassHoursRecord> rows) {
        for (const ClassHoursRecord& row : rows) Data().classHours.Append(row);
    }
    std::string StoreBytes() {
        return testing::TimetableStoreBytes();
    }
};

TEST_F(SubjectPlanningTest, BuildSubjectLessonFollowsTheBlockAndItsTeachers) {
    AddRows({Row(kMorningClass, 1, kMaths, {kTeacherA}),
             Row(kMorningClass, 2, kMusic, {kTeacherB, kTeacherC}, RoomKindSpecialised),
             Row(kMorningClass, 2, kArt, {kTeacherA}, RoomKindClassRoom, 7),
             Row(kMorningClass, 3, kSport, {})});
    const auto rows = ClassHoursRows(kMorningClass);
    ASSERT_EQ(rows.size(), 4u);

    LessonSlot content{};
    EXPECT_EQ(BuildSubjectLesson(rows, kMaths, content), 1);
    EXPECT_TRUE(SameSlot(content, Lesson(kMaths, kTeacherA)));

    // The second subject of a block gives the whole block: both music groups, then art.
    EXPECT_EQ(BuildSubjectLesson(rows, kArt, content), 3);
    LessonSlot expected = TwoGroupLesson(kMusic, kTeacherB, 0, RoomKindSpecialised, kMusic,
                                         kTeacherC, 0, RoomKindSpecialised);
    expected.subject[2] = kArt;
    expected.teacher[2] = kTeacherA;
    expected.roomKind[2] = RoomKindClassRoom;
    expected = Combined(expected, 7);
    EXPECT_TRUE(SameSlot(content, expected));

    // A row without teachers still gives its subject.
    EXPECT_EQ(BuildSubjectLesson(rows, kSport, content), 1);
    EXPECT_TRUE(SameSlot(content, Lesson(kSport)));

    EXPECT_EQ(BuildSubjectLesson(rows, kHistory, content), 0);
    EXPECT_TRUE(SameSlot(content, LessonSlot{}));
}

TEST_F(SubjectPlanningTest, BuildSubjectLessonStopsAtSixParts) {
    AddRows({Row(kMorningClass, 1, kMusic, {kTeacherA, kTeacherB, kTeacherC, kTeacherA}),
             Row(kMorningClass, 1, kArt, {kTeacherB, kTeacherC, kTeacherA})});
    LessonSlot content{};
    EXPECT_EQ(BuildSubjectLesson(ClassHoursRows(kMorningClass), kMusic, content), 6);
    EXPECT_EQ(content.subject[5], kArt);
    EXPECT_EQ(content.teacher[5], kTeacherC);
}

TEST_F(SubjectPlanningTest, SharedTeacherInTwoClassesIsRefusedAndNothingChanges) {
    AddRows({Row(kMorningClass, 1, kMaths, {kTeacherA}), Row(kSmallClass, 1, kMaths, {kTeacherA})});
    Put(kMorningClass, 2, 3, 1, Lesson(kHistory, kTeacherB));
    const std::string before = StoreBytes();

    const PlanResult result =
        PlanSubjectLessons({kMorningClass, kSmallClass}, kMaths, {{0, 1}, {2, 3}}, false);
    EXPECT_EQ(result.outcome, PlanOutcome::TeacherBusy);
    EXPECT_EQ(result.teacher, kTeacherA);
    EXPECT_EQ(result.classId, kSmallClass);
    EXPECT_EQ(StoreBytes(), before) << "a refused planning leaves no lesson behind";
    EXPECT_STORE_CONSISTENT();
}

TEST_F(SubjectPlanningTest, PlansEveryClassAndReplacesWhatStoodThere) {
    AddRows({Row(kMorningClass, 1, kMaths, {kTeacherA}), Row(kSmallClass, 1, kMaths, {kTeacherB})});
    Put(kMorningClass, 0, 1, 1, Lesson(kHistory, kTeacherC));
    const PlanResult result =
        PlanSubjectLessons({kMorningClass, kSmallClass}, kMaths, {{0, 1}, {1, 2}}, false);
    EXPECT_EQ(result.outcome, PlanOutcome::Planned);
    EXPECT_TRUE(SameSlot(Slot(kMorningClass, 0, 1), Lesson(kMaths, kTeacherA)));
    EXPECT_TRUE(SameSlot(Slot(kMorningClass, 1, 2), Lesson(kMaths, kTeacherA)));
    EXPECT_TRUE(SameSlot(Slot(kSmallClass, 0, 1), Lesson(kMaths, kTeacherB)));
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 0, 1).occupant}, 0) << "the replaced lesson freed its teacher";
    EXPECT_STORE_CONSISTENT();
}

TEST_F(SubjectPlanningTest, CellsBeyondTheSchoolDaysAreNotPlanned) {
    AddRows({Row(kMorningClass, 1, kMaths, {kTeacherA})});
    Settings().DaysPerWeek = 4;
    EXPECT_EQ(PlanSubjectLessons({kMorningClass}, kMaths, {{4, 1}, {3, 1}}, false).outcome,
              PlanOutcome::Planned);
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 4, 1)));
    EXPECT_TRUE(IsOccupied(Slot(kMorningClass, 3, 1)));
}

TEST_F(SubjectPlanningTest, RoomsAreReservedAsThePlanningGoesAndAFailureRollsBack) {
    // One specialised room for music; two classes with different teachers want it at once.
    LinkSubjects(kRoomB, {kMusic});
    LinkSubjects(kRoomC, {kArt});
    LinkSubjects(kRoomA, {kArt});
    AddRows({Row(kMorningClass, 1, kMusic, {kTeacherA}, RoomKindSpecialised),
             Row(kSmallClass, 1, kMusic, {kTeacherB}, RoomKindSpecialised)});
    const std::string before = StoreBytes();
    const PlanResult result =
        PlanSubjectLessons({kMorningClass, kSmallClass}, kMusic, {{0, 2}}, true);
    EXPECT_EQ(result.outcome, PlanOutcome::NoRoom);
    EXPECT_EQ(StoreBytes(), before) << "the first class's lesson was taken back";

    // On different cells both get the room.
    EXPECT_EQ(PlanSubjectLessons({kMorningClass}, kMusic, {{0, 2}}, true).outcome,
              PlanOutcome::Planned);
    EXPECT_EQ(PlanSubjectLessons({kSmallClass}, kMusic, {{0, 3}}, true).outcome,
              PlanOutcome::Planned);
    EXPECT_EQ(Slot(kMorningClass, 0, 2).room[0], kRoomB);
    EXPECT_EQ(Slot(kSmallClass, 0, 3).room[0], kRoomB);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(SubjectPlanningTest, CombinedGroupSharesItsTeacherAndRoom) {
    LinkSubjects(kRoomB, {kSport});
    LinkSubjects(kRoomA, {kMaths});
    LinkSubjects(kRoomC, {kMaths});
    AddRows({Row(kMorningClass, 1, kSport, {kTeacherC}, RoomKindSpecialised, 4),
             Row(kSmallClass, 1, kSport, {kTeacherC}, RoomKindSpecialised, 4)});
    EXPECT_EQ(PlanSubjectLessons({kMorningClass, kSmallClass}, kSport, {{1, 4}}, true).outcome,
              PlanOutcome::Planned);
    EXPECT_EQ(Slot(kMorningClass, 1, 4).room[0], kRoomB);
    EXPECT_EQ(Slot(kSmallClass, 1, 4).room[0], kRoomB);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 4).occupant}, 4);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(SubjectPlanningTest, DeleteRemovesTheSubjectInAnyPart) {
    AddRows({Row(kMorningClass, 1, kMaths, {kTeacherA})});
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kMorningClass, 2, 5, 1, TwoGroupLesson(kMusic, kTeacherB, 0, 0, kMaths, kTeacherA, 0, 0));
    Put(kMorningClass, 3, 1, 1, Lesson(kHistory, kTeacherC));
    Put(kSmallClass, 0, 1, 1, Lesson(kMaths, kTeacherB));
    EXPECT_EQ(DeleteSubjectLessons({kMorningClass}, kMaths), 2);
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 2, 5)));
    EXPECT_TRUE(IsOccupied(Slot(kMorningClass, 3, 1)));
    EXPECT_TRUE(IsOccupied(Slot(kSmallClass, 0, 1))) << "an unticked class keeps its lesson";
    EXPECT_STORE_CONSISTENT();
}

TEST_F(SubjectPlanningTest, HistoryUndoesAndRedoesExactBytes) {
    EditHistory history;
    const std::string opened = StoreBytes();
    EXPECT_TRUE(history.AtSavedState());

    history.Begin();
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    EXPECT_TRUE(history.Commit());
    const std::string afterPut = StoreBytes();

    history.Begin();
    RemoveLessons(kMorningClass, 0, 1, 1, true);
    Put(kSmallClass, 0, 1, 1, Lesson(kHistory, kTeacherA));
    EXPECT_TRUE(history.Commit());
    const std::string afterMove = StoreBytes();

    history.Begin();
    EXPECT_FALSE(history.Commit()) << "a step that changed nothing is dropped";
    EXPECT_EQ(history.StepCount(), 2);
    EXPECT_FALSE(history.AtSavedState());

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(StoreBytes(), afterPut);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(StoreBytes(), opened);
    EXPECT_TRUE(history.AtSavedState()) << "back at the opened state, nothing to save";
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(StoreBytes(), afterMove);
    EXPECT_FALSE(history.Redo());
    EXPECT_STORE_CONSISTENT();

    // A new step after an undo drops the redo steps; the saved state can then not come back.
    history.MarkSaved();
    ASSERT_TRUE(history.Undo());
    history.Begin();
    Put(kMorningClass, 4, 4, 1, Lesson(kArt));
    EXPECT_TRUE(history.Commit());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.AtSavedState());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.AtSavedState());
}

} // namespace
} // namespace horalis::testing
