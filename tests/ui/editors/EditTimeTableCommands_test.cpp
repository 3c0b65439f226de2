// The class editor's buttons and window: block, fix, delete, add through the hour editor, save
// and the close question, undo and redo, the days and periods it shows.
#include "EditorFixture.h"

#include "output/TimetableCellText.h"
#include "platform/FaultSeam.h"
#include "tests/support/demo/DemoArrangement.h"
#include "timetable/RoomRules.h"
#include "ui/base/Text1251.h"
#include "ui/editors/TFEditHour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace horalis::uitest {
namespace {

// Drives the class timetable editor through its buttons, keys and window against a store the
// fixture fills with Put and reads back with Slot and StoreBytes. SetUp picks the first class of
// shift 0 and two of its plain subjects; each test places lessons, opens the editor on the start
// or final timetable, acts through Click, Drag and the tool buttons, and then checks the store,
// the grids, the undo history and the recorded messages. CheckTimetableConsistency is expected to
// return false after every accepted change, as these tests use it for a consistent store. TearDown
// turns off injected file faults so a fault armed in one test cannot reach the next.
const QStringList kCloseQuestion{QStringLiteral("Направени са промени в разписанието."),
                                 QStringLiteral("Искате ли да ги запишете?")};

class EditorCommandTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        classId = FirstClassOfShift(0);
        maths = PlainSubject(classId, 0);
        other = PlainSubject(classId, 1);
        ASSERT_NE(maths, 0);
    }
    void TearDown() override {
        // Turns the injected file fault off before the base teardown, whether or not the test
        // armed one.
        InjectFileFault(FileFault::Off, 0);
        EditorTest::TearDown();
    }
    // Writes the current final timetable to its file so later reloads and saves start from a known
    // state.
    void SaveFinal() { ASSERT_TRUE(SaveTimetable(FinalTimetable)); }
    EntityId classId = 0;
    EntityId maths = 0;
    EntityId other = 0;
};

TEST_F(EditorCommandTest, BlockTouchesOnlyEmptyCellsAndFixOnlyLessons) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Open(FinalTimetable, classId);

    // Only a lesson selected: blocking does nothing.
    Click(0, 1);
    editor->SpBtnBlock->click();
    EXPECT_EQ(Slot(classId, 0, 1).flags & SlotBlocked, 0);
    EXPECT_FALSE(editor->Changed());
    // Only an empty cell selected: fixing does nothing.
    Click(1, 1);
    editor->SpBtnFix->click();
    EXPECT_EQ(Slot(classId, 1, 1).flags & SlotFixed, 0);
    EXPECT_FALSE(editor->Changed());

    // Both selected: each button takes its own cells.
    Click(0, 1, Qt::ControlModifier);
    editor->SpBtnBlock->click();
    EXPECT_TRUE(Slot(classId, 1, 1).flags & SlotBlocked);
    EXPECT_EQ(Slot(classId, 0, 1).flags & SlotBlocked, 0);
    editor->SpBtnFix->click();
    EXPECT_TRUE(Slot(classId, 0, 1).flags & SlotFixed);
    EXPECT_EQ(Slot(classId, 1, 1).flags & SlotFixed, 0);
    // Fixing the class cell also marks the teacher's own view of that period, so the two views
    // stay in step.
    EXPECT_TRUE(FindTeacherTimetable(Slot(classId, 0, 1).teacher[0])->cells[0][1].flags &
                CellFixed);
    // Block and fix each count as one history step.
    EXPECT_EQ(editor->History().StepCount(), 2);
    // Toggled back.
    editor->SpBtnBlock->click();
    editor->SpBtnFix->click();
    EXPECT_EQ(Slot(classId, 1, 1).flags & SlotBlocked, 0);
    EXPECT_EQ(Slot(classId, 0, 1).flags & SlotFixed, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorCommandTest, TheStartTimetableHasNoFixButton) {
    // The start timetable hides and disables the fix button; the final timetable shows it with its
    // own window title.
    Open(StartTimetable, classId);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral(" Начално ръчно планиране"));
    EXPECT_FALSE(editor->SpBtnFix->isVisible());
    EXPECT_FALSE(editor->SpBtnFix->isEnabled());
    // The first editor is destroyed before the second opens on the same class.
    editor.reset();
    Open(FinalTimetable, classId);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral(" Редактиране на разписанието"));
    EXPECT_TRUE(editor->SpBtnFix->isVisible());
}

TEST_F(EditorCommandTest, AnAfternoonClassOpensScrolledToItsPeriods) {
    const EntityId afternoon = FirstClassOfShift(1);
    ASSERT_NE(afternoon, 0);
    Open(FinalTimetable, afternoon);
    // An afternoon class opens scrolled as far down as the grid goes, below period 1's row.
    EXPECT_EQ(editor->Grid->TopRow(), editor->Grid->MaxTopRow());
    EXPECT_GT(editor->Grid->TopRow(), TFEditTimeTable::RowOfPeriod(1));
    EXPECT_FALSE(editor->Grid->CellRect(1, TFEditTimeTable::RowOfPeriod(15)).isEmpty());
    const int start = Settings().AfternoonFirstPeriod;
    // Period labels of an afternoon class count from AfternoonFirstPeriod: that period shows 1,
    // the one before it 0, and period 1 shows no label at all.
    EXPECT_EQ(editor->Grid->Cell(0, TFEditTimeTable::RowOfPeriod(start - 1)), QStringLiteral("0"));
    EXPECT_EQ(editor->Grid->Cell(0, TFEditTimeTable::RowOfPeriod(start)), QStringLiteral("1"));
    EXPECT_EQ(editor->Grid->Cell(0, TFEditTimeTable::RowOfPeriod(1)), QString());
    EXPECT_TRUE(editor->LblClass->text().endsWith(QStringLiteral(", следобед")));

    // A morning class without zero-period lessons starts at period 1.
    editor->SelectClass(classId);
    EXPECT_EQ(editor->Grid->TopRow(), TFEditTimeTable::RowOfPeriod(1));
    EXPECT_EQ(editor->Grid->Cell(0, TFEditTimeTable::RowOfPeriod(3)), QStringLiteral("3"));
    EXPECT_TRUE(editor->LblClass->text().endsWith(QStringLiteral(", сутрин")));
}

TEST_F(EditorCommandTest, TheSchoolsDaysAreShown) {
    struct Case {
        int days;
        const char* lastDay;
    };
    // For each week length the grid has one column per day plus the label column, e.g. 6 days give
    // 7 columns, and the header of the last day column names that day.
    for (const Case c : {Case{4, "Четвъртък"}, Case{5, "Петък"}, Case{6, "Събота"}}) {
        Settings().DaysPerWeek = static_cast<uint8_t>(c.days);
        Open(FinalTimetable, classId);
        EXPECT_EQ(editor->ShownDays(), c.days);
        EXPECT_EQ(editor->Grid->ColCount(), c.days + 1);
        EXPECT_EQ(editor->Grid->Cell(c.days, 0), QString::fromUtf8(c.lastDay));
        EXPECT_EQ(editor->Grid1->ColCount(), c.days + 1);
        EXPECT_FALSE(editor->LblC[static_cast<size_t>(c.days - 1)]->isHidden());
        // With kMaxDays days there is no label past the last day to check.
        if (c.days < kMaxDays) {
            EXPECT_TRUE(editor->LblC[static_cast<size_t>(c.days)]->isHidden());
        }
        // Closes the editor so the next case opens one with the new DaysPerWeek.
        editor.reset();
    }
    // A Saturday lesson of a six-day school can be seen and moved.
    Settings().DaysPerWeek = 6;
    Put(classId, 5, 2, LessonOf(classId, maths));
    Open(FinalTimetable, classId);
    EXPECT_EQ(editor->Grid->Cell(TFEditTimeTable::ColOfDay(5), TFEditTimeTable::RowOfPeriod(2)),
              SubjectName(maths));
    // Moving the Saturday lesson within day 5 shows the sixth day takes part in drags as well as
    // display.
    Drag(5, 2, 5, 4);
    EXPECT_EQ(Slot(classId, 5, 4).subject[0], maths);
}

TEST_F(EditorCommandTest, DayLabelsSayWhichDaysFailTheDailyRules) {
    // A window between two lessons fails the hours rule on Tuesday.
    Put(classId, 1, 1, LessonOf(classId, maths));
    Put(classId, 1, 3, LessonOf(classId, other));
    Open(FinalTimetable, classId);
    EXPECT_EQ(editor->LblC[1]->text(), QStringLiteral("Не"));
    EXPECT_EQ(editor->LblC[0]->text(), QString());
    // Moving period 3 to period 2 closes the gap, and Tuesday's label clears.
    Drag(1, 3, 1, 2);
    EXPECT_EQ(editor->LblC[1]->text(), QString());
}

TEST_F(EditorCommandTest, DisplayModesAddTeacherAndRoomLines) {
    // The lesson is given the class's home room so the room line has something to show.
    LessonSlot lesson = LessonOf(classId, maths);
    lesson.room[0] = ClassHomeRoom(classId);
    lesson.roomKind[0] = RoomKindClassRoom;
    Put(classId, 0, 1, lesson);
    Open(FinalTimetable, classId);
    // Cell texts use '|' between lines; each added line also makes the row taller.
    const int cellRow = TFEditTimeTable::RowOfPeriod(1);
    const int height0 = editor->Grid->RowHeight(cellRow);
    EXPECT_EQ(editor->Grid->Cell(1, cellRow).count(QLatin1Char('|')), 0);
    editor->CheckTeachers->click();
    // Mode reads as bits: teachers add 1, rooms add 2, so both give 3 and rooms alone 2.
    EXPECT_EQ(editor->Mode(), 1);
    EXPECT_EQ(editor->Grid->Cell(1, cellRow).count(QLatin1Char('|')), 1);
    EXPECT_GT(editor->Grid->RowHeight(cellRow), height0);
    editor->CheckRooms->click();
    EXPECT_EQ(editor->Mode(), 3);
    const QStringList lines = editor->Grid->Cell(1, cellRow).split(QLatin1Char('|'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], SubjectName(maths));
    EXPECT_EQ(lines[2], FromCp1251(RoomText(lesson.room[0])));
    editor->CheckTeachers->click();
    EXPECT_EQ(editor->Mode(), 2);
    // The teacher and room weeks follow the current cell.
    Click(0, 1);
    EXPECT_EQ(editor->LblTeacher->text(), TeacherName(lesson.teacher[0]));
    EXPECT_EQ(editor->LblRoom->text(), RoomListText(lesson.room[0]));
    EXPECT_EQ(editor->Grid1->Cell(1, TFEditTimeTable::RowOfPeriod(1)), ClassSymbol(classId));
    EXPECT_EQ(editor->Grid2->Cell(1, TFEditTimeTable::RowOfPeriod(1)), ClassSymbol(classId));
}

TEST_F(EditorCommandTest, EditWithoutSelectionAsksForOne) {
    Open(FinalTimetable, classId);
    // With nothing selected the edit button shows one notice and opens no hour editor.
    editor->SpBtnEdit->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, QStringList{QStringLiteral("Моля, маркирайте поне един час.")});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(EditorCommandTest, HourEditorPutsTheLessonIntoEverySelectedCell) {
    Open(FinalTimetable, classId);
    // Stands in for the hour editor: picks maths in the first subject box and presses OK,
    // returning the dialog's result.
    dialogs.answer = [&](QDialog& dialog) {
        auto& hour = static_cast<TFEditHour&>(dialog);
        SelectId(hour.CmbSubjects[0], maths);
        hour.BtnOk->click();
        return hour.result();
    };
    Click(0, 1);
    // Shift extends the selection to the rectangle from (0,1) to (2,2): days 0 to 2 and periods 1
    // to 2.
    Click(2, 2, Qt::ShiftModifier);
    editor->SpBtnEdit->click();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FEditHour")});
    // Nine cells but fewer plan hours: the question was answered OK.
    ASSERT_EQ(messages.size(), 1u);
    // The one message is a question, answered by the fixture's default, after which every cell of
    // the rectangle gets maths.
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    for (int day = 0; day <= 2; ++day) {
        for (int period = 1; period <= 2; ++period)
            EXPECT_EQ(Slot(classId, day, period).subject[0], maths);
    }
    // Filling several cells from one hour-editor run is one history step.
    EXPECT_EQ(editor->History().StepCount(), 1);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorCommandTest, HourEditorRoomRefusalUsesThePlanningLines) {
    const EntityId home = ClassHomeRoom(classId);
    ASSERT_NE(home, 0);
    const EntityId neighbour = FirstClassOfShift(0, 1);
    // A neighbouring class takes this class's home room at day 0, period 1 as a specialised room.
    LessonSlot visit = LessonOf(neighbour, PlainSubject(neighbour, 2));
    visit.room[0] = home;
    visit.roomKind[0] = RoomKindSpecialised;
    Put(neighbour, 0, 1, visit);
    const std::string before = StoreBytes();
    Open(FinalTimetable, classId);
    dialogs.answer = [&](QDialog& dialog) {
        auto& hour = static_cast<TFEditHour&>(dialog);
        SelectId(hour.CmbSubjects[0], maths);
        SelectId(hour.CmbRooms[0], home);
        hour.BtnOk->click();
        return hour.result();
    };
    // The hour editor's own row gives the room kind; make it the home room.
    for (ClassHoursRecord& row : Data().classHours) {
        if (row.classId == classId && row.subject == maths) row.roomKind = RoomKindClassRoom;
    }
    Click(0, 1);
    editor->SpBtnEdit->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().lines,
              (QStringList{QStringLiteral("Часовете не могат да бъдат планирани."),
                           QStringLiteral("Няма свободен кабинет.")}));
    // The refused edit leaves every stored byte as it was.
    EXPECT_TRUE(StoreBytes() == before);
}

TEST_F(EditorCommandTest, DeleteRemovesACombinedLessonFromEveryClass) {
    int combined = 0;
    EntityId subject = 0;
    std::vector<EntityId> members;
    for (const ClassHoursRecord& row : Data().classHours) {
        // Keeps rows of the first combined group found and skips all others; consecutive rows of
        // the same class add that class once.
        if (row.combinedNumber == 0 || (combined != 0 && row.combinedNumber != combined)) continue;
        combined = row.combinedNumber;
        subject = row.subject;
        if (members.empty() || members.back() != row.classId) members.push_back(row.classId);
    }
    for (EntityId member : members) Put(member, 3, 3, LessonOf(member, subject));
    Open(FinalTimetable, members[0]);
    // With no cell selected delete changes nothing.
    editor->SpBtnDelete->click();
    EXPECT_FALSE(editor->Changed()) << "nothing selected, nothing deleted";
    Click(3, 3);
    editor->SpBtnDelete->click();
    // Deleting the cell in the first member's view clears the same period in every member class.
    for (EntityId member : members) EXPECT_FALSE(IsOccupied(Slot(member, 3, 3)));
    EXPECT_TRUE(editor->Changed());
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorCommandTest, UndoAndRedoAcrossDragDeleteAndFixRestoreExactBytes) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Put(classId, 1, 1, LessonOf(classId, other));
    Put(classId, 2, 4, LessonOf(classId, other));
    SaveFinal();
    const std::string opened = StoreBytes();
    Open(FinalTimetable, classId);
    EXPECT_FALSE(editor->SpBtnUndo->isEnabled());
    EXPECT_FALSE(editor->SpBtnUndo->toolTip().isEmpty());
    EXPECT_FALSE(editor->SpBtnRedo->toolTip().isEmpty());

    // The lesson at (1,1) is moved elsewhere so maths can land there; this drag is history step
    // one, the delete step two and the fix step three.
    Drag(0, 1, 1, 1); // the occupant moves out of the way
    const std::string afterDrag = StoreBytes();
    Click(2, 4);
    editor->SpBtnDelete->click();
    const std::string afterDelete = StoreBytes();
    Click(1, 1);
    editor->SpBtnFix->click();
    const std::string afterFix = StoreBytes();
    EXPECT_EQ(editor->History().StepCount(), 3);
    EXPECT_TRUE(editor->SpBtnUndo->isEnabled());

    // Ctrl+Z undoes the fix, the undo button the delete, and Ctrl+Z again the drag, so each
    // state's bytes come back in reverse order.
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StoreBytes() == afterDelete);
    editor->SpBtnUndo->click();
    EXPECT_TRUE(StoreBytes() == afterDrag);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StoreBytes() == opened);
    // Undoing every step returns to the opened bytes, so the editor counts itself unchanged and
    // save is disabled.
    EXPECT_FALSE(editor->Changed()) << "back at the opened state: nothing to save";
    EXPECT_FALSE(editor->BtnSave->isEnabled());
    EXPECT_EQ(editor->Grid->Cell(TFEditTimeTable::ColOfDay(0), TFEditTimeTable::RowOfPeriod(1)),
              SubjectName(maths));

    // Redo runs forward: Ctrl+Y to the drag, the button to the delete, Ctrl+Y to the fix, after
    // which nothing is left to redo.
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StoreBytes() == afterDrag);
    editor->SpBtnRedo->click();
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StoreBytes() == afterFix);
    EXPECT_FALSE(editor->SpBtnRedo->isEnabled());
    EXPECT_TRUE(editor->Changed());
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(EditorCommandTest, SaveWritesTheEditAndAFailedSaveKeepsItUnsaved) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    SaveFinal();
    Open(FinalTimetable, classId);
    Drag(0, 1, 3, 5);

    // Makes the next file write fail with ENOSPC, so the save fails and the edit stays unsaved.
    InjectFileFault(FileFault::Next, ENOSPC);
    editor->BtnSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Разписанието не е записано."));
    // the file and the system's reason, as every failed write is told
    EXPECT_EQ(messages[0].lines.value(2), QString::fromStdString(DataPath("Horalis2.bin")));
    EXPECT_EQ(messages[0].lines.value(3), QStringLiteral("No space left on device"));
    EXPECT_TRUE(editor->Changed());
    EXPECT_TRUE(editor->BtnSave->isEnabled());

    // An inconsistent store is not written either, and the user is told why.
    FindTeacherTimetable(Slot(classId, 3, 5).teacher[0])->cells[3][5].occupant = 0;
    editor->BtnSave->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(
        messages[1].lines.value(1),
        QStringLiteral("Разписанията на паралелките, учителите и кабинетите не си съответстват."));
    EXPECT_TRUE(editor->BtnSave->isEnabled());
    // Rebuilding the teacher views from the class timetables makes the store consistent again, so
    // the next save goes through with no message.
    RebuildTeacherViews();

    editor->BtnSave->click();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(editor->Changed());
    EXPECT_FALSE(editor->BtnSave->isEnabled());
    // Reloading from the file shows the saved move: maths at (3,5), nothing left at (0,1).
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(Slot(classId, 3, 5).subject[0], maths);
    EXPECT_FALSE(IsOccupied(Slot(classId, 0, 1)));
}

TEST_F(EditorCommandTest, TheCloseQuestionsThreeAnswers) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    SaveFinal();
    struct Case {
        MessageAnswer answer;
        bool stillOpen;
        bool fileHoldsEdit;
        bool storeHoldsEdit;
    };
    // Cancel keeps the editor open with the edit only in memory; No closes it and drops the edit
    // from the store; Yes saves it to the file before closing.
    for (const Case c : {Case{MessageAnswer::Cancel, true, false, true},
                         Case{MessageAnswer::No, false, false, false},
                         Case{MessageAnswer::Yes, false, true, true}}) {
        // Reload from the file before each case, so every case starts from the saved timetable.
        LoadTimetable(FinalTimetable, true);
        Open(FinalTimetable, classId);
        Drag(0, 1, 3, 5);
        messages.clear();
        recorder.choose = [&](const MessageRecord&) { return c.answer; };
        editor->BtnClose->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lines, kCloseQuestion);
        EXPECT_EQ(messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(editor->isVisible(), c.stillOpen);
        EXPECT_EQ(IsOccupied(Slot(classId, 3, 5)), c.storeHoldsEdit);
        // The second reload shows what actually reached the file, apart from what the store held.
        LoadTimetable(FinalTimetable, true);
        EXPECT_EQ(IsOccupied(Slot(classId, 3, 5)), c.fileHoldsEdit);
        recorder.choose = nullptr;
        editor.reset();
    }
    // Nothing changed: no question.
    Open(FinalTimetable, classId);
    messages.clear();
    editor->BtnClose->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorCommandTest, EditsOfTheDemoArrangementStayConsistentAndSaveForTheBatchProgram) {
    // Lays out the demo school's full arrangement, which must be consistent before any edit.
    demo::ArrangeLoadedSchool();
    ASSERT_FALSE(CheckTimetableConsistency());
    SaveFinal();
    Open(FinalTimetable, classId);
    // A run of drags over the week of two classes, then deletes, blocks, fixes and undoes.
    int moved = 0;
    for (EntityId shown : {classId, FirstClassOfShift(0, 1)}) {
        editor->SelectClass(shown);
        for (int step = 0; step < 12; ++step) {
            // Moves follow the step number, e.g. step 0 drags (0,1) to (1,3) and step 1 drags
            // (1,2) to (4,1); targets may be taken, so some drags are refused.
            const int fromDay = step % 5;
            const int fromPeriod = 1 + step % 6;
            const int toDay = (step * 3 + 1) % 5;
            const int toPeriod = 1 + (step * 5 + 2) % 7;
            if (fromDay == toDay && fromPeriod == toPeriod) continue;
            const size_t before = messages.size();
            Drag(fromDay, fromPeriod, toDay, toPeriod);
            // Counts drags that raised no message; at least one must succeed for the run to test
            // anything.
            moved += messages.size() == before;
            ASSERT_FALSE(CheckTimetableConsistency()) << "after drag " << step;
        }
        Click(0, 2);
        Click(1, 3, Qt::ShiftModifier);
        // Fix, delete and block run over the same selection from (0,2) to (1,3), then one undo
        // reverses the last of them.
        editor->SpBtnFix->click();
        editor->SpBtnDelete->click();
        editor->SpBtnBlock->click();
        ASSERT_FALSE(CheckTimetableConsistency());
        editor->SpBtnUndo->click();
        ASSERT_FALSE(CheckTimetableConsistency());
    }
    EXPECT_GT(moved, 0);
    messages.clear();
    editor->BtnSave->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(editor->Changed());

    // Runs the built batch program on the saved test folder with the stats command, sending both
    // output streams to one file that is printed if the run fails.
    const std::string batch = std::string(HORALIS_BINARY_DIR) + "/cli/horalis-batch";
    const std::string output = folder / "stats.txt";
    const std::string command =
        "'" + batch + "' --home '" + folder.Path() + "' stats > '" + output + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(output);
    // The stats report must say the saved timetable is consistent.
    EXPECT_NE(ReadText(output).find("Consistent:         yes"), std::string::npos)
        << ReadText(output);
}

} // namespace
} // namespace horalis::uitest
