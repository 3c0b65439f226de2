// The hour report windows on the demo school: their refusals, their columns and totals against
// the class-hours and assignment tables, the grade tree, the three orders of the rooms report,
// and their print and export buttons.
#include "OutputUiFixture.h"

#include "data/Lookups.h"
#include "ui/base/StringGrid.h"
#include "ui/output/HourReportWindows.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace horalis {
namespace {

using uitest::OutputUiTest;

// Each test builds one report window over the demo school and checks that what its grid shows
// matches the data tables. Number reads a grid cell as an int and counts an empty cell or a dash
// as zero. ColumnOf finds a column by its header text in row 0 and returns -1 when no header
// matches. The messages and dialogs recorders capture message boxes and modal dialogs, so the
// tests can check which ones appeared and answer them without a user.
int Number(const QString& text) {
    return text.isEmpty() || text == QStringLiteral("-") ? 0 : text.toInt();
}

int ColumnOf(const StringGrid& grid, const QString& header) {
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Cell(c, 0) == header) return c;
    return -1;
}

using ReportWindowsTest = OutputUiTest;

TEST_F(ReportWindowsTest, RefusalsWhenTheirDataAreMissing) {
    // With the school data emptied, each opener must stop at one information message and open no
    // window; the check on dialogs.shown after the loop covers all three cases.
    ResetSchoolData();
    const struct {
        void (*open)(QWidget*);
        QString line;
    } cases[] = {{&ShowClassesHours, QStringLiteral("Не са въведени паралелки.")},
                 {&ShowTeachersHours, QStringLiteral("Не са въведени учители.")},
                 {&ShowSubjectRooms, QStringLiteral("Не са въведени кабинети.")}};
    for (const auto& c : cases) {
        // Clearing before each case makes the size check count only the message from that opener.
        messages.clear();
        c.open(nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lines, QStringList{c.line});
        EXPECT_EQ(messages[0].kind, MessageKind::Information);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Reloading the data and then clearing only the teacher-hours table reaches the teacher
    // report's second refusal, where teachers exist but their hours do not.
    LoadSchoolDataAndTables();
    Data().teacherHours.Clear();
    messages.clear();
    ShowTeachersHours(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, QStringList{QStringLiteral("Няма данни за часовете на учителите.")});
}

TEST_F(ReportWindowsTest, ClassTotalsOnScreenEqualTheClassHoursTable) {
    TFClassesHours window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Часове по паралелки"));
    const StringGrid& grid = *window.Grid;
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("No"));
    EXPECT_EQ(grid.Cell(4, 0), QStringLiteral("1 ср."));
    EXPECT_EQ(grid.Cell(8, 0), QStringLiteral("Учител 1"));
    int checked = 0;
    for (const ClassRecord& record : Data().classes) {
        // A class with no lines gives a negative row and is skipped, but checked must still reach
        // the class count, so every demo class must have lines.
        const int first = window.FirstLineOf(record.id);
        if (first < 0) continue;
        int last = first;
        while (last + 1 < grid.RowCount() && window.Report().lines[static_cast<size_t>(last)].entity == record.id) ++last;
        // The total line is the class's last.
        EXPECT_EQ(Number(grid.Cell(4, last)), record.term1Total) << record.id;
        // Columns 4 and 5 hold the term 1 and term 2 totals; column 4's header is checked above.
        EXPECT_EQ(Number(grid.Cell(5, last)), record.term2Total) << record.id;
        ++checked;
    }
    EXPECT_EQ(checked, Data().classes.Count());
    // One tree node per grade with classes, each holding its classes.
    int children = 0;
    // The children summed over all grade nodes must equal the class count, so each class sits
    // under exactly one grade.
    for (int i = 0; i < window.Tree->topLevelItemCount(); ++i) children += window.Tree->topLevelItem(i)->childCount();
    EXPECT_EQ(children, Data().classes.Count());
    EXPECT_TRUE(window.Tree->topLevelItem(0)->text(0).endsWith(QStringLiteral(" клас")));
    // Choosing a class moves to its first line.
    QTreeWidgetItem* lastGrade = window.Tree->topLevelItem(window.Tree->topLevelItemCount() - 1);
    QTreeWidgetItem* lastClass = lastGrade->child(lastGrade->childCount() - 1);
    window.Tree->setCurrentItem(lastClass);
    // The class id is stored in the item's UserRole data, and selecting the item moves the grid's
    // current row to that class's first line.
    EXPECT_EQ(window.Grid->Row(), window.FirstLineOf(static_cast<EntityId>(lastClass->data(0, Qt::UserRole).toInt())));
}

TEST_F(ReportWindowsTest, TeacherTotalsOnScreenEqualTheAssignments) {
    TFTeachersHours window;
    const StringGrid& grid = *window.Grid;
    const int hours = ColumnOf(grid, QStringLiteral("Часове"));
    ASSERT_GE(hours, 0);
    int rowsSum = 0;
    int totalsSum = 0;
    // Row 0 holds the headers, so grid row r shows report line r - 1. Each line is either a total
    // or a detail row, and both sums must equal the table: assignments of 3 and 4 hours give 7
    // across the detail rows and 7 across the totals.
    for (int row = 1; row < grid.RowCount(); ++row) {
        (window.Report().lines[static_cast<size_t>(row - 1)].total ? totalsSum : rowsSum) += Number(grid.Cell(hours, row));
    }
    int table = 0;
    for (const TeacherHoursRecord& row : Data().teacherHours) table += row.hours;
    EXPECT_EQ(rowsSum, table);
    EXPECT_EQ(totalsSum, table);
}

TEST_F(ReportWindowsTest, TheRoomsReportRebuildsInEachOrder) {
    TFSubjectRooms window;
    EXPECT_EQ(window.Grid->Cell(4, 0), QStringLiteral("Сутрин"));
    const struct {
        int index;
        QString third;
    } cases[] = {{1, QStringLiteral("Кабинети")}, {2, QStringLiteral("Кабинети")}, {0, QStringLiteral("Предмет")}};
    // Index 0 comes last so the combo really changes from 2 back to 0. Each rebuild must put both
    // the current row and the top row back at the first data row.
    for (const auto& c : cases) {
        window.CmbShow->setCurrentIndex(c.index);
        EXPECT_EQ(window.Grid->Cell(3, 0), c.third) << c.index;
        EXPECT_EQ(window.Grid->Row(), 1);
        EXPECT_EQ(window.Grid->TopRow(), 1);
    }
}

TEST_F(ReportWindowsTest, TheReportPrintsAndExportsItsGrid) {
    TFTeachersHours window;
    // Stands in for running each modal dialog. The print dialog gets CmbVertTo set to 1 before its
    // print button, and the test then expects exactly one page. The export dialog writes Grid.csv
    // in the test folder with starting a program turned off. Each dialog's own result is returned.
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* print = qobject_cast<TFPrintStringGrid*>(&dialog)) {
            print->CmbVertTo->setEditText(QStringLiteral("1"));
            print->BtnPrintClick();
        } else if (auto* exportDialog = qobject_cast<TFExport*>(&dialog)) {
            exportDialog->EditFileName->setText(QString::fromStdString(folder / "Grid.csv"));
            exportDialog->ChkStartProgram->setChecked(false);
            exportDialog->BtnOkClick();
        }
        return dialog.result();
    };
    window.BtnPrint->click();
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(window.Grid->Cell(1, 1).toStdString()), std::string::npos);
    answer = false; // no program search
    window.BtnExport->click();
    // The exported file must equal, byte for byte, the CSV form of the report's table.
    EXPECT_EQ(uitest::ReadText(folder / "Grid.csv"), TableCsvBytes(window.Report().AsTable()));
}

} // namespace
} // namespace horalis
