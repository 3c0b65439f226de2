#pragma once
// Where a print goes: the printer of the printer settings, the system's default printer, or a
// PDF file ("PDF файл", the last entry of the printer list, and the only choice when the system
// has no printer). A print with no printer, or one that fails, is told to the user.
#include "data/ConfigFiles.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace horalis {

// The printer list's entry that prints to a PDF file.
QString PdfPrinterEntry();
// The system's printers and, last, the PDF entry.
QStringList PrinterEntries();

// The printer of the printer settings: the named one while it is installed (or the PDF entry
// when that was chosen), else the system's default printer, else the PDF entry.
QString ChosenPrinterName();

enum class PrinterReady { Ready, NoPrinter, Cancelled };
// Points the printer at the chosen printer. For the PDF entry a file name is asked (Cancelled
// when the user gives none). While a hook is set, the hook prepares the printer instead (tests
// print to a file): true is Ready, false NoPrinter.
PrinterReady SelectChosenPrinter(QPrinter& printer, QWidget* owner = nullptr);
using PrinterHook = std::function<bool(QPrinter&)>;
void SetPrinterHook(PrinterHook hook);

// Points the printer at the chosen printer for measuring only (nothing asked; a PDF printer
// for the PDF entry or when there is none).
void SelectPrinterForMeasuring(QPrinter& printer);

// SelectChosenPrinter that tells "Не е избран принтер." when there is none; true when ready.
bool PreparePrinter(QPrinter& printer, QWidget* owner);
// Tells the user that the print failed (the job is already aborted).
void ReportPrintFailure(QWidget* owner);

// Paper of the page record (for a PDF file), the orientation, and margins raised to at least
// what the printer cannot print; the painter's origin is then the top left margin corner.
void ApplyPageRecord(QPrinter& printer, const PageRecord& page, bool landscape);

} // namespace horalis
