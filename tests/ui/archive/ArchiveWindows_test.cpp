// The archive windows driven offscreen: storing with the proposed description, describing again,
// deleting and restoring, each with its questions and messages.
#include "archive/VariantTransfer.h"
#include "platform/FaultSeam.h"
#include "tests/ui/UiFixture.h"
#include "ui/archive/TFEditVariant.h"
#include "ui/archive/TFVariants.h"
#include "ui/base/StringGrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

#include <cerrno>

namespace horalis::uitest {
namespace {

// Turns UTF-8 literals into a QStringList, so expected message lines compare directly with the
// recorded ones.
QStringList Lines(std::initializer_list<const char*> utf8) {
    QStringList lines;
    for (const char* line : utf8) lines << QString::fromUtf8(line);
    return lines;
}

// Each test starts with the demo school copied into the data folder of a fresh program folder.
class ArchiveWindowsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        CopyDemoSchool();
    }
    void TearDown() override {
        // Switches injected file errors off before the base teardown, so an error armed but not
        // yet reached cannot hit the cleanup or the next test.
        InjectFileFault(FileFault::Off, 0);
        UiTest::TearDown();
    }
    // Gives a path in the program folder, where the Var_NNNN variant folders are created next to
    // Data.
    std::string Program(const std::string& name) const { return folder / name; }
    // Stores a variant straight through StoreVariant, with no window, converting the description
    // to Windows-1251. An assertion failure here ends only this helper; the test itself goes on.
    void Store(int number, const char* utf8Description) {
        VariantEntry entry;
        entry.number = number;
        entry.description = Utf8ToCp1251(utf8Description);
        ASSERT_TRUE(StoreVariant(entry).Ok());
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the centre of the cell's rectangle on the viewport, so the grid's own mouse handling
    // makes the selection.
    static void ClickCell(StringGrid* grid, int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }
    // The window of the stored variants with three of them, the middle one of three lines.
    void StoreThree() {
        Store(1, "Първи");
        // CRLF separates the lines, so this description is three lines tall. The list test relies
        // on that for row heights.
        Store(2, "ред 1\r\nред 2\r\nред 3");
        Store(3, "Трети");
    }
};

// ---- storing ----

TEST_F(ArchiveWindowsTest, StoresWithTheProposedDescription) {
    // The hook inspects the proposed entry: the next free folder, Var_0001, shown disabled, and
    // the proposed description. It then presses OK, so the dialog's own handler decides its
    // result.
    dialogs.answer = [](QDialog& dialog) {
        auto& edit = dynamic_cast<TFEditVariant&>(dialog);
        EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Запис в архива"));
        EXPECT_EQ(edit.EditFolder->text(), QStringLiteral("Var_0001"));
        EXPECT_FALSE(edit.EditFolder->isEnabled());
        EXPECT_EQ(edit.Memo->toPlainText(), QStringLiteral("Вариант 1"));
        edit.show();
        Click(edit.BtnOk);
        return edit.result();
    };
    // Success returns true and shows one information message, whose last line is the variant
    // folder's path. Description.txt is written in Windows-1251, and Teachers.csv is copied byte
    // for byte.
    EXPECT_TRUE(StoreCurrentVariant(nullptr));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Information);
    EXPECT_EQ(messages[0].lines,
              Lines({"Текущите данни са записани", "успешно в папката"})
                  << QString::fromStdString(Program("Var_0001")));
    EXPECT_EQ(Cp1251ToUtf8(ReadText(Program("Var_0001/Description.txt"))), "Вариант 1");
    EXPECT_EQ(ReadText(Program("Var_0001/Teachers.csv")), ReadText(DataPath("Teachers.csv")));
}

// A memo holding only spaces, a newline and a tab counts as empty. OK shows one error and leaves
// the dialog open (result still Rejected) with focus on the memo. The Cancel afterwards adds no
// message, and no folder is created.
TEST_F(ArchiveWindowsTest, AnEmptyDescriptionIsRefusedAndTheMemoKeepsTheFocus) {
    dialogs.answer = [this](QDialog& dialog) {
        auto& edit = dynamic_cast<TFEditVariant&>(dialog);
        edit.show();
        edit.Memo->setPlainText(QStringLiteral("  \n\t "));
        Click(edit.BtnOk);
        EXPECT_EQ(edit.result(), QDialog::Rejected);
        EXPECT_EQ(edit.focusWidget(), edit.Memo);
        EXPECT_EQ(messages.size(), 1u);
        Click(edit.BtnCancel);
        return edit.result();
    };
    EXPECT_FALSE(StoreCurrentVariant(nullptr));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines,
              Lines({"Полето \"Описание (коментар)\"", "трябва да бъде попълнено."}));
    EXPECT_FALSE(std::filesystem::exists(Program("Var_0001")));
}

// The memo is built without showing it. It cuts 300 characters down to 250. BtnOkClick turns "\n"
// into "\r\n" in the entry's Windows-1251 description.
TEST_F(ArchiveWindowsTest, TheMemoHoldsAtMost250CharactersAndLinesEndInCrLf) {
    TFEditVariant edit(VariantEntry{}, false);
    edit.Memo->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(edit.Memo->toPlainText().size(), 250);
    edit.Memo->setPlainText(QStringLiteral("а\nб"));
    edit.BtnOkClick();
    EXPECT_EQ(Cp1251ToUtf8(edit.Entry().description), "а\r\nб");
}

// The error is armed inside the dialog hook, so the count of four operations starts only after the
// user accepts. The message has four lines: the outcome, the action that failed, a path inside
// Data, and the text for ENOSPC. No Var_0001 folder is left behind.
TEST_F(ArchiveWindowsTest, AFailedStoreSaysWhichFileAndShowsNoSuccess) {
    dialogs.answer = [](QDialog&) {
        InjectFileFaultAfter(4, ENOSPC);
        return static_cast<int>(QDialog::Accepted);
    };
    EXPECT_FALSE(StoreCurrentVariant(nullptr));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    ASSERT_EQ(messages[0].lines.size(), 4);
    EXPECT_EQ(messages[0].lines[0], QStringLiteral("Данните не са записани в архива."));
    EXPECT_EQ(messages[0].lines[1], QStringLiteral("Файлът не може да бъде копиран:"));
    EXPECT_TRUE(messages[0].lines[2].startsWith(QString::fromStdString(DataPath(""))));
    EXPECT_EQ(messages[0].lines[3], QStringLiteral("Няма достатъчно място на диска."));
    EXPECT_FALSE(std::filesystem::exists(Program("Var_0001")));
}

// ---- the list ----

TEST_F(ArchiveWindowsTest, NoVariantsGivesTheMessageAndNoWindow) {
    // With no variants, ShowVariants returns false and shows only the message; no dialog reaches
    // the hook.
    EXPECT_FALSE(ShowVariants(nullptr));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, Lines({"Няма записани данни."}));
}

// Row 0 holds the headers, and rows 1–3 the variants. Column 0 is the row number, column 3 a
// dd.mm.yyyy, hh:mm:ss time. Sorting the folder column checks the set of folder names. The
// description column takes the width the other three leave, minus the scroll bar extent and 6.
TEST_F(ArchiveWindowsTest, ListsTheVariantsWithTheirColumnsAndRowHeights) {
    StoreThree();
    TFVariants window(ListVariants());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Записани варианти"));
    StringGrid* grid = window.findChild<StringGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cell(0, 0), QString());
    EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("Папка"));
    EXPECT_EQ(grid->Cell(2, 0), QStringLiteral("Описание"));
    EXPECT_EQ(grid->Cell(3, 0), QStringLiteral("Време"));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid->Cell(0, row), QString::number(row));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d:\\d\\d$"))
                        .match(grid->Cell(3, row))
                        .hasMatch())
            << grid->Cell(3, row).toStdString();
    }
    // Folders made one after the other list in the order they were made.
    QStringList folders;
    for (int row = 1; row <= 3; ++row) folders << grid->Cell(1, row);
    folders.sort();
    EXPECT_EQ(folders, Lines({"Var_0001", "Var_0002", "Var_0003"}));
    for (int row = 1; row <= 3; ++row) {
        // A carriage return marks the three-line description. Its row is two line heights taller
        // than the default, one for each line after the first.
        const bool threeLines = grid->Cell(2, row).contains(QLatin1Char('\r'));
        EXPECT_EQ(grid->RowHeight(row),
                  grid->DefaultRowHeight() + (threeLines ? 2 * window.LineHeight() : 0));
    }
    EXPECT_EQ(grid->Row(), 3); // the last row is selected
    const int others = grid->ColWidth(0) + grid->ColWidth(1) + grid->ColWidth(3);
    EXPECT_EQ(grid->ColWidth(2),
              grid->width() - others - window.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 6);
}

// The row of Var_0002 is looked up rather than assumed. The edit dialog shows the CRLF description
// with plain line breaks. The saved text loses its outer spaces: "  нов\nтекст " is written as
// "нов\r\nтекст". The cell and row height follow, two lines giving one extra LineHeight, and
// success shows no message.
TEST_F(ArchiveWindowsTest, EditsADescriptionAndTheRowFollows) {
    StoreThree();
    TFVariants window(ListVariants());
    window.show();
    StringGrid* grid = window.Grid;
    int row = 1;
    while (grid->Cell(1, row) != QStringLiteral("Var_0002")) ++row;
    ClickCell(grid, 2, row);
    ASSERT_EQ(grid->Row(), row);
    dialogs.answer = [](QDialog& dialog) {
        auto& edit = dynamic_cast<TFEditVariant&>(dialog);
        EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Редактиране на описанието"));
        EXPECT_EQ(edit.EditFolder->text(), QStringLiteral("Var_0002"));
        EXPECT_EQ(edit.Memo->toPlainText(), QStringLiteral("ред 1\nред 2\nред 3"));
        edit.show();
        edit.Memo->setPlainText(QStringLiteral("  нов\nтекст "));
        Click(edit.BtnOk);
        return edit.result();
    };
    Click(window.BtnEdit);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FEditVariant")});
    EXPECT_EQ(Cp1251ToUtf8(ReadText(Program("Var_0002/Description.txt"))), "нов\r\nтекст");
    EXPECT_EQ(grid->Cell(2, row), QStringLiteral("нов\r\nтекст"));
    EXPECT_EQ(grid->RowHeight(row), grid->DefaultRowHeight() + window.LineHeight());
    EXPECT_TRUE(messages.empty());

    // A double click on a data cell edits too; a cancelled edit changes nothing.
    dialogs.answer = {};
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(Cp1251ToUtf8(ReadText(Program("Var_0002/Description.txt"))), "нов\r\nтекст");
}

TEST_F(ArchiveWindowsTest, ADescriptionThatCannotBeWrittenIsReported) {
    Store(1, "Първи");
    TFVariants window(ListVariants());
    window.show();
    dialogs.answer = [](QDialog& dialog) {
        auto& edit = dynamic_cast<TFEditVariant&>(dialog);
        edit.Memo->setPlainText(QStringLiteral("друг"));
        edit.BtnOkClick();
        InjectFileFault(FileFault::Next, EROFS);
        return edit.result();
    };
    Click(window.BtnEdit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines,
              Lines({"Описанието не може да бъде записано:"})
                  << QString::fromStdString(Program("Var_0001/Description.txt"))
                  << QStringLiteral("Дискът е защитен срещу запис."));
    EXPECT_EQ(window.Grid->Cell(2, 1), QStringLiteral("Първи"));
}

// The row-3 variant is deleted twice. Answering the question with Cancel keeps the folder and all
// rows. Answering OK asks again, then removes the folder and its row without a further message,
// and the selection moves to row 2, now the last.
TEST_F(ArchiveWindowsTest, DeletesAfterItsQuestion) {
    StoreThree();
    TFVariants window(ListVariants());
    window.show();
    const QString folder = window.Grid->Cell(1, 3);
    answer = false;
    Click(window.BtnDelete);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].lines, Lines({"Избраният архивен вариант на данните и разписанието",
                                        "ще бъдат изтрити от твърдия диск.",
                                        "Искате ли да продължите?"}));
    EXPECT_TRUE(std::filesystem::exists(Program(folder.toStdString())));
    EXPECT_EQ(window.Grid->RowCount(), 4);

    answer = true;
    Click(window.BtnDelete);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Program(folder.toStdString())));
    ASSERT_EQ(window.Grid->RowCount(), 3);
    for (int row = 1; row <= 2; ++row) EXPECT_NE(window.Grid->Cell(1, row), folder);
    EXPECT_EQ(window.Grid->Row(), 2);
}

// Deleting the only variant leaves one empty data row. Only Close stays enabled.
TEST_F(ArchiveWindowsTest, DeletingTheLastVariantLeavesOnlyClosing) {
    Store(1, "Първи");
    TFVariants window(ListVariants());
    window.show();
    Click(window.BtnDelete);
    EXPECT_EQ(window.Grid->Cell(1, 1), QString());
    EXPECT_FALSE(window.BtnEdit->isEnabled());
    EXPECT_FALSE(window.BtnDelete->isEnabled());
    EXPECT_FALSE(window.BtnRestore->isEnabled());
    EXPECT_TRUE(window.BtnClose->isEnabled());
}

// The error is armed only when the question is shown, so the deletion starts and fails on its
// third file operation with EACCES. The four-line error names the action and the reason. The row
// and Description.txt both remain.
TEST_F(ArchiveWindowsTest, ADeleteThatFailsHalfwayKeepsItsRowAndSaysWhy) {
    Store(1, "Първи");
    TFVariants window(ListVariants());
    window.show();
    messages.clear();
    recorder.choose = [](const MessageRecord& record) {
        if (record.kind == MessageKind::Question) InjectFileFaultAfter(3, EACCES);
        return MessageAnswer::Yes;
    };
    Click(window.BtnDelete);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Error);
    ASSERT_EQ(messages[1].lines.size(), 4);
    EXPECT_EQ(messages[1].lines[0], QStringLiteral("Архивният вариант не е изтрит."));
    EXPECT_EQ(messages[1].lines[1], QStringLiteral("Файлът не може да бъде изтрит:"));
    EXPECT_EQ(messages[1].lines[3], QStringLiteral("Достъпът е отказан."));
    EXPECT_EQ(window.Grid->Cell(1, 1), QStringLiteral("Var_0001"));
    EXPECT_TRUE(std::filesystem::exists(Program("Var_0001/Description.txt")));
}

// ShowVariants returns true once the restore is done, and the window is hidden. The question comes
// first. The information message then names Var_0002, where the replaced data was stored.
// Subjects.csv is back to its stored bytes, and Var_0002 holds the changed copy.
TEST_F(ArchiveWindowsTest, RestoresAfterItsQuestionAndNamesTheKeptState) {
    Store(1, "Първи");
    const std::string stored = ReadText(DataPath("Subjects.csv"));
    testing::WriteText(DataPath("Subjects.csv"), "changed");
    dialogs.answer = [this](QDialog& dialog) {
        auto& window = dynamic_cast<TFVariants&>(dialog);
        window.show();
        Click(window.BtnRestore);
        EXPECT_FALSE(window.isVisible());
        return window.result();
    };
    EXPECT_TRUE(ShowVariants(nullptr));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].lines, Lines({"Ще заместим текущите данните и разписанието",
                                        "с тези от избрания архивен вариант.",
                                        "Искате ли да продължите?"}));
    EXPECT_EQ(messages[1].kind, MessageKind::Information);
    EXPECT_EQ(messages[1].lines, Lines({"Данните са копирани успешно.",
                                        "Предишните данни са записани в Var_0002."}));
    EXPECT_EQ(ReadText(DataPath("Subjects.csv")), stored);
    EXPECT_EQ(ReadText(Program("Var_0002/Subjects.csv")), "changed");
}

// A Cancel answer yields only the question and changes nothing. An error armed at the question,
// forty operations later, makes the restore fail. It reports that the current data is unchanged,
// keeps the window open with a Rejected result, leaves Subjects.csv as "changed" and leaves no
// Var_0002.
TEST_F(ArchiveWindowsTest, ARestoreAnsweredCancelOrFailingLeavesTheDataAndTheWindow) {
    Store(1, "Първи");
    testing::WriteText(DataPath("Subjects.csv"), "changed");
    TFVariants window(ListVariants());
    window.show();
    answer = false;
    Click(window.BtnRestore);
    EXPECT_EQ(messages.size(), 1u);

    recorder.choose = [](const MessageRecord& record) {
        if (record.kind == MessageKind::Question) InjectFileFaultAfter(40, EACCES);
        return MessageAnswer::Yes;
    };
    Click(window.BtnRestore);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].kind, MessageKind::Error);
    EXPECT_EQ(messages[2].lines[0], QStringLiteral("Данните не са възстановени."));
    EXPECT_EQ(messages[2].lines[1], QStringLiteral("Текущите данни са без промяна."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(ReadText(DataPath("Subjects.csv")), "changed");
    EXPECT_FALSE(std::filesystem::exists(Program("Var_0002")));
}

} // namespace
} // namespace horalis::uitest
