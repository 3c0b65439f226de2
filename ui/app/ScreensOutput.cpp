/*
 * Photographs the timetable viewer, the hour reports and the print and export dialogs, then prints
 * five documents to PDF files and turns each first page into a PNG. The final timetable is loaded,
 * and if no class has a lesson, an initial arrangement runs and the timetable is reloaded.
 * Printing relies on two hooks that are set before the print calls and cleared after them. The
 * printer hook sends every QPrinter to a PDF file, and the dialog hook confirms the print dialogs
 * without user input.
 */
#include "ui/app/Screens.h"

#include "arrange/InitialArrangement.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "platform/Process.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/main/TFMain.h"
#include "ui/output/HourReportWindows.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/PrintTarget.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintStringGrid.h"
#include "ui/output/TFPrintTables.h"
#include "ui/output/TFSelectPages.h"
#include "ui/output/TFShowTables.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPrinter>
#include <QTabWidget>

#include <cstdio>

namespace horalis {
namespace {

template <class Window> void Shoot(Window& window, const QString& folder, const QString& name) {
    window.show();
    Photograph(&window, folder, name);
    window.hide();
}

// The first page of a PDF as NAME-1.png beside it.
void FirstPageAsPicture(const QString& pdf) {
    // chopped(4) drops ".pdf", so FOLDER/pdf-teacher.pdf gives the stem FOLDER/pdf-teacher. With
    // -singlefile, pdftoppm writes stem.png from page 1 at 80 dpi. The path is printed only on
    // exit code 0.
    const QString stem = pdf.chopped(4);
    if (RunProcess("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf.toStdString(),
                                stem.toStdString()}) == 0)
        std::printf("%s.png\n", qPrintable(stem));
}

// Prints into FOLDER/NAME.pdf through print, then pictures its first page.
void PrintToPdf(const QString& folder, const QString& name, const std::function<void()>& print) {
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    // The lambda captures the path by value and accepts every printer. It is set only for the
    // single print call and cleared right after.
    SetPrinterHook([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    print();
    SetPrinterHook({});
    FirstPageAsPicture(pdf);
}

} // namespace

void PhotographOutputWindows(TFMain& main, const QString& folder) {
    // The demo school comes without a timetable: one arrangement gives the working timetable.
    LoadTimetable(FinalTimetable, false);
    bool empty = true;
    // Same all-classes-empty test as in the editor photographs.
    for (const ClassTimetable& record : Timetable().classes) empty = empty && record.totalLessons == 0;
    if (empty) {
        // Only the written result of the attempt is checked, and a failure is reported with its
        // path and reason.
        const ArrangementAttempt attempt = RunInitialArrangement(true, true, {});
        // The pictures are still taken from the loaded timetable; the failure is told.
        if (!attempt.written)
            std::fprintf(stderr, "could not write %s: %s\n", attempt.written.Path().c_str(),
                         attempt.written.Reason().c_str());
        LoadTimetable(FinalTimetable, true);
    }

    TFShowTables viewer(&main);
    viewer.resize(1150, 760);
    Shoot(viewer, folder, QStringLiteral("viewer-class"));
    // CmbShow 1 and 2 switch the viewer's view. ListBox row 3 is selected for the teacher picture.
    viewer.Check2->setChecked(true);
    viewer.ChkGroups->setChecked(true);
    viewer.CmbColors->setCurrentIndex(1);
    Shoot(viewer, folder, QStringLiteral("viewer-class-groups"));
    viewer.CmbShow->setCurrentIndex(1);
    viewer.ListBox->setCurrentRow(3);
    viewer.Check3->setChecked(true);
    Shoot(viewer, folder, QStringLiteral("viewer-teacher"));
    viewer.CmbShow->setCurrentIndex(2);
    Shoot(viewer, folder, QStringLiteral("viewer-room"));

    TFClassesHours classes(&main);
    classes.resize(1200, 760);
    Shoot(classes, folder, QStringLiteral("report-classes-hours"));
    TFTeachersHours teachers(&main);
    teachers.resize(1000, 700);
    Shoot(teachers, folder, QStringLiteral("report-teachers-hours"));
    TFSubjectRooms rooms(&main);
    rooms.resize(1000, 700);
    Shoot(rooms, folder, QStringLiteral("report-rooms"));
    rooms.CmbShow->setCurrentIndex(1);
    Shoot(rooms, folder, QStringLiteral("report-rooms-by-teachers"));

    // The grid print dialog works on the teachers report as a table.
    TFPrintStringGrid gridPrint(teachers.Report().AsTable(), 1, 1, &main);
    Shoot(gridPrint, folder, QStringLiteral("print-table-pages"));
    gridPrint.PageControl->setCurrentIndex(1);
    Shoot(gridPrint, folder, QStringLiteral("print-table-look"));
    TFPrintTables tablePrint(TimetablePrint(), &main);
    // Each of the three tabs is pictured as print-timetable-1 to print-timetable-3.
    for (int tab = 0; tab < 3; ++tab) {
        tablePrint.PageControl->setCurrentIndex(tab);
        Shoot(tablePrint, folder, QStringLiteral("print-timetable-%1").arg(tab + 1));
    }
    TFSelectPages pages(12, &main);
    Shoot(pages, folder, QStringLiteral("print-timetable-pages"));
    TFExport exportTable(ExportTarget::Excel, QStringLiteral("Grid.csv"), &main);
    Shoot(exportTable, folder, QStringLiteral("export-table"));
    TFExportTables exportTimetable(ExportTarget::Word, QStringLiteral("Horalis.rtf"), &main);
    Shoot(exportTimetable, folder, QStringLiteral("export-timetable"));

    // The prints, each into a PDF file whose first page is pictured.
    SetDialogHook([](QDialog& dialog) {
        // The hook presses OK or Print on any of the three dialog types and returns the dialog's
        // result. Any other dialog returns its result with nothing pressed.
        if (auto* layout = qobject_cast<TFPrintTables*>(&dialog)) layout->BtnOkClick();
        else if (auto* range = qobject_cast<TFSelectPages*>(&dialog)) range->BtnOkClick();
        else if (auto* grid = qobject_cast<TFPrintStringGrid*>(&dialog)) grid->BtnPrintClick();
        return dialog.result();
    });
    PrintToPdf(folder, QStringLiteral("pdf-timetable-classes"), [&] { PrintTimetables(&main); });
    PrintToPdf(folder, QStringLiteral("pdf-teacher"), [&] {
        // Indexing teachers[3] requires at least four teachers, and the next print requires at
        // least one class.
        PrintOneTimetable(2, Data().teachers[3].id, 7, false, &main);
    });
    PrintToPdf(folder, QStringLiteral("pdf-class-groups"), [&] {
        PrintOneTimetable(1, Data().classes[Data().classes.Count() - 1].id, 3, true, &main);
    });
    PrintToPdf(folder, QStringLiteral("pdf-report-classes-hours"), [&] {
        PrintTable(classes.Report().AsTable(), 1, &main);
    });
    PrintToPdf(folder, QStringLiteral("pdf-teachers-list"), [&] {
        // The main grid's fixed rows are passed as the number of heading rows.
        PrintTable(TableOfGrid(*main.Grid), main.Grid->FixedRows(), &main);
    });
    SetDialogHook({});
}

} // namespace horalis
