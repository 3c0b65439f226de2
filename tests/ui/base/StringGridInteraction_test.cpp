// The string grid as a person works it: multi-line cells, in-place editing with the Enter walk
// and the column rules, the mouse signals with cell coordinates, the two frames and the
// delayed hints.
#include "ui/base/StringGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace horalis {
namespace {

class StringGridInteractionTest : public ::testing::Test {
protected:
    // 4 columns (one fixed), 4 rows (one fixed), every data cell "c<col><row>".
    void SetUp() override {
        // The count includes the fixed first column and row, so data cells run from 1 to 3 both
        // ways.
        grid.SetColCount(4);
        grid.SetRowCount(4);
        for (int row = 1; row < 4; ++row)
            for (int col = 1; col < 4; ++col)
                grid.SetCell(col, row, QStringLiteral("c%1%2").arg(col).arg(row));
        grid.resize(400, 200);
        // The grid is shown and focused so that key and mouse events reach it; the mouse test
        // relies on the point (395,195) hitting no cell at this size.
        grid.show();
        grid.setFocus();
    }
    void ClickCell(int col, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                          grid.CellRect(col, row).center());
    }
    // Keys are sent one at a time, with the target chosen again each time, because the first key
    // opens the editor and the keys after it must go to the editor.
    void Type(const QString& text) {
        for (QChar ch : text) {
            QWidget* target = grid.Editor() != nullptr ? static_cast<QWidget*>(grid.Editor())
                                                       : static_cast<QWidget*>(&grid);
            QTest::keyClicks(target, QString(ch));
        }
    }
    // With no editor open, Enter goes to the grid, where it opens the editor on the current cell,
    // as checked later.
    void Enter() {
        QWidget* target = grid.Editor() != nullptr ? static_cast<QWidget*>(grid.Editor())
                                                   : static_cast<QWidget*>(&grid);
        QTest::keyClick(target, Qt::Key_Return);
    }
    // Grabs the viewport's rendering and reads one pixel, so the frame test can check drawn
    // colours.
    QColor PixelAt(const QPoint& point) { return grid.viewport()->grab().toImage().pixelColor(point); }

    StringGrid grid;
};

TEST_F(StringGridInteractionTest, DataCellsSplitIntoLinesOnlyWhenMultiLineCellsAreOn) {
    // Without multi-line cells the '|' stays in the text; with them, the text splits into lines at
    // each '|'.
    EXPECT_EQ(grid.CellLines(1, QStringLiteral("5 а|Иванов")), QStringList({"5 а|Иванов"}));
    grid.SetMultiLineCells(true);
    EXPECT_EQ(grid.CellLines(1, QStringLiteral("5 а|Иванов")), QStringList({"5 а", "Иванов"}));
    grid.SetCell(1, 1, QStringLiteral("Математика|Иванов"));
    grid.FitColumnWidths();
    // The width fits the widest line, "Математика", not the whole text, plus 8 pixels.
    EXPECT_EQ(grid.ColWidth(1),
              QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("Математика")) + 8);
}

TEST_F(StringGridInteractionTest, TypingEditsAndEnterWalksRightThenToTheNextRow) {
    grid.SetEditable(true);
    // The rule's first member, false, turns editing off for column 2.
    grid.SetColumnRule(2, {false, 0, {}}); // column 2 takes no edits
    QSignalSpy edited(&grid, &StringGrid::CellEdited);
    ClickCell(1, 1);
    // Typing on the current cell opens the editor, which is then checked by its object name.
    Type(QStringLiteral("x1"));
    ASSERT_NE(grid.Editor(), nullptr);
    EXPECT_EQ(grid.Editor()->objectName(), QStringLiteral("GridEditor"));
    Enter();
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("x1"));
    // Enter stores the text and moves right to the next column that takes edits.
    EXPECT_EQ(grid.Col(), 3); // column 2 is skipped
    EXPECT_EQ(grid.Row(), 1);
    Type(QStringLiteral("x3"));
    Enter();
    EXPECT_EQ(grid.Cell(3, 1), QStringLiteral("x3"));
    // From the last column, Enter wraps to column 1 of the next row.
    EXPECT_EQ(grid.Col(), 1); // on to the first editable cell of the next row
    EXPECT_EQ(grid.Row(), 2);
    ASSERT_EQ(edited.count(), 2);
    // The third argument of CellEdited is the new text; the second signal is for cell (3,1).
    EXPECT_EQ(edited[1][2].toString(), QStringLiteral("x3"));
    // Enter on a cell opens the editor on its text; Escape drops the change
    Enter();
    ASSERT_NE(grid.Editor(), nullptr);
    // Enter with no editor open opens one holding the cell's stored text.
    EXPECT_EQ(grid.Editor()->text(), QStringLiteral("c12"));
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("c12"));
    // a cell that takes no edit opens no editor
    grid.SetCurrent(2, 2);
    Type(QStringLiteral("z"));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(2, 2), QStringLiteral("c22"));
}

TEST_F(StringGridInteractionTest, ColumnRulesLimitTheLengthAndMayRefuseAText) {
    grid.SetEditable(true);
    // The rule allows edits, limits the text to 2 characters, and gets column, row and text in a
    // check that refuses "99".
    grid.SetColumnRule(1, {true, 2, [](int, int, const QString& text) { return text != "99"; }});
    ClickCell(1, 1);
    Type(QStringLiteral("993"));
    ASSERT_NE(grid.Editor(), nullptr);
    // The third typed character is dropped by the length limit.
    EXPECT_EQ(grid.Editor()->text(), QStringLiteral("99")); // at most 2 characters
    Enter();
    EXPECT_TRUE(grid.IsEditing()); // refused: the editor stays on its cell
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("c11"));
    grid.SetCurrent(1, 3);
    // While the text is refused, SetCurrent cannot move off the cell, so the row stays 1.
    EXPECT_EQ(grid.Row(), 1); // and the current cell cannot leave it
    QTest::keyClick(grid.Editor(), Qt::Key_Backspace);
    Enter();
    EXPECT_FALSE(grid.IsEditing());
    // Backspace leaves "9", which the check accepts, so Enter stores it and closes the editor.
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("9"));
    // clicking another cell stores an open edit
    ClickCell(1, 2);
    Type(QStringLiteral("7"));
    ClickCell(3, 3);
    // Clicking another cell stores the open edit instead of dropping it.
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("7"));
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(StringGridInteractionTest, MouseSignalsCarryTheCellTheButtonsAndTheModifiers) {
    QSignalSpy pressed(&grid, &StringGrid::CellMousePress);
    QSignalSpy released(&grid, &StringGrid::CellMouseRelease);
    QSignalSpy moved(&grid, &StringGrid::CellMouseMove);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid.CellRect(2, 1).center());
    // The move event is built by hand so that its buttons() holds the left button with Ctrl, as in
    // a drag; QTest::mouseMove does not set that.
    QMouseEvent move(QEvent::MouseMove, grid.CellRect(3, 2).center(),
                     grid.viewport()->mapToGlobal(grid.CellRect(3, 2).center()), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                        grid.CellRect(3, 2).center());
    ASSERT_EQ(pressed.count(), 1);
    // Press and release carry button, modifiers, column and row, while the move signal's first
    // argument is the set of held buttons.
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed[0][1].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(pressed[0][2].toInt(), 2);
    EXPECT_EQ(pressed[0][3].toInt(), 1);
    // At least one move is required, and only the last one's cell is checked.
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last()[0].value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
    EXPECT_EQ(moved.last()[2].toInt(), 3);
    EXPECT_EQ(moved.last()[3].toInt(), 2);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][2].toInt(), 3);
    EXPECT_EQ(released[0][3].toInt(), 2);
    // outside every cell the cell is -1, -1
    QTest::mouseMove(grid.viewport(), QPoint(395, 195));
    // The point lies past every cell, so the move reports column -1 and row -1.
    EXPECT_EQ(moved.last()[2].toInt(), -1);
    EXPECT_EQ(moved.last()[3].toInt(), -1);
}

TEST_F(StringGridInteractionTest, SelectionAndPickedFramesAreDrawnAroundTheirCells) {
    const QRect first = grid.CellRect(1, 1);
    const QRect last = grid.CellRect(2, 2);
    const QRect picked = grid.CellRect(3, 3);
    // A pixel just inside the left edge of cell (1,1) is read before any frame, so clearing can be
    // compared with it.
    const QColor untouched = PixelAt(QPoint(first.left() + 1, first.center().y()));
    // The frame is drawn around the outline of the block from (1,1) to (2,2): the outer edges take
    // its colour, but the right edge of (1,1), inside the block, does not.
    grid.SetSelectionFrame(QRect(QPoint(1, 1), QPoint(2, 2)));
    grid.SetPickedCell(3, 3);
    EXPECT_EQ(PixelAt(QPoint(first.left() + 1, first.center().y())),
              StringGrid::SelectionFrameColour());
    EXPECT_EQ(PixelAt(QPoint(last.right() - 1, last.center().y())),
              StringGrid::SelectionFrameColour());
    EXPECT_NE(PixelAt(QPoint(first.right() - 1, first.center().y())),
              StringGrid::SelectionFrameColour()); // inside the block: no frame
    EXPECT_EQ(PixelAt(QPoint(picked.left() + 1, picked.center().y())),
              StringGrid::PickedFrameColour());
    grid.ClearFrames();
    EXPECT_EQ(PixelAt(QPoint(first.left() + 1, first.center().y())), untouched);
    // ClearFrames also drops the picked cell, which then reads as (-1,-1).
    EXPECT_EQ(grid.PickedCell(), QPoint(-1, -1));
}

TEST_F(StringGridInteractionTest, HintsShowOverTheHoveredCellAndHideOnTheNextCell) {
    EXPECT_EQ(grid.HintDelay(), StringGrid::kDefaultHintDelay);
    grid.SetHintDelay(0); // the wait itself is the timer's business, not the test's
    // The provider gives the lines for each cell; its empty list for column 3 means no hint there.
    grid.SetHintProvider([](int col, int row) {
        if (col == 3) return QStringList();
        return QStringList{QStringLiteral("Математика %1").arg(row), QStringLiteral("Иванов")};
    });
    QTest::mouseMove(grid.viewport(), grid.CellRect(1, 2).center());
    // QTRY_VERIFY polls while running the event loop, because even with a delay of 0 the hint
    // appears only once events are processed.
    QTRY_VERIFY(grid.HintShown());
    QLabel* hint = grid.HintWindow();
    ASSERT_NE(hint, nullptr);
    // The provider's lines are joined with a newline.
    EXPECT_EQ(hint->text(), QStringLiteral("Математика 2\nИванов"));
    EXPECT_EQ(hint->geometry().topLeft(),
              grid.viewport()->mapToGlobal(grid.CellRect(1, 2).topLeft()));
    // The hint sits at the cell's top-left in global coordinates, is two font lines plus 8 high,
    // and is as wide as the column.
    EXPECT_EQ(hint->height(), 2 * QFontMetrics(grid.font()).height() + 8);
    EXPECT_EQ(hint->width(), grid.ColWidth(1));
    // another cell hides it; a cell without lines shows none
    QTest::mouseMove(grid.viewport(), grid.CellRect(3, 2).center());
    // Moving to another cell hides the hint at once, and after the wait, column 3's empty list
    // keeps it hidden.
    EXPECT_FALSE(grid.HintShown());
    QTest::qWait(20);
    EXPECT_FALSE(grid.HintShown());
    // switched off, no hint at all
    grid.SetHintsEnabled(false);
    // With hints switched off, no hint appears even over a cell that has lines.
    QTest::mouseMove(grid.viewport(), grid.CellRect(2, 1).center());
    QTest::qWait(20);
    EXPECT_FALSE(grid.HintShown());
}

} // namespace
} // namespace horalis
