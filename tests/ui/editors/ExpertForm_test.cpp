// The horizontal overview editor with real mouse clicks on its class grid: pick and place, the
// lesson at the target moved aside (towards the start, towards the end, or the move undone and
// told), combined lessons moved in all their classes, the indicator line against CanMoveLesson,
// the refusals, the read-only tabs, saving, the close question, printing and exporting.
#include "ExpertFixture.h"

#include "output/TableExport.h"
#include "ui/base/Text1251.h"
#include "ui/editors/TFExpertForm.h"
#include "ui/output/TFPrintStringGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace horalis::uitest {
namespace {

const QStringList kGeneralRefusal{QStringLiteral("Избраният час не може да бъде"),
                                  QStringLiteral("преместен на посоченото място.")};
const QStringList kCloseQuestion{QStringLiteral("Направени са промени в разписанието."),
                                 QStringLiteral("Искате ли да ги запишете?")};

class ExpertFormTest : public ExpertTest {
protected:
    // A fatal assertion here stops the test before its body runs. This happens when the first
    // morning class of the demo school has fewer than two subjects taught by one teacher to the
    // whole class without combination.
    void SetUp() override {
        ExpertTest::SetUp();
        classId = FirstClassOfShift(0);
        maths = PlainSubject(classId, 0);
        other = PlainSubject(classId, 1);
        ASSERT_NE(maths, 0);
        ASSERT_NE(other, 0);
    }
    // The fixture's form owns the opened form, so TearDown destroys it. The returned reference is
    // valid only until form.reset().
    TFExpertForm& Open() { return OpenForm<TFExpertForm>(); }
    // This is the text a class-grid cell shows for a subject with the default identify choice;
    // MemoShowsAbbreviations passes true after switching CmbIdentify to index 1.
    QString Number(EntityId subject) const { return SubjectShortText(subject, false); }
    EntityId classId = 0;
    EntityId maths = 0;
    EntityId other = 0;
};

// The first click on an occupied cell picks the lesson and the second click places it. The pick
// shows in the drag cursor, the disabled shift combo and the last class.
TEST_F(ExpertFormTest, PickAndPlaceMovesALessonToAnEmptyPeriod) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    EXPECT_EQ(expert.windowTitle(), QStringLiteral(" Хоризонтална форма"));
    EXPECT_TRUE(expert.ChkColors->isChecked());
    EXPECT_EQ(ClassText(classId, 0, 1), Number(maths));

    ClickClass(classId, 0, 1);
    ASSERT_TRUE(expert.Picked());
    EXPECT_EQ(expert.PickedClass(), classId);
    EXPECT_EQ(expert.ClassesGrid->viewport()->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_FALSE(expert.CmbAfternoon->isEnabled()) << "no shift change while a lesson is picked";
    EXPECT_EQ(expert.LastClass(), classId);

    // The target is an empty cell in the same class line, so the lesson is placed without any
    // message and the pick state is undone.
    ClickClass(classId, 2, 3);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(expert.Picked());
    EXPECT_TRUE(expert.CmbAfternoon->isEnabled());
    EXPECT_EQ(expert.ClassesGrid->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(IsOccupied(Slot(classId, 0, 1)));
    EXPECT_EQ(Slot(classId, 2, 3).subject[0], maths);
    EXPECT_EQ(ClassText(classId, 0, 1), QString());
    EXPECT_EQ(ClassText(classId, 2, 3), Number(maths));
    EXPECT_TRUE(expert.ChangedInClass());
    // CheckTimetableConsistency is expected to return false after every move that succeeds in this
    // file.
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Clicking the picked cell again must leave the store byte for byte as before, not merely report
// no change.
TEST_F(ExpertFormTest, ClickingThePickedLessonAgainPutsItDown) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    const std::string before = StoreBytes();
    ClickClass(classId, 0, 1);
    ClickClass(classId, 0, 1);
    EXPECT_FALSE(expert.Picked());
    EXPECT_FALSE(expert.Changed());
    EXPECT_TRUE(StoreBytes() == before);
    // An empty cell picks nothing but makes its class the last clicked one.
    const EntityId second = FirstClassOfShift(0, 1);
    // The second morning class has nothing at day 1 period 1.
    ClickClass(second, 1, 1);
    EXPECT_FALSE(expert.Picked());
    EXPECT_EQ(expert.LastClass(), second);
}

// Case one: maths is at 1, other at 2 and 3 is empty. Moving maths onto 2 displaces other, which
// lands in the emptied period 1. Case two: third is at 3 and is the target. Period 2 still holds
// other, so the displaced third goes to the free period 4.
TEST_F(ExpertFormTest, TheDisplacedLessonGoesTowardsTheStartThenTheEnd) {
    // Monday: maths 1, other 2, (3 empty or taken), third 4 ... the target is period 2.
    const EntityId third = PlainSubject(classId, 2);
    ASSERT_NE(third, 0);
    struct Case {
        const char* name;
        bool freeBeforeTarget; // the source is the line before the target
        int target;
        int expected;
    };
    for (const Case c : {Case{"towards the start: the emptied source", true, 2, 1},
                         Case{"towards the end: the start side is taken", false, 3, 4}}) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the store from empty, as the fixture's SetUp does, so the previous
        // case's move cannot leak into this one.
        ClearTimetableStore();
        ResetTimetableModel();
        Timetable().loadedKind = FinalTimetable;
        Put(classId, 0, 1, LessonOf(classId, maths));
        Put(classId, 0, 2, LessonOf(classId, other));
        if (!c.freeBeforeTarget) Put(classId, 0, 3, LessonOf(classId, third));
        // The subject at the target is read before opening the form, because after the move that
        // slot holds maths.
        const EntityId displaced = Slot(classId, 0, c.target).subject[0];
        TFExpertForm& expert = Open();
        ClickClass(classId, 0, 1);
        ClickClass(classId, 0, c.target);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Slot(classId, 0, c.target).subject[0], maths);
        EXPECT_EQ(Slot(classId, 0, c.expected).subject[0], displaced);
        EXPECT_EQ(ClassText(classId, 0, c.expected), Number(displaced));
        EXPECT_TRUE(expert.Changed());
        EXPECT_FALSE(CheckTimetableConsistency());
        // The form is destroyed before the next case rebuilds the store under it.
        form.reset();
    }
}

// The shared subject sits at Monday 3 and the same teacher teaches the second class at Monday 1.
// The lesson displaced from 3 therefore cannot take the emptied source. Every other free cell of
// the class is blocked, so the move has no outcome but refusal.
TEST_F(ExpertFormTest, AMoveWhoseDisplacedLessonFindsNoPlaceIsUndoneAndTold) {
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared);
    classId = shared->first;
    // A plain subject other than the shared one is chosen, so that the source and target hold
    // different lessons.
    const EntityId own = PlainSubject(classId, 0) == shared->subject ? PlainSubject(classId, 1)
                                                                     : PlainSubject(classId, 0);
    Put(classId, 0, 1, LessonOf(classId, own));
    Put(classId, 0, 3, LessonOf(classId, shared->subject));
    // The lesson at the target cannot go to the emptied source: its teacher teaches there.
    Put(shared->second, 0, 1, LessonOf(shared->second, shared->subject));
    // Every empty cell of the class except Monday period 1 gets SlotBlocked, leaving the displaced
    // lesson nowhere else to go.
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            LessonSlot& slot = Class(classId).slots[day][period];
            if (!IsOccupied(slot) && !(day == 0 && period == 1)) slot.flags |= SlotBlocked;
        }
    }
    // The snapshot is taken after the blocking flags are set. The refused move must restore
    // exactly these bytes, flags included.
    const std::string before = StoreBytes();
    TFExpertForm& expert = Open();
    ClickClass(classId, 0, 1);
    ClickClass(classId, 0, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines, kGeneralRefusal);
    EXPECT_TRUE(StoreBytes() == before);
    EXPECT_FALSE(expert.Picked());
    EXPECT_FALSE(expert.Changed());
}

// The same combined number, 200, in both morning classes ties the two lessons together. Picking
// and placing in either class must move both.
TEST_F(ExpertFormTest, ACombinedLessonMovesInAllItsClasses) {
    const EntityId second = FirstClassOfShift(0, 1);
    const LessonSlot lesson = AsCombined(LessonOf(classId, maths), 200);
    Put(classId, 1, 2, lesson);
    Put(second, 1, 2, lesson);
    TFExpertForm& expert = Open();
    // The pick is made in the second class, not in classId, so the move is shown to follow the
    // combination from either side.
    ClickClass(second, 1, 2);
    ClickClass(second, 3, 4);
    EXPECT_TRUE(messages.empty());
    for (EntityId id : {classId, second}) {
        EXPECT_FALSE(IsOccupied(Slot(id, 1, 2))) << id;
        EXPECT_EQ(Slot(id, 3, 4).subject[0], maths) << id;
        EXPECT_EQ(CombinedNumberOf(Slot(id, 3, 4)), 200) << id;
        EXPECT_EQ(ClassText(id, 3, 4), Number(maths)) << id;
        EXPECT_EQ(ClassText(id, 1, 2), QString()) << id;
    }
    EXPECT_TRUE(expert.Changed());
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Before any pick no indicator line is refused. After picking the shared subject at Monday 1, each
// line's colour must match CanMoveLesson for that lesson. The source line counts as allowed. The
// teacher's lessons in the second class at 1/2 and 2/4 give at least two refused lines.
TEST_F(ExpertFormTest, TheIndicatorAgreesWithCanMoveLessonCellByCell) {
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared);
    Put(shared->first, 0, 1, LessonOf(shared->first, shared->subject));
    Put(shared->second, 1, 2, LessonOf(shared->second, shared->subject));
    Put(shared->second, 2, 4, LessonOf(shared->second, shared->subject));
    TFExpertForm& expert = Open();
    for (int line = 0; line < expert.Lines().count; ++line)
        EXPECT_NE(expert.IndicatorColour(line), OverviewEditor::RefusedColour());
    ClickClass(shared->first, 0, 1);
    ASSERT_TRUE(expert.Picked());
    int refused = 0;
    for (int line = 0; line < expert.Lines().count; ++line) {
        const OverviewLine at = expert.Lines().lines[line];
        const bool source = at.day == 0 && at.period == 1;
        const bool allowed =
            source || CanMoveLesson(shared->first, 0, 1, at.day, at.period, 1, false, false, false);
        EXPECT_EQ(expert.IndicatorColour(line),
                  allowed ? OverviewEditor::AllowedColour() : OverviewEditor::RefusedColour())
            << at.day << "/" << at.period;
        refused += !allowed;
    }
    EXPECT_GE(refused, 2);
    // The indicator line is what is drawn in the third header row.
    const int line = expert.Lines().IndexOf(1, 2);
    expert.ClassesGrid->SetCurrent(1 + line, 3);
    const QImage image = expert.ClassesGrid->viewport()->grab().toImage();
    const QRect shown = expert.ClassesGrid->CellRect(1 + line, 2);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(image.pixelColor(shown.center()), OverviewEditor::RefusedColour());

    // A click on a refused place is refused with the indicator's lines; the pick stays.
    ClickClass(shared->first, 1, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              (QStringList{QStringLiteral("Избраният час не може да бъде преместен"),
                           QStringLiteral("на посоченото място (виж индикатора"),
                           QStringLiteral("под главата на таблицата).")}));
    EXPECT_TRUE(expert.Picked());
    // A click in another class's line asks to stay in the picked class's line.
    ClickClass(shared->second, 3, 3);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].lines, (QStringList{QStringLiteral("Моля, поставете избрания час"),
                                              QStringLiteral("в разписанието на избраната"),
                                              QStringLiteral("паралелка (на същия ред).")}));
    EXPECT_TRUE(expert.Picked());
    EXPECT_FALSE(expert.Changed());
}

// Tab 1 holds the teachers grid and tab 2 the rooms grid, each with its own CmbShow entries.
// Clicks on them must pick nothing, show no message and leave the store bytes unchanged.
TEST_F(ExpertFormTest, TheReadOnlyTabsShowTheViewsAndRefuseToPick) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    expert.PageControl->setCurrentIndex(1);
    ASSERT_EQ(expert.CmbShow->itemText(1), QStringLiteral("Паралелки"));
    const EntityId teacher = Slot(classId, 0, 1).teacher[0];
    const auto& teachers = expert.Entities(OverviewTab::Teachers);
    // The teacher's position in the teachers tab's entity list selects its column and row through
    // ColOf and RowOf.
    const int entity =
        static_cast<int>(std::find(teachers.begin(), teachers.end(), teacher) - teachers.begin());
    const int line = expert.Lines().IndexOf(0, 1);
    EXPECT_EQ(expert.TeachersGrid->Cell(expert.ColOf(entity, line), expert.RowOf(entity, line)),
              Number(maths));
    // The teachers tab's index 1 shows the class symbol where the subject was shown.
    expert.CmbShow->setCurrentIndex(1);
    EXPECT_EQ(expert.TeachersGrid->Cell(expert.ColOf(entity, line), expert.RowOf(entity, line)),
              ClassSymbol(classId));
    const std::string before = StoreBytes();
    ClickAt(expert.TeachersGrid, expert.ColOf(entity, line), expert.RowOf(entity, line));
    expert.PageControl->setCurrentIndex(2);
    EXPECT_EQ(expert.CmbShow->itemText(2), QStringLiteral("Учители"));
    ClickAt(expert.RoomsGrid, expert.ColOf(0, line), expert.RowOf(0, line));
    EXPECT_FALSE(expert.Picked());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(StoreBytes() == before);
    // Back on the classes tab, the classes' choice is kept.
    expert.PageControl->setCurrentIndex(0);
    EXPECT_EQ(expert.CmbShow->currentText(), QStringLiteral("Предмети"));
}

// CmbIdentify index 1 switches to abbreviations for subjects and teachers. CmbShow index 2 shows
// room numbers, which look the same under either identify choice.
TEST_F(ExpertFormTest, MemoShowsAbbreviationsAndRoomsStayNumbers) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    expert.CmbIdentify->setCurrentIndex(1);
    EXPECT_EQ(ClassText(classId, 0, 1), SubjectShortText(maths, true));
    expert.CmbShow->setCurrentIndex(1);
    EXPECT_EQ(ClassText(classId, 0, 1), TeacherShortText(Slot(classId, 0, 1).teacher[0], true));
    expert.CmbShow->setCurrentIndex(2);
    EXPECT_EQ(ClassText(classId, 0, 1), RoomNumberText(Slot(classId, 0, 1).room[0]));
}

// Hovering fills label set 0 with the cell under the mouse. After a pick, set 1 describes the
// target under the mouse, and hovering over the picked cell itself clears set 1.
TEST_F(ExpertFormTest, HoverLabelsShowTheCellAndThePickedLessonsTarget) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    Put(classId, 0, 2, LessonOf(classId, other));
    TFExpertForm& expert = Open();
    const QPoint first = form->ClassCell(classId, 0, 1);
    QTest::mouseMove(expert.ClassesGrid->viewport(),
                     Centre(expert.ClassesGrid, first.x(), first.y()));
    EXPECT_EQ(expert.LblClass[0]->text(), ClassSymbol(classId));
    EXPECT_TRUE(expert.LblSubject[0]->text().endsWith(SubjectName(maths)));
    ClickClass(classId, 0, 1);
    const QPoint second = form->ClassCell(classId, 0, 2);
    QTest::mouseMove(expert.ClassesGrid->viewport(),
                     Centre(expert.ClassesGrid, second.x(), second.y()));
    EXPECT_TRUE(expert.LblSubject[1]->text().endsWith(SubjectName(other)));
    QTest::mouseMove(expert.ClassesGrid->viewport(),
                     Centre(expert.ClassesGrid, first.x(), first.y()));
    EXPECT_EQ(expert.LblSubject[1]->text(), QString()) << "the picked cell clears set 2";
}

// A move in the first class sets ChangedInClass. A click in another class turns it into
// ChangedEarlier, and Changed stays true either way.
TEST_F(ExpertFormTest, ChangesCarryToEarlierAndAFailedSaveKeepsThem) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    TFExpertForm& expert = Open();
    ClickClass(classId, 0, 1);
    ClickClass(classId, 3, 5);
    ASSERT_TRUE(expert.ChangedInClass());
    ClickClass(FirstClassOfShift(0, 1), 0, 1);
    EXPECT_FALSE(expert.ChangedInClass());
    EXPECT_TRUE(expert.ChangedEarlier());

    // The injected ENOSPC fault fails the next file write. The save reports its failure and the
    // changes are kept. The second save then succeeds silently, and reloading from file shows
    // maths at 3/5.
    InjectFileFault(FileFault::Next, ENOSPC);
    expert.BtnSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Разписанието не е записано."));
    EXPECT_TRUE(expert.Changed());
    expert.BtnSave->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(expert.Changed());
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(Slot(classId, 3, 5).subject[0], maths);
}

// Each case makes one unsaved move from 0/1 to 3/5 and answers the close question. Cancel keeps
// the form and the edit. No discards the edit from both store and file. Yes writes it to both.
TEST_F(ExpertFormTest, TheCloseQuestionsThreeAnswers) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    struct Case {
        MessageAnswer answer;
        bool stillOpen;
        bool fileHoldsEdit;
        bool storeHoldsEdit;
    };
    for (const Case c : {Case{MessageAnswer::Cancel, true, false, true},
                         Case{MessageAnswer::No, false, false, false},
                         Case{MessageAnswer::Yes, false, true, true}}) {
        // Reloading from the saved file before each case puts maths back at 0/1 and leaves 3/5
        // empty.
        LoadTimetable(FinalTimetable, true);
        TFExpertForm& expert = Open();
        ClickClass(classId, 0, 1);
        ClickClass(classId, 3, 5);
        messages.clear();
        // The lambda captures c by reference, so it is cleared before the loop variable goes out
        // of scope.
        recorder.choose = [&](const MessageRecord&) { return c.answer; };
        expert.BtnClose->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lines, kCloseQuestion);
        EXPECT_EQ(expert.isVisible(), c.stillOpen);
        EXPECT_EQ(IsOccupied(Slot(classId, 3, 5)), c.storeHoldsEdit);
        LoadTimetable(FinalTimetable, true);
        EXPECT_EQ(IsOccupied(Slot(classId, 3, 5)), c.fileHoldsEdit);
        recorder.choose = nullptr;
        form.reset();
    }
    // With no change made, closing asks nothing and just hides the form.
    TFExpertForm& expert = Open();
    messages.clear();
    expert.BtnClose->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(expert.isVisible());
}

// The dialog hook presses print inside the print dialog and reads its page count. That count must
// equal vertical pages times horizontal pages and the page count pdfinfo reports for the PDF the
// printer hook wrote.
TEST_F(ExpertFormTest, PrintWritesTheGridsPages) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    int printed = -1;
    int expected = 0;
    dialogs.answer = [&](QDialog& dialog) {
        auto* print = qobject_cast<TFPrintStringGrid*>(&dialog);
        if (print == nullptr) return static_cast<int>(QDialog::Rejected);
        expected = print->Layout().verticalPages * print->Layout().HorizontalPageCount();
        print->BtnPrintClick();
        printed = print->Printed();
        return dialog.result();
    };
    expert.BtnPrint->click();
    ASSERT_GE(printed, 1);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(PdfPages(), printed);
}

TEST_F(ExpertFormTest, ExportWritesTheGridAsGridCsv) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFExpertForm& expert = Open();
    const std::string path = folder / "Grid.csv";
    bool proposed = false;
    AnswerExport(path);
    auto answer = dialogs.answer;
    // The answer is copied before dialogs.answer is replaced; calling dialogs.answer from inside
    // the new lambda would call itself. The wrapper checks the proposed file name before
    // AnswerExport overwrites it with path.
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* exportDialog = qobject_cast<TFExport*>(&dialog))
            proposed = exportDialog->EditFileName->text().endsWith(QStringLiteral("Grid.csv"));
        return answer(dialog);
    };
    expert.BtnExport->click();
    EXPECT_TRUE(proposed);
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().lines.value(0), QStringLiteral("Създаден е файл"));
    const std::string bytes = ReadText(path);
    std::vector<std::string> lines;
    // Lines are split at CRLF; text after the last CRLF is not collected.
    for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // Each grid row becomes one line with one field per column, so each line has ColCount - 1
    // semicolons.
    ASSERT_EQ(static_cast<int>(lines.size()), expert.ClassesGrid->RowCount());
    const int columns = expert.ClassesGrid->ColCount();
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), columns - 1);
    // The period numbers: the morning's period 0 is written empty.
    EXPECT_EQ(lines[1].substr(0, 5), ";;1;2");
    EXPECT_EQ(lines[0].substr(0, 1), ";");
    const int row = expert.ClassCell(classId, 0, 1).y();
    // The class's row is its symbol followed by every cell of that grid row, each converted to
    // CP1251 and joined by ';'.
    EXPECT_EQ(lines[static_cast<size_t>(row)], [&] {
        std::string expected = ToCp1251(ClassSymbol(classId));
        for (int col = 1; col < columns; ++col)
            expected += ";" + ToCp1251(expert.ClassesGrid->Cell(col, row));
        return expected;
    }());
    EXPECT_NE(lines[static_cast<size_t>(row)].find(ToCp1251(Number(maths))), std::string::npos);
}

} // namespace
} // namespace horalis::uitest
