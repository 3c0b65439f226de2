// The class editor's drag and drop and selection, with real mouse events on the cells: moves,
// the lesson moved out of the way, combined lessons, every refusal with its lines.
#include "EditorFixture.h"

#include "timetable/RoomRules.h"

#include <QPushButton>

namespace horalis::uitest {
namespace {

// Drives drag and drop and selection in the class timetable editor with real mouse events on grid
// cells, as Drag, Click, Press and Release deliver them. SetUp picks the first class of shift 0
// and two plain subjects; each test places lessons with Put, records StoreBytes before a drag that
// must fail, opens the final timetable and drags. An accepted drop moves the lesson and selects
// its new cell; a refused one shows kGeneralRefusal, sometimes followed by a reason, and leaves
// every stored byte unchanged. Combined lessons move in all member classes or in none.
const QStringList kGeneralRefusal{QStringLiteral("Избраният час не може да бъде"),
                                  QStringLiteral("преместен на посоченото място.")};

class EditorDragTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        classId = FirstClassOfShift(0);
        maths = PlainSubject(classId, 0);
        other = PlainSubject(classId, 1);
        ASSERT_NE(maths, 0);
        ASSERT_NE(other, 0);
    }
    EntityId classId = 0;
    EntityId maths = 0;
    EntityId other = 0;
};

TEST_F(EditorDragTest, DragMovesALessonWithTheDragCursor) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Open(FinalTimetable, classId);
    ASSERT_EQ(editor->CurrentClass(), classId);
    EXPECT_FALSE(editor->BtnSave->isEnabled());

    Drag(0, 1, 2, 3);
    // The drag shows the move cursor while it runs, and the viewport returns to the arrow
    // afterwards.
    EXPECT_EQ(dragCursor, Qt::DragMoveCursor);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor) << "the cursor comes back";
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(IsOccupied(Slot(classId, 0, 1)));
    EXPECT_EQ(Slot(classId, 2, 3).subject[0], maths);
    // Selection follows the lesson to its new cell.
    EXPECT_FALSE(editor->Selected(0, 1));
    EXPECT_TRUE(editor->Selected(2, 3));
    EXPECT_TRUE(editor->Changed());
    EXPECT_TRUE(editor->BtnSave->isEnabled());
    EXPECT_EQ(editor->Grid->Cell(TFEditTimeTable::ColOfDay(2), TFEditTimeTable::RowOfPeriod(3)),
              SubjectName(maths));
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorDragTest, DropOnALessonMovesItToTheFirstFreePlace) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Put(classId, 1, 1, LessonOf(classId, other));
    Open(FinalTimetable, classId);
    Drag(0, 1, 1, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Slot(classId, 1, 1).subject[0], maths);
    // Period 1 is tried on every day first; day 0 still held the dragged lesson.
    EXPECT_EQ(Slot(classId, 2, 1).subject[0], other);
    EXPECT_FALSE(IsOccupied(Slot(classId, 0, 1)));
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorDragTest, DropIsRefusedWhenTheOccupantHasNowhereToGo) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Put(classId, 1, 1, LessonOf(classId, other));
    // Blocks every free slot of the class so the lesson at (1,1) has nowhere to move when it is
    // pushed out.
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            if (!IsOccupied(Slot(classId, day, period)))
                Class(classId).slots[day][period].flags |= SlotBlocked;
        }
    }
    const std::string before = StoreBytes();
    Open(FinalTimetable, classId);
    Drag(0, 1, 1, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines, kGeneralRefusal);
    EXPECT_TRUE(StoreBytes() == before);
    EXPECT_FALSE(editor->Changed());
    // After the refusal the current cell returns to the drag's source, day 0 period 1.
    EXPECT_EQ(editor->Grid->Col(), TFEditTimeTable::ColOfDay(0)) << "the current cell goes back";
    EXPECT_EQ(editor->Grid->Row(), TFEditTimeTable::RowOfPeriod(1));
}

TEST_F(EditorDragTest, DropOnABlockedPeriodIsRefused) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Class(classId).slots[3][2].flags |= SlotBlocked;
    const std::string before = StoreBytes();
    Open(FinalTimetable, classId);
    Drag(0, 1, 3, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, kGeneralRefusal);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(EditorDragTest, BusyTeacherRefusalNamesTheReason) {
    // A teacher who teaches one subject in two classes; that teacher's lesson in the second class
    // at (2,3) makes the target busy.
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared.has_value());
    Put(shared->first, 0, 1, LessonOf(shared->first, shared->subject));
    Put(shared->second, 2, 3, LessonOf(shared->second, shared->subject));
    const std::string before = StoreBytes();
    Open(FinalTimetable, shared->first);
    Drag(0, 1, 2, 3);
    ASSERT_EQ(messages.size(), 1u);
    const QStringList expected =
        kGeneralRefusal + QStringList{QStringLiteral("Един или повече учители са заети"),
                                      QStringLiteral("в други паралелки.")};
    EXPECT_EQ(messages[0].lines, expected);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(EditorDragTest, BusyHomeRoomRefusalNamesTheReason) {
    const EntityId home = ClassHomeRoom(classId);
    ASSERT_NE(home, 0);
    LessonSlot lesson = LessonOf(classId, maths);
    lesson.room[0] = home;
    lesson.roomKind[0] = RoomKindClassRoom;
    Put(classId, 0, 1, lesson);
    // Another class holds the home room at the target.
    const EntityId neighbour = FirstClassOfShift(0, 1);
    // The neighbour's lesson needs a teacher other than this lesson's, so the only clash left at
    // the target is the home room.
    LessonSlot visit = LessonOf(neighbour, PlainSubject(neighbour, 2));
    ASSERT_NE(visit.teacher[0], lesson.teacher[0]);
    visit.room[0] = home;
    visit.roomKind[0] = RoomKindSpecialised;
    Put(neighbour, 2, 3, visit);
    const std::string before = StoreBytes();
    Open(FinalTimetable, classId);
    Drag(0, 1, 2, 3);
    ASSERT_EQ(messages.size(), 1u);
    const QStringList expected =
        kGeneralRefusal + QStringList{QStringLiteral("Няма свободен кабинет.")};
    EXPECT_EQ(messages[0].lines, expected);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(EditorDragTest, CombinedLessonMovesInEveryMemberOrIsRefused) {
    int combined = 0;
    // Takes the first combined group in the plan rows, then collects its classes and subject.
    for (const ClassHoursRecord& row : Data().classHours) {
        if (row.combinedNumber != 0) {
            combined = row.combinedNumber;
            break;
        }
    }
    ASSERT_NE(combined, 0);
    std::vector<EntityId> members;
    EntityId subject = 0;
    for (const ClassHoursRecord& row : Data().classHours) {
        if (row.combinedNumber != combined) continue;
        if (members.empty() || members.back() != row.classId) members.push_back(row.classId);
        subject = row.subject;
    }
    ASSERT_GE(members.size(), 2u);
    for (EntityId member : members) Put(member, 0, 2, LessonOf(member, subject));
    ASSERT_FALSE(CheckTimetableConsistency());
    Open(FinalTimetable, members[0]);
    // The drag coordinates assume the first member is a morning class.
    ASSERT_EQ(Data().classes[FindClass(members[0])].shift, 0);
    Drag(0, 2, 3, 4);
    EXPECT_TRUE(messages.empty());
    for (EntityId member : members) {
        EXPECT_FALSE(IsOccupied(Slot(member, 0, 2)));
        EXPECT_EQ(Slot(member, 3, 4).subject[0], subject);
        EXPECT_EQ(CombinedNumberOf(Slot(member, 3, 4)), combined);
    }
    EXPECT_FALSE(CheckTimetableConsistency());

    // Another member is busy at the next target: refused everywhere.
    Put(members[1], 4, 4, LessonOf(members[1], PlainSubject(members[1])));
    const std::string before = StoreBytes();
    Drag(3, 4, 4, 4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, kGeneralRefusal);
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(EditorDragTest, ShiftSelectsARectangleAndCtrlTogglesWithoutDragging) {
    Put(classId, 1, 2, LessonOf(classId, maths));
    Open(FinalTimetable, classId);
    Click(0, 1);
    // Shift from (0,1) to (2,3) selects days 0 to 2 and periods 1 to 3, 3 × 3 = 9 cells, and
    // nothing outside them.
    Click(2, 3, Qt::ShiftModifier);
    int selected = 0;
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) selected += editor->Selected(day, period);
    }
    EXPECT_EQ(selected, 9);
    for (int day = 0; day <= 2; ++day) {
        for (int period = 1; period <= 3; ++period) EXPECT_TRUE(editor->Selected(day, period));
    }
    // Ctrl on a selected cell takes it out of the selection and keeps the rest.
    Click(1, 2, Qt::ControlModifier);
    EXPECT_FALSE(editor->Selected(1, 2));
    EXPECT_TRUE(editor->Selected(0, 1)) << "Ctrl keeps the rest";

    // Ctrl on the lesson and a release elsewhere: no drag.
    Press(1, 2, Qt::ControlModifier);
    EXPECT_TRUE(editor->Selected(1, 2));
    QTest::mouseMove(Viewport(), Centre(4, 5));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    Release(4, 5, Qt::ControlModifier);
    EXPECT_EQ(Slot(classId, 1, 2).subject[0], maths);
    EXPECT_FALSE(IsOccupied(Slot(classId, 4, 5)));

    // A plain click starts afresh.
    Click(4, 5);
    EXPECT_FALSE(editor->Selected(0, 1));
    EXPECT_TRUE(editor->Selected(4, 5));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(editor->Changed());
}

TEST_F(EditorDragTest, DraggingAnEmptyCellMovesNothing) {
    Put(classId, 2, 3, LessonOf(classId, maths));
    const std::string before = StoreBytes();
    Open(FinalTimetable, classId);
    // Dragging from the empty (0,1) onto the lesson at (2,3) leaves the store unchanged and raises
    // no message.
    Drag(0, 1, 2, 3);
    EXPECT_TRUE(StoreBytes() == before);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace horalis::uitest
