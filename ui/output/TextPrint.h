#pragma once
// The plain-text print of the results window: the lines of the text, page by page, at the left
// edge of the printable area of the chosen printer, one text height apart.
#include "ui/base/MessageBox.h"
#include "ui/output/PrintTarget.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFont;
class QPrinter;

namespace horalis {

// The lines of a text (CR LF or LF ends) as they are printed: each without its trailing blanks,
// and without the empty lines at the end.
QStringList PrintableLines(const QString& text);
// Pages for that many lines, rounded up; 0 for no lines.
int TextPageCount(int lineCount, int linesPerPage);

// Asked before every page when the text needs more than one: Yes prints the page, No skips
// it, Cancel stops. page counts from 1.
using PageQuestion = std::function<MessageAnswer(int pages, int page)>;

// Prints the text with the font in portrait orientation on the printer: lines per page = the
// printable height / the text height. Returns the number of pages printed (0 when there was
// nothing to print or every page was skipped), -1 when the print failed (the job is aborted).
int PrintText(QPrinter& printer, const QFont& font, const QString& text, const PageQuestion& ask);

} // namespace horalis
