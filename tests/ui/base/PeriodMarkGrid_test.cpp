// The grid of marks: cell clicks toggle, line clicks set the state the line lacks, and the
// subject and teacher lists in their two orders.
#include "ui/base/OrderedCombos.h"
#include "ui/base/PeriodMarkGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>

namespace horalis {
namespace {

class PeriodMarkGridTest : public ::testing::Test {
protected:
    PeriodMarkGridTest() {
        grid.resize(400, 300);
        grid.SetDefaultColWidth(30);
        grid.SetDefaultRowHeight(20);
        grid.SetMarkSize(5, 4); // five days, four periods
        grid.show();
    }
    // A real click in the middle of the cell of the grid.
    void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        const QRect rect = grid.CellRect(col, row);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(grid.viewport(), button, {}, rect.center());
    }
    PeriodMarkGrid grid;
};

TEST_F(PeriodMarkGridTest, ACellClickTogglesOnlyWithTheLeftButton) {
    Click(2, 3);
    EXPECT_TRUE(grid.Marked(1, 2));
    Click(2, 3, Qt::RightButton);
    EXPECT_TRUE(grid.Marked(1, 2));
    Click(2, 3);
    EXPECT_FALSE(grid.Marked(1, 2));
    Click(0, 0); // the corner does nothing
    EXPECT_EQ(grid.MarkedInRow(0) + grid.MarkedInRow(1) + grid.MarkedInRow(2) + grid.MarkedInRow(3), 0);
}

TEST_F(PeriodMarkGridTest, ALineClickGivesTheLineTheStateItLacks) {
    struct Case {
        const char* what;
        bool tieMarks;
        int marked;   // cells of period 3 marked before (of five)
        int expected; // marked after the click on its label
    } cases[] = {
        {"two of five marked: all marked", false, 2, 5},
        {"three of five marked: all cleared", false, 3, 0},
        {"all marked: all cleared", false, 5, 0},
        {"none marked: all marked", false, 0, 5},
        {"school grid, three of five: cleared", true, 3, 0},
        {"school grid, two of five: marked", true, 2, 5},
    };
    for (const Case& c : cases) {
        grid.SetMarkSize(5, 4);
        grid.SetTieMarks(c.tieMarks);
        for (int day = 0; day < c.marked; ++day) grid.SetMarked(day, 2, true);
        Click(0, 3);
        EXPECT_EQ(grid.MarkedInRow(2), c.expected) << c.what;
        EXPECT_EQ(grid.MarkedInRow(1), 0) << c.what;
    }
}

TEST_F(PeriodMarkGridTest, TiesFollowTheGridsRule) {
    grid.SetMarkSize(4, 2);
    grid.SetMarked(0, 0, true);
    grid.SetMarked(1, 0, true);
    Click(0, 1);
    EXPECT_EQ(grid.MarkedInRow(0), 0); // a tie clears in the availability grids
    grid.SetTieMarks(true);
    grid.SetMarked(0, 0, true);
    grid.SetMarked(1, 0, true);
    Click(0, 1);
    EXPECT_EQ(grid.MarkedInRow(0), 4); // and marks in the school's class grid
}

TEST_F(PeriodMarkGridTest, AColumnHeaderClickSetsTheDay) {
    Click(3, 0);
    EXPECT_EQ(grid.MarkedInCol(2), 4);
    Click(3, 0);
    EXPECT_EQ(grid.MarkedInCol(2), 0);
}

TEST(OrderedCombos, ByNumberOrAlphabetically) {
    const std::vector<OrderedEntry> entries = {
        {"10", QStringLiteral("Английски"), 3}, {"2", QStringLiteral("Музика"), 1},
        {"1", QStringLiteral("български"), 2}};
    QComboBox combo;
    FillOrderedCombo(&combo, entries, true);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("1 български"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("10 Английски"));
    EXPECT_EQ(combo.itemData(2).toInt(), 3);
    QListWidget list;
    FillOrderedList(&list, entries, false, true);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Английски"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("български"));
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), 1);
}

} // namespace
} // namespace horalis
