// The results window and what it relies on: the plain-text print page by page, the questions
// asked before printing, the font and printer choices, and the three-answer question.
#include "ui/output/TFContextHelp.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/TextPrint.h"

#include "tests/ui/UiFixture.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <filesystem>

namespace horalis {
namespace {

// The number of pages of a PDF file written by the printer.
int PdfPages(const std::string& path) {
    // Tests the results window TFContextHelp and the plain-text printing behind it: line trimming,
    // page counting, PrintText with its per-page question, and the font, printer and three-answer
    // dialogs. The fixture routes every printer chosen through SetPrinterHook into a PDF file in
    // the test folder, so PdfPages can count printed pages from that file. recorder.choose answers
    // message boxes. Yes/No/Cancel questions are logged in choices and answered from pageAnswers
    // in order, then with Yes. All other questions follow answer.
    const QString bytes = QString::fromLatin1(QByteArray::fromStdString(uitest::ReadText(path)));
    // Matches each page object but not the page-tree node, whose type ends in an s.
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// A text of numbered lines.
QString NumberedLines(int count) {
    QStringList lines;
    // The two trailing spaces on each line test the trimming of trailing blanks. Lines are joined
    // with CRLF, as the window's text would be.
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("Ред %1  ").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

class ResultsWindowTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        SetPrinterHook([this](QPrinter& printer) {
            // When printerAvailable is false the hook refuses, and the window reports that no
            // printer is chosen.
            if (!printerAvailable) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(PdfPath()));
            return true;
        });
        // The page questions take their answers from pageAnswers (then Yes); the others from
        // answer.
        recorder.choose = [this](const MessageRecord& record) {
            if (record.buttons != MessageButtons::YesNoCancel)
                return answer ? MessageAnswer::Yes : MessageAnswer::Cancel;
            choices.push_back(record);
            // The nth page question takes pageAnswers[n]. With {Yes, No}, page 1 is printed, page
            // 2 is skipped, and any later page gets Yes.
            const size_t at = choices.size() - 1;
            return at < pageAnswers.size() ? pageAnswers[at] : MessageAnswer::Yes;
        };
    }
    void TearDown() override {
        // The hook is cleared so later tests use the default printer.
        SetPrinterHook({});
        uitest::UiTest::TearDown();
    }
    std::string PdfPath() const { return folder / "print.pdf"; }
    // A font large enough for a few dozen lines per page.
    static QFont LargeFont() {
        QFont font;
        font.setPointSize(24);
        return font;
    }
    // The pages the text needs on the test printer in the font (nothing is printed).
    static int PagesNeeded(const QString& text, const QFont& font = LargeFont()) {
        // A text that fits on one page is never asked about, so the callback does not run and the
        // default of 1 stands.
        int pages = 1;
        QPrinter printer(QPrinter::HighResolution);
        SelectChosenPrinter(printer);
        // The callback receives the total page count and the current page. Returning Cancel at the
        // first question stops the print, so only the count is learned.
        PrintText(printer, font, text, [&](int all, int) {
            pages = all;
            return MessageAnswer::Cancel;
        });
        return pages;
    }

    bool printerAvailable = true;
    std::vector<MessageRecord> choices;
    std::vector<MessageAnswer> pageAnswers;
};

TEST_F(ResultsWindowTest, PrintableLinesDropTrailingBlanksAndEmptyLines) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\r\n\r\n  \r\n", {}},
        {"a  \r\nb\r\n\r\n  \r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"x\n\n y \t\n", {QStringLiteral("x"), QString(), QStringLiteral(" y")}},
        {"\r\n Недостиг\r\n", {QString(), QStringLiteral(" Недостиг")}},
    };
    // Trailing spaces and tabs are cut from each line and trailing empty lines are dropped. Inner
    // and leading empty lines and leading spaces are kept.
    for (const Case& c : cases)
        EXPECT_EQ(PrintableLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST_F(ResultsWindowTest, PagesAreTheLinesPerPageRoundedUp) {
    struct Case {
        int lines;
        int perPage;
        int pages;
    } cases[] = {{0, 10, 0}, {1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {30, 10, 3}, {5, 0, 5}};
    // The page count is lines divided by perPage, rounded up: 11 lines at 10 per page give 2. Zero
    // lines give 0, and a perPage of 0 counts one page per line.
    for (const Case& c : cases)
        EXPECT_EQ(TextPageCount(c.lines, c.perPage), c.pages) << c.lines << "/" << c.perPage;
}

TEST_F(ResultsWindowTest, EveryPageIsAskedForWhenTheTextSpansSeveral) {
    const QString text = NumberedLines(150);
    const int pages = PagesNeeded(text);
    ASSERT_GE(pages, 3);
    struct Case {
        std::vector<MessageAnswer> answers;
        int printed;
        int asked;
    } cases[] = {
        {{}, pages, pages},
        {{MessageAnswer::Yes, MessageAnswer::No}, pages - 1, pages},
        {{MessageAnswer::Yes, MessageAnswer::Cancel}, 1, 2},
        {{MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Cancel}, 1, 3},
    };
    // With no answers, every page is asked for and printed. A No skips only its page. A Cancel
    // stops at its question, so Yes then Cancel prints page 1 after two questions.
    for (const Case& c : cases) {
        // The PDF is removed so its page count reflects only this case.
        std::filesystem::remove(PdfPath());
        pageAnswers = c.answers;
        choices.clear();
        std::vector<std::pair<int, int>> questions;
        QPrinter printer(QPrinter::HighResolution);
        ASSERT_EQ(SelectChosenPrinter(printer), PrinterReady::Ready);
        const int printed = PrintText(printer, LargeFont(), text, [&](int all, int page) {
            questions.emplace_back(all, page);
            return AskYesNoCancel({QStringLiteral("страница %1").arg(page)});
        });
        EXPECT_EQ(printed, c.printed);
        ASSERT_EQ(static_cast<int>(questions.size()), c.asked);
        for (int i = 0; i < c.asked; ++i)
            EXPECT_EQ(questions[static_cast<size_t>(i)], std::make_pair(pages, i + 1));
        EXPECT_EQ(PdfPages(PdfPath()), c.printed);
    }
}

TEST_F(ResultsWindowTest, ShortOrEmptyTextsAreNotAskedFor) {
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(SelectChosenPrinter(printer), PrinterReady::Ready);
    int asked = 0;
    const auto ask = [&](int, int) {
        ++asked;
        return MessageAnswer::Yes;
    };
    // A text of blanks has no printable lines, so it prints 0 pages and creates no file. A
    // one-line text prints one page without any question.
    EXPECT_EQ(PrintText(printer, LargeFont(), QStringLiteral(" \r\n\r\n"), ask), 0);
    EXPECT_FALSE(std::filesystem::exists(PdfPath()));
    EXPECT_EQ(PrintText(printer, LargeFont(), QStringLiteral("Един ред\r\n"), ask), 1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(PdfPages(PdfPath()), 1);
}

TEST_F(ResultsWindowTest, TheWindowShowsTheTextReadOnly) {
    TFContextHelp window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Резултати"));
    EXPECT_TRUE(window.Memo->isReadOnly());
    EXPECT_EQ(window.Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const struct {
        QPushButton* button;
        const char* caption;
    } buttons[] = {{window.BtnFont, "Шрифт..."},
                   {window.BtnPrinter, "Принтер..."},
                   {window.BtnPrint, "Отпечатване"},
                   {window.BtnExit, "Изход"}};
    for (const auto& b : buttons) EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
    window.SetText(QStringLiteral("\r\n Заглавие\r\n\r\n  ред"));
    // SetText turns CRLF into LF in Text and leaves the cursor at the start.
    EXPECT_EQ(window.Text(), QStringLiteral("\n Заглавие\n\n  ред"));
    EXPECT_EQ(window.Memo->textCursor().position(), 0);

    window.show();
    window.BtnExit->click();
    EXPECT_FALSE(window.isVisible());
    // Exit closes the window as accepted.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ResultsWindowTest, ShowResultsOpensTheWindowModallyWithTheText) {
    QString seen;
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* window = qobject_cast<TFContextHelp*>(&dialog)) seen = window->Text();
        // The window is not run. The text it was given is read, and Accepted is returned;
        // dialogs.shown records its object name.
        return static_cast<int>(QDialog::Accepted);
    };
    ShowResults(nullptr, QStringLiteral("a\r\nb"));
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FContextHelp")});
    EXPECT_EQ(seen, QStringLiteral("a\nb"));
}

TEST_F(ResultsWindowTest, PrintingAsksForThePrinterFirst) {
    TFContextHelp window;
    window.Memo->setFont(LargeFont());
    window.SetText(NumberedLines(3));

    // Three presses: with no printer, an error; with a printer but a No to the switch-on question,
    // nothing printed; with both, one page.
    printerAvailable = false;
    window.BtnPrint->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines, QStringList{QStringLiteral("Не е избран принтер.")});

    printerAvailable = true;
    answer = false; // the printer is not switched on
    window.BtnPrint->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Question);
    EXPECT_EQ(messages[1].lines, QStringList{QStringLiteral("Моля, включете принтера.")});
    EXPECT_FALSE(std::filesystem::exists(PdfPath()));

    answer = true;
    window.BtnPrint->click();
    EXPECT_EQ(PdfPages(PdfPath()), 1);
    EXPECT_TRUE(choices.empty()); // one page: no page questions
}

TEST_F(ResultsWindowTest, ALongTextAsksBeforeEveryPageWithItsNumber) {
    TFContextHelp window;
    window.Memo->setFont(LargeFont());
    window.SetText(NumberedLines(150));
    // The memo's font as the window resolves it, which is what the window prints with.
    const int pages = PagesNeeded(window.Text(), window.Memo->font());
    ASSERT_GE(pages, 2);
    choices.clear();
    // Only page 1 is answered No and the rest take Yes, so pages - 1 pages are printed. choices[1]
    // is the question for page 2, with the total and the page number.
    pageAnswers = {MessageAnswer::No};
    window.BtnPrint->click();
    ASSERT_EQ(static_cast<int>(choices.size()), pages);
    EXPECT_EQ(choices[1].lines,
              (QStringList{QStringLiteral("Текстът е разделен на %1 страници.").arg(pages),
                           QStringLiteral("Да отпечатаме ли 2 страница?")}));
    EXPECT_EQ(PdfPages(PdfPath()), pages - 1);
}

TEST_F(ResultsWindowTest, TheFontChoiceAppliesToTheMemoOnlyOnOk) {
    TFContextHelp window;
    const QFont before = window.Memo->font();
    // The rejected pass runs first and must leave the memo as it was. On accept, only the family,
    // size, bold and italic are copied, so the underline set in the dialog is not taken.
    for (const bool ok : {false, true}) {
        QFont chosen;
        dialogs.answer = [&](QDialog& dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            if (!fonts) return static_cast<int>(QDialog::Rejected);
            QFont font = fonts->currentFont();
            // Adding 7 points makes the accepted font differ from the memo's.
            font.setPointSize(before.pointSize() + 7);
            font.setUnderline(true);
            fonts->setCurrentFont(font);
            chosen = fonts->currentFont();
            return static_cast<int>(ok ? QDialog::Accepted : QDialog::Rejected);
        };
        window.BtnFont->click();
        const QFont font = window.Memo->font();
        if (!ok) {
            EXPECT_EQ(font, before);
            continue;
        }
        EXPECT_EQ(font.family(), chosen.family());
        EXPECT_EQ(font.pointSize(), before.pointSize() + 7);
        EXPECT_EQ(font.bold(), chosen.bold());
        EXPECT_EQ(font.italic(), chosen.italic());
        EXPECT_FALSE(font.underline()); // name, size, bold and italic only
    }
}

TEST_F(ResultsWindowTest, ThePrinterChoiceIsStoredWhenItChanged) {
    ASSERT_EQ(Printer().printerKind, 1); // a new Printer.cfg names the printer
    TFContextHelp window;
    // Each pass sets the system-default box. ChkPrinterClick disables the printer list when the
    // box is ticked. OK then stores printerKind as 0 for the default or 1 for a named printer.
    for (const bool systemDefault : {true, false}) {
        bool listEnabled = false;
        dialogs.answer = [&](QDialog& dialog) {
            auto* choice = qobject_cast<TFPrinterSettings*>(&dialog);
            if (!choice) return static_cast<int>(QDialog::Rejected);
            EXPECT_EQ(choice->windowTitle(), QStringLiteral(" Избор на принтер"));
            EXPECT_EQ(choice->ChkPrinter->isChecked(), Printer().printerKind == 0);
            choice->ChkPrinter->setChecked(systemDefault);
            choice->ChkPrinterClick();
            listEnabled = choice->ListBoxPrinter->isEnabled();
            choice->BtnOkClick();
            return choice->result();
        };
        window.BtnPrinter->click();
        EXPECT_EQ(listEnabled, !systemDefault);
        EXPECT_EQ(Printer().printerKind, systemDefault ? 0 : 1);
        // Clearing the records and reading the file again proves the choice was written to disk.
        ResetConfigRecords();
        ASSERT_TRUE(ReadPrinterSettings());
        EXPECT_EQ(Printer().printerKind, systemDefault ? 0 : 1);
    }
    // OK without a change and Cancel write nothing.
    std::filesystem::remove(folder / kPrinterFile);
    dialogs.answer = [](QDialog& dialog) {
        auto* choice = qobject_cast<TFPrinterSettings*>(&dialog);
        if (choice) choice->BtnOkClick();
        return dialog.result();
    };
    window.BtnPrinter->click();
    dialogs.answer = {};
    window.BtnPrinter->click();
    EXPECT_FALSE(std::filesystem::exists(folder / kPrinterFile));
    EXPECT_EQ(Printer().printerKind, 1);
    // Four openings in all: two in the loop and two here.
    EXPECT_EQ(dialogs.shown, QStringList(4, QStringLiteral("FPrinterSettings")));
}

TEST_F(ResultsWindowTest, ThreeAnswerQuestionsGoThroughTheMessageRoutine) {
    // With no chooser, answer decides: true gives Yes and false gives Cancel.
    recorder.choose = {};
    for (const bool ok : {true, false}) {
        answer = ok;
        EXPECT_EQ(AskYesNoCancel({QStringLiteral("?")}, QStringLiteral(" Заглавие")),
                  ok ? MessageAnswer::Yes : MessageAnswer::Cancel);
    }
    recorder.choose = [](const MessageRecord&) { return MessageAnswer::No; };
    EXPECT_EQ(AskYesNoCancel({QStringLiteral("?")}), MessageAnswer::No);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(messages[0].caption, QStringLiteral(" Заглавие"));
    // The question asked without a caption gets the default one.
    EXPECT_EQ(messages[2].caption, QStringLiteral(" Седмично разписание"));
    // An OK/Cancel question counts No as not OK.
    EXPECT_FALSE(ShowMessage(MessageKind::Question, {QStringLiteral("?")}));
    // messages[3] is the ShowMessage question, which uses OK/Cancel buttons.
    EXPECT_EQ(messages[3].buttons, MessageButtons::OkCancel);
}

} // namespace
} // namespace horalis
