// The vertical overview editor: both shifts together, pick and place with real clicks on its
// class columns, its own refusal lines, the check boxes that choose a cell's lines (kept while
// the program runs), the teacher headings, the colours left off, and the export of cells of
// several lines.
#include "ExpertFixture.h"

#include "ui/base/Text1251.h"
#include "ui/editors/TFVerticalExpertForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace horalis::uitest {
namespace {

// Each test uses the first morning class and its first plain subject, whose id must not be 0.
class VerticalExpertFormTest : public ExpertTest {
protected:
    void SetUp() override {
        ExpertTest::SetUp();
        classId = FirstClassOfShift(0);
        maths = PlainSubject(classId, 0);
        ASSERT_NE(maths, 0);
    }
    TFVerticalExpertForm& Open() { return OpenForm<TFVerticalExpertForm>(); }
    EntityId classId = 0;
    EntityId maths = 0;
};

// The shift box lists both shifts first and then each shift alone. Its default covers every class,
// one grid column per class after the kHeaderLines heading columns. Index 2 narrows the list to
// the afternoon classes.
TEST_F(VerticalExpertFormTest, BothShiftsComeFirstAndShowEveryClassInColumns) {
    ASSERT_NE(FirstClassOfShift(1), 0) << "the demo school has an afternoon class";
    TFVerticalExpertForm& vertical = Open();
    EXPECT_EQ(vertical.windowTitle(), QStringLiteral(" Вертикална форма"));
    ASSERT_EQ(vertical.CmbAfternoon->count(), 3);
    EXPECT_EQ(vertical.CmbAfternoon->itemText(0), QStringLiteral("Първа и втора"));
    EXPECT_EQ(vertical.CmbAfternoon->itemText(1), QStringLiteral("Първа"));
    EXPECT_EQ(vertical.CmbAfternoon->itemText(2), QStringLiteral("Втора"));
    EXPECT_EQ(vertical.Entities(OverviewTab::Classes).size(),
              static_cast<size_t>(Data().classes.Count()));
    // One line per weekday and period, so the count is WeekDays() times kPeriods.
    EXPECT_EQ(vertical.Lines().count, WeekDays() * kPeriods);
    EXPECT_EQ(vertical.ClassesGrid->ColCount(),
              OverviewEditor::kHeaderLines + Data().classes.Count());
    EXPECT_EQ(vertical.ClassesGrid->Cell(OverviewEditor::kHeaderLines, 0),
              ClassSymbol(Data().classes[0].id));
    EXPECT_FALSE(vertical.ChkColors->isEnabled());
    EXPECT_FALSE(vertical.ChkColors->isChecked());
    vertical.CmbAfternoon->setCurrentIndex(2);
    EXPECT_EQ(vertical.Entities(OverviewTab::Classes).size(),
              OverviewClasses(OverviewShift::Afternoon).size());
}

// The shared teacher teaches the second class at day 1, period 2, so moving the first class's
// picked lesson there is refused. Clicking the second class's column gives a message about the
// same column. Placing the lesson at day 4, period 4 in its own column moves it with no message
// and clears the pick.
TEST_F(VerticalExpertFormTest, PickAndPlaceInAColumnAndItsOwnRefusalLines) {
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared);
    Put(shared->first, 0, 1, LessonOf(shared->first, shared->subject));
    Put(shared->second, 1, 2, LessonOf(shared->second, shared->subject));
    TFVerticalExpertForm& vertical = Open();
    ClickClass(shared->first, 0, 1);
    ASSERT_TRUE(vertical.Picked());
    ClickClass(shared->first, 1, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              (QStringList{QStringLiteral("Избраният час не може да бъде преместен"),
                           QStringLiteral("на посоченото място (виж цветния индикатор)")}));
    ClickClass(shared->second, 4, 4);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].lines.value(2), QStringLiteral("паралелка (в същата колона)."));
    ClickClass(shared->first, 4, 4);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(vertical.Picked());
    EXPECT_EQ(Slot(shared->first, 4, 4).subject[0], shared->subject);
    EXPECT_EQ(ClassText(shared->first, 4, 4), SubjectShortText(shared->subject, false));
    EXPECT_TRUE(vertical.Changed());
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Reads the stored lesson back after Put, so the teacher and room texts match what the slot holds.
// By default only the first line box is ticked, so the cell shows the subject alone.
TEST_F(VerticalExpertFormTest, CheckBoxesChooseTheCellLinesAndAreRemembered) {
    LessonSlot lesson = LessonOf(classId, maths);
    Put(classId, 0, 1, lesson);
    lesson = Slot(classId, 0, 1);
    TFVerticalExpertForm& vertical = Open();
    EXPECT_TRUE(vertical.ClassCheck[0]->isChecked());
    EXPECT_FALSE(vertical.ClassCheck[1]->isChecked());
    const QString subject = SubjectShortText(maths, false);
    const QString teacher = TeacherShortText(lesson.teacher[0], false);
    const QString room = RoomNumberText(lesson.room[0]);
    EXPECT_EQ(ClassText(classId, 0, 1), subject);
    const int oneLine = vertical.ClassesGrid->RowHeight(1);

    // The ticked lines are joined with "|" in box order (subject, teacher, room), and the grid
    // rows grow taller.
    QTest::mouseClick(vertical.ClassCheck[1], Qt::LeftButton);
    QTest::mouseClick(vertical.ClassCheck[2], Qt::LeftButton);
    EXPECT_EQ(ClassText(classId, 0, 1), subject + "|" + teacher + "|" + room);
    EXPECT_GT(vertical.ClassesGrid->RowHeight(1), oneLine) << "rows grow by a line per line";
    // With no box ticked the first line is shown.
    for (QCheckBox* check : vertical.ClassCheck) check->setChecked(false);
    // Called after the programmatic setChecked changes to apply them. With nothing ticked, the
    // cell falls back to its first line.
    vertical.ClassCheckClick();
    EXPECT_EQ(ClassText(classId, 0, 1), subject);
    QTest::mouseClick(vertical.ClassCheck[1], Qt::LeftButton);
    EXPECT_EQ(ClassText(classId, 0, 1), teacher);
    // Destroying the form and opening a new one shows that the last choice, teacher only, is kept.
    form.reset();
    // The next form starts with the choices of the last one.
    TFVerticalExpertForm& again = Open();
    EXPECT_FALSE(again.ClassCheck[0]->isChecked());
    EXPECT_TRUE(again.ClassCheck[1]->isChecked());
    EXPECT_EQ(ClassText(classId, 0, 1), teacher);
}

// The teacher-heading box and the teacher line boxes appear only on page 1, while the class boxes
// hide there. Heading index 0 shows the teacher's number, 1 the abbreviation and 2 the name.
TEST_F(VerticalExpertFormTest, TeacherColumnsAreHeadedAsCmbShowTeacherSays) {
    TFVerticalExpertForm& vertical = Open();
    EXPECT_FALSE(vertical.CmbShowTeacher->isVisibleTo(&vertical));
    vertical.PageControl->setCurrentIndex(1);
    EXPECT_TRUE(vertical.CmbShowTeacher->isVisibleTo(&vertical));
    EXPECT_TRUE(vertical.TeacherCheck[0]->isVisibleTo(&vertical));
    EXPECT_FALSE(vertical.ClassCheck[0]->isVisibleTo(&vertical));
    const TeacherRecord& first = Data().teachers[0];
    const int col = OverviewEditor::kHeaderLines;
    EXPECT_EQ(vertical.TeachersGrid->Cell(col, 0), FieldText(first.number));
    vertical.CmbShowTeacher->setCurrentIndex(2);
    EXPECT_EQ(vertical.TeachersGrid->Cell(col, 0), FieldText(first.name));
    vertical.CmbShowTeacher->setCurrentIndex(1);
    EXPECT_EQ(vertical.TeachersGrid->Cell(col, 0), FieldText(first.abbreviation));
}

// A lesson with combined number 201 in two classes moves as one. Picking it in one class and
// placing it at day 0, period 5 empties day 2, period 2 in both classes and fills the new cell in
// both.
TEST_F(VerticalExpertFormTest, ACombinedLessonMovesInAllItsClasses) {
    const EntityId second = FirstClassOfShift(0, 1);
    const LessonSlot lesson = AsCombined(LessonOf(classId, maths), 201);
    Put(classId, 2, 2, lesson);
    Put(second, 2, 2, lesson);
    Open();
    ClickClass(classId, 2, 2);
    ClickClass(classId, 0, 5);
    EXPECT_TRUE(messages.empty());
    for (EntityId id : {classId, second}) {
        EXPECT_FALSE(IsOccupied(Slot(id, 2, 2))) << id;
        EXPECT_EQ(CombinedNumberOf(Slot(id, 0, 5)), 201) << id;
        EXPECT_EQ(ClassText(id, 0, 5), SubjectShortText(maths, false)) << id;
    }
    EXPECT_FALSE(CheckTimetableConsistency());
}

// With the second line ticked, the planned cell holds two "|"-pieces.
TEST_F(VerticalExpertFormTest, ExportWritesMultiLineCellsAsTheTableExportDoes) {
    Put(classId, 0, 1, LessonOf(classId, maths));
    TFVerticalExpertForm& vertical = Open();
    vertical.ClassCheck[1]->setChecked(true);
    vertical.ClassCheckClick();
    const std::string path = folder / "Grid.csv";
    AnswerExport(path);
    vertical.BtnExport->click();
    const std::string bytes = ReadText(path);
    ASSERT_FALSE(bytes.empty());
    // Each grid row gives as many text lines as its most "|"-pieces; the row of Monday's
    // period 1 holds the lesson's two lines.
    int expected = 0;
    // A row yields as many text lines as its cell with the most pieces: the count of "|" plus one,
    // and at least one.
    for (int row = 0; row < vertical.ClassesGrid->RowCount(); ++row) {
        int pieces = 1;
        for (int col = 0; col < vertical.ClassesGrid->ColCount(); ++col)
            pieces = std::max<int>(pieces, vertical.ClassesGrid->Cell(col, row).count('|') + 1);
        expected += pieces;
    }
    int lines = 0;
    // Counts CRLF pairs, stepping past each one found.
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, expected);
    // Only one grid row holds two pieces, so the export has exactly one line more than the grid
    // has rows.
    EXPECT_EQ(lines, vertical.ClassesGrid->RowCount() + 1);
    // The teacher text is encoded to CP1251 before the search and must appear as a field between
    // semicolons.
    const std::string teacher = ToCp1251(TeacherShortText(Slot(classId, 0, 1).teacher[0], false));
    EXPECT_NE(bytes.find(";" + teacher + ";"), std::string::npos);
}

} // namespace
} // namespace horalis::uitest
