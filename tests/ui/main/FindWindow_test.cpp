// The find window over a grid: the three methods, wrapping, the not-found message, the history
// of search texts and the column kept per list kind.
#include "ui/base/MessageBox.h"
#include "ui/base/StringGrid.h"
#include "ui/main/EntityLists.h"
#include "ui/main/FindRows.h"
#include "ui/main/TFFind.h"

#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace horalis {
namespace {

// The recorder is declared first, so it exists before the grid and the find window are built and
// is destroyed after them. shown refers into it, so it must be declared after it.
class FindWindowTest : public ::testing::Test {
protected:
    // A grid with a header row and the texts of column 1 (column 2 repeats them reversed).
    void Fill(const QStringList& texts) {
        // Column 0 stays empty. Row 0 holds the headers, and column 2 holds the texts in reverse
        // order. For example, {a, b, c} gives column 2 the values c, b, a. Attach comes last, so
        // the column list is read from the finished header.
        grid.SetColCount(3);
        grid.SetRowCount(static_cast<int>(texts.size()) + 1);
        grid.SetCell(1, 0, QStringLiteral("Име"));
        grid.SetCell(2, 0, QStringLiteral("Класна|стая"));
        for (int i = 0; i < texts.size(); ++i) {
            grid.SetCell(1, i + 1, texts[i]);
            grid.SetCell(2, i + 1, texts[texts.size() - 1 - i]);
        }
        grid.SetCurrent(1, 1);
        find.Attach(&grid, kSubjectsList);
    }
    void Search(const QString& text, FindMethod method, bool forward = true) {
        find.CmbText->setEditText(text);
        // The method's index in the combo box equals its enum value.
        find.CmbMethod->setCurrentIndex(static_cast<int>(method));
        (forward ? find.BtnNext : find.BtnPrevious)->click();
    }
    QStringList History() const {
        QStringList items;
        for (int i = 0; i < find.CmbText->count(); ++i) items << find.CmbText->itemText(i);
        return items;
    }

    uitest::MessageRecorder recorder;
    std::vector<MessageRecord>& shown = recorder.shown;
    StringGrid grid;
    TFFind find;
};

const QString kNotFound = QStringLiteral("Търсеният запис не е открит.");

TEST_F(FindWindowTest, TheWindowAndItsControls) {
    EXPECT_EQ(find.windowTitle(), QStringLiteral(" Търсене в таблица"));
    EXPECT_EQ(find.CmbMethod->count(), 3);
    EXPECT_EQ(find.CmbMethod->itemText(0), QStringLiteral("Пълно съвпадение"));
    EXPECT_EQ(find.CmbMethod->itemText(1), QStringLiteral("Съвпадение на думи"));
    EXPECT_EQ(find.CmbMethod->currentText(), QStringLiteral("Съвпадение на символи"));
    EXPECT_TRUE(find.BtnNext->isDefault());
    EXPECT_EQ(find.BtnClose->text(), QStringLiteral("Изход"));
    EXPECT_EQ(FFind(), &find);
}

TEST_F(FindWindowTest, ColumnsComeFromTheHeaderOfVisibleColumns) {
    Fill({QStringLiteral("а")});
    // Only the two columns with a header are offered. Each item's data is the grid column, and the
    // "|" in the caption becomes a space.
    ASSERT_EQ(find.CmbColumn->count(), 2);
    EXPECT_EQ(find.CmbColumn->itemText(1), QStringLiteral("Класна стая"));
    EXPECT_EQ(find.CmbColumn->itemData(1).toInt(), 2);
    // A width of 0 hides the column. Attach is called again to rebuild the list without it.
    grid.SetColWidth(1, 0);
    find.Attach(&grid, kSubjectsList);
    ASSERT_EQ(find.CmbColumn->count(), 1);
    EXPECT_EQ(find.CmbColumn->itemData(0).toInt(), 2);
}

TEST_F(FindWindowTest, ForwardFromTheLastRowContinuesAtTheFirst) {
    Fill({QStringLiteral("Химия"), QStringLiteral("Физика"), QStringLiteral("Химия")});
    grid.SetCurrent(1, 3);
    // The search starts after the current row. From row 3 it wraps to row 1, and the next search
    // skips the non-matching row 2 to reach row 3.
    Search(QStringLiteral("Химия"), FindMethod::WholeCell);
    EXPECT_EQ(grid.Row(), 1);
    Search(QStringLiteral("Химия"), FindMethod::WholeCell);
    EXPECT_EQ(grid.Row(), 3);
    // backward from the first row continues at the last
    grid.SetCurrent(1, 1);
    Search(QStringLiteral("Физика"), FindMethod::WholeCell, false);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FindWindowTest, OneDataRowIsComparedLast) {
    Fill({QStringLiteral("Химия")});
    // The first search finds nothing and shows one information message.
    Search(QStringLiteral("Физика"), FindMethod::AnyPart);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lines, QStringList({kNotFound}));
    EXPECT_EQ(shown[0].kind, MessageKind::Information);
    // The current row is compared last, so with one data row the search still finds it, and no new
    // message is shown.
    Search(QStringLiteral("Химия"), FindMethod::WholeCell);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(FindWindowTest, TheMethodsCompareWithoutLetterCase) {
    Fill({QStringLiteral("100"), QStringLiteral("10 а"), QStringLiteral("Математика")});
    grid.SetCurrent(1, 3);
    // From row 3 the search wraps to row 1. "100" is not the whole word "10", so row 2 is found
    // instead.
    Search(QStringLiteral("10"), FindMethod::WholeWord);
    EXPECT_EQ(grid.Row(), 2);
    // Every other row fails, so the current row 3 itself matches last, and the column stays 1.
    Search(QStringLiteral("мат"), FindMethod::AnyPart);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    Search(QStringLiteral("МАТЕМАТИКА"), FindMethod::WholeCell);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_TRUE(shown.empty());
    // No cell has "1" as a whole word, so the not-found message is shown.
    Search(QStringLiteral("1"), FindMethod::WholeWord);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(FindWindowTest, CellMatchingTable) {
    // Spaces, hyphens, commas, full stops and semicolons end a word. A letter inside a word does
    // not match as a whole word.
    const struct {
        FindMethod method;
        const char* cell;
        const char* text;
        bool match;
    } cases[] = {
        {FindMethod::WholeCell, "Химия", "химия", true},
        {FindMethod::WholeCell, "Химия", "Хим", false},
        {FindMethod::WholeWord, "10 а", "10", true},
        {FindMethod::WholeWord, "100", "10", false},
        {FindMethod::WholeWord, "Иван-Петров", "петров", true},
        {FindMethod::WholeWord, "а,б.в;г", "в", true},
        {FindMethod::WholeWord, "Абв", "б", false},
        {FindMethod::AnyPart, "Математика", "мат", true},
        {FindMethod::AnyPart, "IT Ниво", "it н", true},
        {FindMethod::AnyPart, "Математика", "физ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(CellMatches(c.method, QString::fromUtf8(c.cell), QString::fromUtf8(c.text)),
                  c.match);
    }
}

TEST_F(FindWindowTest, NothingHappensWithoutTextOrRows) {
    // An empty search text, a grid with only its header row and a window attached to no grid each
    // end the search without a message.
    Fill({QStringLiteral("Химия")});
    Search(QString(), FindMethod::AnyPart);
    EXPECT_TRUE(shown.empty());
    grid.SetRowCount(1);
    Search(QStringLiteral("Химия"), FindMethod::AnyPart);
    EXPECT_TRUE(shown.empty());
    TFFind detached;
    detached.CmbText->setEditText(QStringLiteral("Химия"));
    detached.BtnNext->click();
    EXPECT_TRUE(shown.empty());
}

TEST_F(FindWindowTest, FoundTextsGoToTheTopOfTheHistory) {
    QStringList texts;
    for (int i = 0; i < 14; ++i) texts << QStringLiteral("Текст %1").arg(i);
    Fill(texts);
    // All fourteen texts are found. The history keeps the twelve most recent, newest first, so
    // texts 13 down to 2 remain.
    for (int i = 0; i < 14; ++i) Search(texts[i], FindMethod::WholeCell);
    QStringList history = History();
    ASSERT_EQ(history.size(), 12);
    EXPECT_EQ(history.first(), texts[13]);
    EXPECT_EQ(history.last(), texts[2]);
    // A text found again moves to the top and is not added a second time.
    Search(texts[5], FindMethod::WholeCell);
    history = History();
    EXPECT_EQ(history.size(), 12);
    EXPECT_EQ(history.first(), texts[5]);
    EXPECT_EQ(history.count(texts[5]), 1);
    // a text not found stays out of the history
    Search(QStringLiteral("няма"), FindMethod::WholeCell);
    EXPECT_FALSE(History().contains(QStringLiteral("няма")));
}

TEST_F(FindWindowTest, HistoryRuleAlone) {
    QStringList history = {"a", "b", "c"};
    // A text already in the list moves to the front, and a new text is inserted at the front.
    PushFindHistory(history, "c");
    EXPECT_EQ(history, QStringList({"c", "a", "b"}));
    PushFindHistory(history, "d");
    EXPECT_EQ(history, QStringList({"d", "c", "a", "b"}));
}

TEST_F(FindWindowTest, EachListKindKeepsItsColumn) {
    StringGrid teachers;
    teachers.SetColCount(8);
    StringGrid rooms;
    rooms.SetColCount(5);
    // The selected column is remembered for each list kind when the window is attached to another
    // grid. It is restored when that kind is attached again.
    find.Attach(&teachers, kTeachersList);
    find.CmbColumn->setCurrentIndex(2);
    find.Attach(&rooms, kRoomsList);
    EXPECT_EQ(find.CmbColumn->currentIndex(), 0); // nothing kept yet
    find.CmbColumn->setCurrentIndex(3);
    find.Attach(&teachers, kTeachersList);
    EXPECT_EQ(find.CmbColumn->currentIndex(), 2);
    find.Attach(&rooms, kRoomsList);
    EXPECT_EQ(find.CmbColumn->currentIndex(), 3);
    // a kept column beyond the columns of the grid gives the first one
    StringGrid narrow;
    narrow.SetColCount(2);
    // The room kind remembered column index 3, which a grid with two columns cannot offer, so
    // index 0 is selected.
    find.Attach(&narrow, kRoomsList);
    EXPECT_EQ(find.CmbColumn->currentIndex(), 0);
}

TEST_F(FindWindowTest, ColumnMemoryHoldsThirtyTwoKinds) {
    FindColumnMemory memory;
    // Thirty-two kinds fit, so kind 32 keeps 32 % 5, which is 2. Kind 33 finds no room and gives
    // -1. A kind already held is updated in place.
    for (int kind = 1; kind <= 33; ++kind) memory.Remember(kind, kind % 5);
    EXPECT_EQ(memory.Recall(32), 2);
    EXPECT_EQ(memory.Recall(33), -1); // no free pair was left
    memory.Remember(7, 4);
    EXPECT_EQ(memory.Recall(7), 4);
}

TEST_F(FindWindowTest, ReturnInTheTextBoxSearchesForward) {
    Fill({QStringLiteral("Химия"), QStringLiteral("Физика")});
    find.show();
    find.CmbText->setEditText(QStringLiteral("Физика"));
    // Return in the text box's line edit runs a forward search, and the window stays open.
    QTest::keyClick(find.CmbText->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(find.isVisible());
    find.BtnClose->click();
    EXPECT_FALSE(find.isVisible());
}

TEST_F(FindWindowTest, HeaderCaptionsJoinTheirLines) {
    // "-|" joins the two lines without the hyphen, while a plain "|" becomes a space.
    EXPECT_EQ(HeaderCaption(QStringLiteral("Предпо-|читания")), QStringLiteral("Предпочитания"));
    EXPECT_EQ(HeaderCaption(QStringLiteral("Часове|седмично")), QStringLiteral("Часове седмично"));
    EXPECT_EQ(HeaderCaption(QStringLiteral("Номер")), QStringLiteral("Номер"));
}

} // namespace
} // namespace horalis
