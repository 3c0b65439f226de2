// The program's string grid: sorting by a column, wheel and keyboard scrolling, column fitting,
// header lines, hit testing and the colours of the default drawing.
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "util/ValueTypes.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace horalis {
namespace {

// Each test builds its own StringGrid. The helpers fill it, read one column back and push wheel
// events into it, so no state passes from one test to the next.
class StringGridTest : public ::testing::Test {
protected:
    // A grid of rows data rows under one header row, 3 columns, the texts given per row.
    void Fill(const std::vector<QStringList>& rows) {
        grid.SetColCount(3);
        // The grid gets one row more than the data, so row 0 is the header. Four data rows, for
        // example, give a row count of 5.
        grid.SetRowCount(static_cast<int>(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            // Column 0 holds the 1-based row number. Object 100 + row goes with it (101 on row 1),
            // so after a sort the tests can tell whether the objects moved with their texts.
            grid.SetCell(0, row, QString::number(row));
            grid.SetObject(0, row, 100 + row);
            // The data texts start at column 1. A row list shorter than two entries leaves column
            // 2 of that row untouched.
            for (int col = 0; col < rows[i].size(); ++col) grid.SetCell(col + 1, row, rows[i][col]);
        }
    }
    QStringList Column(int col) const {
        QStringList texts;
        // Starting at row 1 skips the header, so the list has RowCount() - 1 entries.
        for (int row = 1; row < grid.RowCount(); ++row) texts << grid.Cell(col, row);
        return texts;
    }
    void Wheel(int delta) {
        // The vertical angle delta carries the wheel turn, with the pixel delta left empty. By
        // Qt's convention 120 is one notch and a negative value scrolls down.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event at once to the viewport, so TopRow() can be checked on the
        // very next line.
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }

    StringGrid grid;
};

// An hours column as the lists sort it: numbers, "-" counting as 0, an empty cell last.
int HoursOrder(const QString& a, const QString& b, bool descending) {
    // Both texts go through ToCp1251 and are compared by CompareTyped as kTypeInteger, with the
    // direction passed on unchanged.
    return CompareTyped(kTypeInteger, ToCp1251(a), ToCp1251(b), descending);
}

TEST_F(StringGridTest, SortingTheSameColumnAgainReversesAndEmptyCellsStayLast) {
    // Column 2 holds the hours "22", "", "-" and "5", which covers a number, an empty cell and the
    // dash.
    Fill({{"5 а", "22"}, {"5 б", ""}, {"6 а", "-"}, {"6 б", "5"}});
    ASSERT_TRUE(grid.SortByColumn(2, HoursOrder));
    // Ascending, "-" counts as 0 and sorts before 5 and 22, while the empty cell goes last.
    EXPECT_EQ(Column(2), QStringList({"-", "5", "22", ""}));
    EXPECT_FALSE(grid.SortDescending());
    ASSERT_TRUE(grid.SortByColumn(2, HoursOrder));
    // A second sort on the same column runs descending. The empty cell still stays last, so this
    // is not a plain reversal of the first order.
    EXPECT_EQ(Column(2), QStringList({"22", "5", "-", ""}));
    EXPECT_TRUE(grid.SortDescending());
    // another column starts ascending again
    ASSERT_TRUE(grid.SortByColumn(1, HoursOrder));
    EXPECT_EQ(grid.SortColumn(), 1);
    EXPECT_FALSE(grid.SortDescending());
}

TEST_F(StringGridTest, SortingMovesObjectsWithTheirRowsAndKeepsTheRowNumbers) {
    // The hours 3, 1 and 2 in column 2 should give the order b, c, a.
    Fill({{"a", "3"}, {"b", "1"}, {"c", "2"}});
    grid.SetCurrent(1, 3);
    ASSERT_TRUE(grid.SortByColumn(2, HoursOrder));
    EXPECT_EQ(Column(1), QStringList({"b", "c", "a"}));
    // The row numbers in column 0 stay in place while the texts move.
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3"}));
    // "b" was on row 2, so its object 102 now sits on row 1, and "a" takes 101 down to row 3.
    EXPECT_EQ(grid.Object(0, 1), 102);
    EXPECT_EQ(grid.Object(0, 2), 103);
    EXPECT_EQ(grid.Object(0, 3), 101);
    EXPECT_EQ(grid.Row(), 1); // the first data row is selected afterwards
}

TEST_F(StringGridTest, FixedOrMissingColumnsAreNotSorted) {
    Fill({{"b"}, {"a"}});
    // Column 0 is the fixed column and column 3 lies past the three columns. Both calls return
    // false and leave SortColumn() at -1.
    EXPECT_FALSE(grid.SortByColumn(0, HoursOrder));
    EXPECT_FALSE(grid.SortByColumn(3, HoursOrder));
    EXPECT_EQ(grid.SortColumn(), -1);
    grid.SortByColumn(1, HoursOrder);
    // ResetSort clears the column back to -1 and the direction back to ascending.
    grid.ResetSort();
    EXPECT_EQ(grid.SortColumn(), -1);
    EXPECT_FALSE(grid.SortDescending());
}

TEST_F(StringGridTest, WheelScrollsThreeRowsPerNotchWithoutMovingTheSelection) {
    std::vector<QStringList> rows(50, QStringList{"x"});
    Fill(rows);
    // The height is derived from DefaultRowHeight(), so the 50 rows overflow the view and TopRow()
    // has room to move.
    grid.resize(300, 10 * (grid.DefaultRowHeight() + 1) + 40);
    grid.SetCurrent(1, 2);
    // Top row 1 is the first data row, just under the header.
    ASSERT_EQ(grid.TopRow(), 1);
    Wheel(-120);
    // One notch down (-120) scrolls three rows, 1 → 4.
    EXPECT_EQ(grid.TopRow(), 4);
    Wheel(-240);
    // Two notches (-240) scroll six rows, 4 → 10. The current row stays at 2, so the wheel scrolls
    // without selecting.
    EXPECT_EQ(grid.TopRow(), 10);
    EXPECT_EQ(grid.Row(), 2);
    // A far larger delta is clamped at MaxTopRow(), and at that position row 50 still has a valid
    // rectangle.
    Wheel(-120 * 100);
    EXPECT_EQ(grid.TopRow(), grid.MaxTopRow());
    EXPECT_TRUE(grid.CellRect(1, 50).isValid()); // the last row is in view
    // Scrolling back up is clamped at top row 1.
    Wheel(120 * 100);
    EXPECT_EQ(grid.TopRow(), 1);
    // half notches add up
    Wheel(-60);
    // A single -60 is half a notch and moves nothing. The second -60 completes 120 and scrolls
    // three rows.
    EXPECT_EQ(grid.TopRow(), 1);
    Wheel(-60);
    EXPECT_EQ(grid.TopRow(), 4);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(StringGridTest, CurrentCellStaysInTheDataCellsAndScrollsIntoView) {
    std::vector<QStringList> rows(40, QStringList{"x", "y"});
    Fill(rows);
    // There are 40 rows of two data columns, in the same limited height as the wheel test.
    grid.resize(300, 10 * (grid.DefaultRowHeight() + 1) + 40);
    // The spy counts SelectCell emissions, which shows whether setting the same cell again stays
    // silent.
    QSignalSpy selected(&grid, &StringGrid::SelectCell);
    // The cell (0, 0) lies in the header and the row-number column, so the current cell lands on
    // the first data cell (1, 1).
    grid.SetCurrent(0, 0);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetCurrent(2, 35);
    EXPECT_EQ(grid.Row(), 35);
    // Row 35 lies below the first view, so SetCurrent has to scroll it in. Its rectangle is valid
    // and ends within the viewport height.
    const QRect rect = grid.CellRect(2, 35);
    ASSERT_TRUE(rect.isValid());
    EXPECT_LE(rect.bottom(), grid.viewport()->height());
    const int before = selected.count();
    grid.SetCurrent(2, 35);
    EXPECT_EQ(selected.count(), before); // no change, no signal
    // Out-of-range coordinates are clamped to the last column (2) and the last row (40).
    grid.SetCurrent(9, 99);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 40);
    grid.SetRowCount(1); // only the header left
    // With only the header row left there is no data row, so Row() reports -1.
    EXPECT_EQ(grid.Row(), -1);
}

TEST_F(StringGridTest, KeysMoveTheCurrentRow) {
    std::vector<QStringList> rows(30, QStringList{"x"});
    Fill(rows);
    grid.resize(300, 200);
    grid.SetCurrent(1, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.Row(), 30);
    // Down on the last row keeps it at 30.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 30);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.Row(), 1);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    // PageDown jumps more than one row. The exact count depends on how many rows fit in 200
    // pixels, so the test only checks a lower bound.
    EXPECT_GT(grid.Row(), 2);
}

TEST_F(StringGridTest, ColumnsFitTheirWidestTextAndHeaderLine) {
    Fill({{"10 а", ""}, {"Математика", ""}});
    // The "|" splits the header into two lines, and each line is measured on its own.
    grid.SetCell(1, 0, QStringLiteral("Класна|стая"));
    grid.FitColumnWidths();
    const QFontMetrics metrics(grid.font());
    // The width is the widest text's advance plus 8. The expectation takes "Математика" as wider
    // than both header lines.
    EXPECT_EQ(grid.ColWidth(1), metrics.horizontalAdvance(QStringLiteral("Математика")) + 8);
    EXPECT_EQ(grid.ColWidth(2), 20); // nothing to show: the minimum
    grid.SetCell(2, 0, QStringLiteral("Свободни|часове"));
    grid.FitColumnWidths();
    // The width now follows the wider of the two header lines, measured without the "|", plus 8.
    EXPECT_EQ(grid.ColWidth(2), std::max(metrics.horizontalAdvance(QStringLiteral("Свободни")),
                                         metrics.horizontalAdvance(QStringLiteral("часове"))) +
                                    8);
}

TEST_F(StringGridTest, HeaderTextsAreSplitIntoLinesOnlyInFixedRows) {
    // Row 0 is a fixed row, so the text is split at "|". Data row 1 keeps the text whole.
    EXPECT_EQ(grid.CellLines(0, QStringLiteral("Предпо-|читания")),
              QStringList({"Предпо-", "читания"}));
    EXPECT_EQ(grid.CellLines(1, QStringLiteral("a|b")), QStringList({"a|b"}));
}

TEST_F(StringGridTest, MouseClicksSelectDataCellsAndReportHeaderCells) {
    Fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid.resize(400, 300);
    // The grid is shown so the clicks land on real cell geometry in the viewport.
    grid.show();
    QSignalSpy down(&grid, &StringGrid::CellMouseDown);
    QSignalSpy doubled(&grid, &StringGrid::CellDoubleClicked);
    // A click on data cell (2, 3) makes it the current cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    // A header click leaves the current cell alone but still emits CellMouseDown. The second
    // emission carries column 1 and row 0 as its second and third arguments.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 0).center());
    EXPECT_EQ(grid.Row(), 3); // a header click selects nothing
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down[1][1].toInt(), 1);
    EXPECT_EQ(down[1][2].toInt(), 0);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
    // A double click also produces press events, so the test only asks for at least one
    // CellDoubleClicked. It then checks the second argument of the last one against 2, the row
    // clicked.
    ASSERT_GE(doubled.count(), 1);
    EXPECT_EQ(doubled.last()[1].toInt(), 2);
    int col = 0;
    int row = 0;
    // In a 400×300 grid, the point (390, 290) lies past the three columns and four rows, so CellAt
    // returns false.
    EXPECT_FALSE(grid.CellAt(QPoint(390, 290), col, row)); // below and right of every cell
}

TEST_F(StringGridTest, DefaultColoursFollowFixedCellsHighlightAndFocus) {
    Fill({{"a"}, {"b"}});
    grid.SetFixedColor(QColor(10, 20, 30));
    grid.SetCurrent(1, 2);
    // Header row cells and cells of column 0 take the fixed colour.
    EXPECT_EQ(grid.DefaultColours(1, 0).background, QColor(10, 20, 30));
    EXPECT_EQ(grid.DefaultColours(0, 2).background, QColor(10, 20, 30));
    // A data cell off the current row gets the palette's Base colour.
    EXPECT_EQ(grid.DefaultColours(2, 1).background, grid.palette().color(QPalette::Base));
    // without the focus the current cell is drawn in the quiet highlight
    EXPECT_EQ(grid.DefaultColours(1, 2).background, StringGrid::UnfocusedHighlight());
    // Without the row highlight, only the current cell is marked, not the rest of its row.
    EXPECT_EQ(grid.DefaultColours(2, 2).background, grid.palette().color(QPalette::Base));
    grid.SetRowHighlight(true);
    // With the row highlight on, every cell of the current row gets the quiet highlight.
    EXPECT_EQ(grid.DefaultColours(2, 2).background, StringGrid::UnfocusedHighlight());
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    // Focus only comes once the window is active. Where that does not happen, the check is skipped
    // instead of failing.
    if (QTest::qWaitForWindowActive(&grid) && grid.hasFocus()) {
        // With focus, the current row uses the active Highlight colour in place of the quiet one.
        EXPECT_EQ(grid.DefaultColours(2, 2).background,
                  grid.palette().color(QPalette::Active, QPalette::Highlight));
    }
}

} // namespace
} // namespace horalis
