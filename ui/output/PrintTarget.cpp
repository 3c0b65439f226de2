/*
 * Decides where a print goes and points a QPrinter at it. The name in the printer settings is
 * checked against the installed printers, the PDF entry leads to a save dialog, and a hook set by
 * SetPrinterHook replaces the whole choice. Two function-local statics hold the hook and the last
 * PDF file name for the life of the process. ApplyPageRecord needs the selection made first,
 * because it reads the output format and that printer's minimum margins.
 */
#include "ui/output/PrintTarget.h"

#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"

#include <QDir>
#include <QFileDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace horalis {
namespace {

PrinterHook& Hook() {
    static PrinterHook hook;
    return hook;
}

// The PDF file of the last print, proposed again for the next one.
QString& LastPdfFile() {
    static QString path;
    return path;
}

QString AskPdfFile(QWidget* owner) {
    QString proposed = LastPdfFile();
    if (proposed.isEmpty()) {
        // With no earlier file, the proposal is Horalis.pdf in the export settings' folder, or in
        // the home folder when none is set.
        const QString folder = QString::fromStdString(FixedText(Export().exportFolder));
        proposed = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("Horalis.pdf"));
    }
    QFileDialog dialog(owner, QStringLiteral("PDF файл"), proposed,
                       QStringLiteral("PDF файлове (*.pdf);;Всички файлове (*)"));
    dialog.setObjectName(QStringLiteral("PdfFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    // Cancel or an empty selection returns an empty name, which SelectChosenPrinter turns into
    // Cancelled.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    LastPdfFile() = dialog.selectedFiles().first();
    return LastPdfFile();
}

} // namespace

QString PdfPrinterEntry() {
    return QStringLiteral("PDF файл");
}

QStringList PrinterEntries() {
    QStringList entries = QPrinterInfo::availablePrinterNames();
    entries << PdfPrinterEntry();
    return entries;
}

QString ChosenPrinterName() {
    const PrinterSettings& settings = Printer();
    // A printerKind of 0 ignores the stored name and goes straight to the system default.
    if (settings.printerKind != 0) {
        const QString name = FromCp1251(FixedText(settings.printerName));
        if (name == PdfPrinterEntry()) return name;
        if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) return name;
    }
    const QString system = QPrinterInfo::defaultPrinterName();
    return system.isEmpty() ? PdfPrinterEntry() : system;
}

PrinterReady SelectChosenPrinter(QPrinter& printer, QWidget* owner) {
    // A set hook replaces the whole selection, including the PDF file dialog.
    if (Hook()) return Hook()(printer) ? PrinterReady::Ready : PrinterReady::NoPrinter;
    const QString name = ChosenPrinterName();
    if (name == PdfPrinterEntry()) {
        const QString file = AskPdfFile(owner);
        if (file.isEmpty()) return PrinterReady::Cancelled;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return PrinterReady::Ready;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    // The named printer counts as ready only when QPrinter reports it valid; otherwise the result
    // is NoPrinter.
    return printer.isValid() ? PrinterReady::Ready : PrinterReady::NoPrinter;
}

void SelectPrinterForMeasuring(QPrinter& printer) {
    // Unlike SelectChosenPrinter, a hook that returns false falls through to the normal choice.
    if (Hook() && Hook()(printer)) return;
    const QString name = ChosenPrinterName();
    if (name != PdfPrinterEntry()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
        if (printer.isValid()) return;
    }
    // For the PDF entry or an unusable printer, measuring happens on a PDF printer with no output
    // file set.
    printer.setOutputFormat(QPrinter::PdfFormat);
}

void SetPrinterHook(PrinterHook hook) {
    Hook() = std::move(hook);
}

bool PreparePrinter(QPrinter& printer, QWidget* owner) {
    const PrinterReady ready = SelectChosenPrinter(printer, owner);
    // Cancelled is not told; only a missing printer shows the error.
    if (ready == PrinterReady::NoPrinter)
        ShowMessage(MessageKind::Error, {QStringLiteral("Не е избран принтер.")}, {}, owner);
    return ready == PrinterReady::Ready;
}

void ReportPrintFailure(QWidget* owner) {
    ShowMessage(MessageKind::Error,
                {QStringLiteral("Грешка при отпечатване."), QStringLiteral("Печатът е прекратен.")},
                {}, owner);
}

void ApplyPageRecord(QPrinter& printer, const PageRecord& page, bool landscape) {
    printer.setFullPage(false);
    // A PDF file takes the paper of the record; a printer keeps its own.
    if (printer.outputFormat() == QPrinter::PdfFormat && page.paperWidth > 0 && page.paperHeight > 0)
        printer.setPageSize(QPageSize(QSizeF(page.paperWidth / 100.0, page.paperHeight / 100.0),
                                      QPageSize::Millimeter));
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Set to millimetres before the minimum margins are read, so they compare directly with the
    // record's values.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF wanted(page.marginLeft / 100.0, page.marginTop / 100.0, page.marginRight / 100.0,
                           page.marginBottom / 100.0);
    // Each side takes the larger value: a wanted left margin of 2 mm against a minimum of 4.2 mm
    // gives 4.2 mm.
    layout.setMargins(QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                                std::max(wanted.right(), least.right()),
                                std::max(wanted.bottom(), least.bottom())));
    printer.setPageLayout(layout);
}

} // namespace horalis
