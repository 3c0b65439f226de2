// Every print kind into a PDF file, read back with pdftotext: the timetable of all classes with
// a page range, one teacher from the viewer, a report grid in pages, the results window's text;
// the PDF entry of the printer list, and the prints that cannot be made.
#include "OutputUiFixture.h"

#include "data/Lookups.h"
#include "output/HourReports.h"
#include "output/TimetableCellText.h"
#include "ui/base/Text1251.h"
#include "ui/output/PrintPainter.h"
#include "ui/output/TFContextHelp.h"
#include "ui/output/TFPrintStringGrid.h"
#include "ui/output/TFPrintTables.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/TFSelectPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>

namespace horalis {
namespace {

using uitest::OutputUiTest;

// A plain substring search in the UTF-8 page text that pdftotext produces.
bool Holds(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

// Headings and names are kept in CP1251 and converted here so they can be compared with the PDF's
// UTF-8 text.
std::string Utf8(const std::string& cp1251) {
    return FromCp1251(cp1251).toStdString();
}

class PrintingTest : public OutputUiTest {
protected:
    // The timetable pages as the print lays them out on the test printer.
    std::vector<TimetablePage> LayoutOf(const std::vector<EntityLines>& blocks) {
        // The layout is measured on a HighResolution printer prepared as the print prepares it,
        // with the measuring printer and the stored page record, so the test can expect these page
        // breaks in the PDF.
        QPrinter printer(QPrinter::HighResolution);
        SelectPrinterForMeasuring(printer);
        ApplyPageRecord(printer, TimetablePrint().page, false);
        return MeasureTimetablePages(printer, blocks, TimetableSetupOf(TimetablePrint()));
    }
    bool Said(const QString& line) const {
        for (const MessageRecord& record : messages)
            if (record.lines.contains(line)) return true;
        return false;
    }
};

TEST_F(PrintingTest, AllClassesWithAPageRangePrintTheChosenPagesWithTheirClasses) {
    TimetableExportOptions options;
    options.view = ClassesView;
    const std::vector<EntityLines> blocks = TimetableTexts(options);
    // More than four classes over at least three pages make a range of pages 2 to 3 possible and
    // different from page 1.
    ASSERT_GT(blocks.size(), 4u);
    const std::vector<TimetablePage> layout = LayoutOf(blocks);
    ASSERT_GE(layout.size(), 3u);
    int pageCount = 0;
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* tables = qobject_cast<TFPrintTables*>(&dialog)) {
            tables->CmbTableType->setCurrentIndex(0);
            tables->BtnOkClick();
        } else if (auto* pages = qobject_cast<TFSelectPages*>(&dialog)) {
            // The range combo lists one entry per page, which is compared with the measured page
            // count below.
            pageCount = pages->CmbToPage->count();
            pages->CmbFromPage->setEditText(QStringLiteral("2"));
            pages->CmbToPage->setEditText(QStringLiteral("3"));
            pages->BtnOkClick();
        }
        return dialog.result();
    };
    ASSERT_TRUE(PrintTimetables(nullptr));
    EXPECT_EQ(pageCount, static_cast<int>(layout.size()));
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        // Printing starts at page 2, so PDF page p holds measured page p+1; for example, pages[0]
        // must show the headings of layout[1].
        for (const BlockPiece& piece : layout[static_cast<size_t>(p + 1)]) {
            const std::string heading = Utf8(blocks[static_cast<size_t>(piece.block)].heading);
            EXPECT_TRUE(Holds(pages[static_cast<size_t>(p)], heading)) << heading << " on page " << p + 2;
        }
    }
    // The first page's classes are not printed.
    const std::string first = Utf8(blocks[static_cast<size_t>(layout[0].front().block)].heading);
    // The heading is searched together with its line end, so a longer heading that begins with the
    // same text does not count as a match.
    EXPECT_FALSE(Holds(pages[0] + pages[1], first + "\n")) << first;
    EXPECT_TRUE(Holds(pages[0], "Понеделник"));
}

TEST_F(PrintingTest, ThePrintLayoutIsSavedWhenItChanged) {
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* tables = qobject_cast<TFPrintTables*>(&dialog)) {
            // The stored kind is one more than the combo index, so index 2 is saved as 3. The
            // margin typed as 12.50 is stored in hundredths as 1250.
            tables->CmbTableType->setCurrentIndex(2);
            tables->CmbLeft->setEditText(QStringLiteral("12.50"));
            tables->BtnOkClick();
        }
        return static_cast<int>(QDialog::Rejected == dialog.result() ? QDialog::Rejected : dialog.result());
    };
    PrintTimetables(nullptr);
    EXPECT_EQ(TimetablePrint().kind, 3);
    EXPECT_EQ(int32_t{TimetablePrint().page.marginLeft}, 1250);
    // The changed layout is written to kTimetablePrintFile in the program folder.
    EXPECT_TRUE(std::filesystem::exists(folder / kTimetablePrintFile));
}

TEST_F(PrintingTest, AMarginThatCannotBeReadKeepsTheLayoutDialogOpen) {
    TFPrintTables dialog(TimetablePrint());
    // An unreadable margin keeps the dialog open without any message. The first check box caption
    // follows the table type: index 0 gives "Предмет" and index 1 gives "Паралелка".
    dialog.CmbTop->setEditText(QStringLiteral("abc"));
    dialog.BtnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog.Check1->text(), QStringLiteral(" Предмет"));
    dialog.CmbTableType->setCurrentIndex(1);
    EXPECT_EQ(dialog.Check1->text(), QStringLiteral(" Паралелка"));
}

TEST_F(PrintingTest, OneTeacherFromTheViewerOnOnePage) {
    const TeacherRecord teacher = Data().teachers[0];
    // One teacher's timetable fits on one page, and another teacher's name must not appear on it.
    ASSERT_TRUE(PrintOneTimetable(TeachersView, teacher.id, kContentFirst | kContentSecond, false, nullptr));
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Holds(pages[0], Utf8(TeacherNumberAndName(teacher.id))));
    // Another teacher's name is not there.
    EXPECT_FALSE(Holds(pages[0], Utf8(TeacherNumberAndName(Data().teachers[1].id))));
}

TEST_F(PrintingTest, AReportGridPrintsItsVerticalPagesWithTheirTeachers) {
    const HourReport report = TeacherHoursReport();
    // AsTable turns the report into grid rows, and its ThTeacher column holds the teacher names
    // that are looked for.
    const TableGrid grid = report.AsTable();
    int vertical = 0;
    GridPageLayout layout;
    dialogs.answer = [&](QDialog& dialog) {
        auto* print = qobject_cast<TFPrintStringGrid*>(&dialog);
        if (print == nullptr) return static_cast<int>(QDialog::Rejected);
        layout = print->Layout();
        // CmbVertTo holds one entry per vertical page; at least two are needed to show that the
        // "Учител" header is repeated on every page.
        vertical = print->CmbVertTo->count();
        print->BtnPrintClick();
        return dialog.result();
    };
    PrintTable(grid, 1, nullptr);
    ASSERT_GE(vertical, 2);
    ASSERT_EQ(layout.HorizontalPageCount(), 1);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(static_cast<int>(pages.size()), vertical);
    for (int v = 0; v < vertical; ++v) {
        EXPECT_TRUE(Holds(pages[static_cast<size_t>(v)], "Учител")) << "header on page " << v + 1;
        // Empty names are skipped because an empty string would be found on any page.
        for (int row : layout.BodyRowsOf(v, static_cast<int>(grid.rows.size()), 1)) {
            const std::string name = Utf8(grid.rows[static_cast<size_t>(row)][ThTeacher]);
            if (!name.empty()) {
                EXPECT_TRUE(Holds(pages[static_cast<size_t>(v)], name)) << name;
            }
        }
    }
}

TEST_F(PrintingTest, TheTablePrintChecksThePageNumbersAndRefillsOnAThickerLine) {
    const TableGrid grid = TeacherHoursReport().AsTable();
    TFPrintStringGrid dialog(grid, 1, 1);
    const int thin = dialog.Layout().rowsPerPage;
    // Index 11 gives a thicker line, so rows get taller, fewer fit on a page, and CmbVertTo is
    // refilled with the new vertical page count.
    dialog.CmbLinePixels->setCurrentIndex(11);
    EXPECT_LT(dialog.Layout().rowsPerPage, thin);
    EXPECT_EQ(dialog.CmbVertTo->count(), dialog.Layout().verticalPages);
    // 999 is past the last page, so the "Допустимите стойности" message is shown and no PDF is
    // written.
    dialog.CmbVertTo->setEditText(QStringLiteral("999"));
    dialog.BtnPrintClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Допустимите стойности"));
    EXPECT_FALSE(std::filesystem::exists(pdfPath));
    // Landscape makes the page wider: never more horizontal pages.
    const int portraitPages = dialog.Layout().HorizontalPageCount();
    // Landscape gives a wider page, so the column count per page can only grow and the horizontal
    // page count cannot rise.
    dialog.CmbOrientation->setCurrentIndex(1);
    EXPECT_LE(dialog.Layout().HorizontalPageCount(), portraitPages);
}

TEST_F(PrintingTest, AWideGridGivesHorizontalPagesAndPrintsTheChosenOnes) {
    TableGrid grid;
    grid.rows = {{}, {}};
    // Twelve columns, each over 30 characters wide, cannot fit across one page, so at least two
    // horizontal pages exist; printing only page 2 leaves out the "Колона0" heading.
    for (int c = 0; c < 12; ++c) {
        grid.rows[0].push_back(ToCp1251(QStringLiteral("Колона%1").arg(c)));
        grid.rows[1].push_back(std::string(30, 'x') + std::to_string(c));
    }
    dialogs.answer = [&](QDialog& dialog) {
        auto* print = qobject_cast<TFPrintStringGrid*>(&dialog);
        if (print == nullptr) return static_cast<int>(QDialog::Rejected);
        EXPECT_GE(print->CmbHorzTo->count(), 2);
        print->CmbHorzFrom->setEditText(QStringLiteral("2"));
        print->CmbHorzTo->setEditText(QStringLiteral("2"));
        print->BtnPrintClick();
        return dialog.result();
    };
    PrintTable(grid, 1, nullptr);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(Holds(pages[0], "Колона0 "));
}

TEST_F(PrintingTest, ThePageRangeDialogKeepsABackwardRangeOpenSilently) {
    // With 12 pages, the end combo starts at 12.
    TFSelectPages dialog(12);
    EXPECT_EQ(dialog.CmbToPage->currentText(), QStringLiteral("12"));
    dialog.CmbFromPage->setEditText(QStringLiteral("5"));
    dialog.CmbToPage->setEditText(QStringLiteral("4"));
    // A backward range from 5 to 4 stays open without a message; 13, past the end, is told with
    // the allowed range of 1 to 12; a range from 5 to 7 is accepted.
    dialog.BtnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty());
    dialog.CmbToPage->setEditText(QStringLiteral("13"));
    dialog.BtnOkClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(2), QStringLiteral("са от 1 до 12."));
    dialog.CmbToPage->setEditText(QStringLiteral("7"));
    dialog.BtnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.From(), 5);
    EXPECT_EQ(dialog.To(), 7);
}

TEST_F(PrintingTest, NoPrinterIsToldAndNothingPrinted) {
    // The printer hook then refuses, so the print is told and no PDF is written.
    printerAvailable = false;
    EXPECT_FALSE(PrintOneTimetable(ClassesView, Data().classes[0].id, 1, false, nullptr));
    EXPECT_TRUE(Said(QStringLiteral("Не е избран принтер.")));
    EXPECT_FALSE(std::filesystem::exists(pdfPath));
}

TEST_F(PrintingTest, AFailedPrintIsTold) {
    // The folder of the PDF does not exist, so the print fails and "Грешка при отпечатване." is
    // said.
    pdfPath = folder / "missing/folder/print.pdf";
    EXPECT_FALSE(PrintOneTimetable(ClassesView, Data().classes[0].id, 1, false, nullptr));
    EXPECT_TRUE(Said(QStringLiteral("Грешка при отпечатване.")));
}

TEST_F(PrintingTest, ThePdfEntryIsLastAndAsksForTheFile) {
    // With the hook cleared, the real printer choice is used. printerKind 1 with the name "PDF
    // файл" selects the last list entry, and printing then asks for the file through a dialog
    // named PdfFileDialog.
    SetPrinterHook({});
    TFPrinterSettings choice(Printer());
    ASSERT_GE(choice.ListBoxPrinter->count(), 1);
    EXPECT_EQ(choice.ListBoxPrinter->item(choice.ListBoxPrinter->count() - 1)->text(), QStringLiteral("PDF файл"));
    Printer().printerKind = 1;
    SetFixedText(Printer().printerName, ToCp1251(QStringLiteral("PDF файл")));
    EXPECT_EQ(ChosenPrinterName(), QStringLiteral("PDF файл"));
    const std::string chosen = folder / "chosen file.pdf";
    dialogs.answer = [&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr) return static_cast<int>(QDialog::Rejected);
        files->selectFile(QString::fromStdString(chosen));
        return static_cast<int>(QDialog::Accepted);
    };
    ASSERT_TRUE(PrintOneTimetable(RoomsView, Data().rooms[0].id, 1, false, nullptr));
    EXPECT_EQ(dialogs.shown.value(0), QStringLiteral("PdfFileDialog"));
    const std::vector<std::string> pages = uitest::PdfPageTexts(chosen);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Holds(pages[0], Utf8(RoomNumberAndName(Data().rooms[0].id))));
    // No file given: nothing printed, nothing said.
    dialogs.answer = {};
    messages.clear();
    EXPECT_FALSE(PrintOneTimetable(RoomsView, Data().rooms[0].id, 1, false, nullptr));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintingTest, TheResultsWindowTextPrintsItsLinesPageByPage) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("Учител номер %1").arg(i);
    TFContextHelp window;
    window.SetText(lines.join(QStringLiteral("\r\n")));
    window.BtnPrintClick();
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(Holds(pages[0], "Учител номер 1\n"));
    EXPECT_TRUE(Holds(pages.back(), "Учител номер 200"));
    EXPECT_FALSE(Holds(pages[0], "Учител номер 200"));
}

} // namespace
} // namespace horalis
