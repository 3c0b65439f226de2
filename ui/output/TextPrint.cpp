/*
 * Turns a text into printable lines, works out how many pages they need and paints them on a
 * printer, page by page. PrintText cleans the lines with PrintableLines and sets a portrait layout
 * with the printer's minimum margins. It then measures the line height on the printer, so the page
 * count, and with it every page question, is known before the painter starts the job. The painter
 * is begun only for the first page actually printed, so skipping every page starts no job.
 */
#include "ui/output/TextPrint.h"

#include "data/ConfigFiles.h"
#include "ui/base/Text1251.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace horalis {
namespace {

// Scans back from the end past every character that QChar counts as a space, so a line of blanks
// gives an empty string.
QString WithoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) --end;
    return line.left(end);
}

} // namespace

QStringList PrintableLines(const QString& text) {
    QString plain = text;
    // Turning CR LF into LF first means the split on LF leaves no CR at the end of a line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    // Each line is trimmed before the empty tail is dropped, so a closing line of only blanks also
    // goes: "a\n\nb\n  \n" gives "a", "", "b".
    for (const QString& line : plain.split(QLatin1Char('\n'))) lines << WithoutTrailingBlanks(line);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int TextPageCount(int lineCount, int linesPerPage) {
    if (lineCount <= 0) return 0;
    // A per-page count below 1 is taken as 1, so the division is always defined; for example, 25
    // lines at 10 per page gives (25 + 9) / 10 = 3.
    linesPerPage = std::max(linesPerPage, 1);
    return (lineCount + linesPerPage - 1) / linesPerPage;
}

int PrintText(QPrinter& printer, const QFont& font, const QString& text, const PageQuestion& ask) {
    const QStringList lines = PrintableLines(text);
    // Nothing to print returns 0 before the printer's layout is touched.
    if (lines.isEmpty()) return 0;
    // No margins of our own: the text starts at the edge of what the printer can print. Margins
    // below the printer's own minimum would be refused, so the minimum is asked for.
    printer.setFullPage(false);
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);

    // Measured on the printer before the job starts, so that the questions come first.
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = std::max(metrics.height(), 1);
    const int printable = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // At least one line per page, even when the printable height is smaller than a line; 1000 px
    // at 40 px a line gives 25.
    const int perPage = std::max(printable / lineHeight, 1);
    const int pages = TextPageCount(static_cast<int>(lines.size()), perPage);

    QPainter painter;
    int printed = 0;
    for (int page = 0; page < pages; ++page) {
        // A single page is printed without asking, and without a callback every page counts as
        // Yes.
        if (pages > 1) {
            const MessageAnswer answer = ask ? ask(pages, page + 1) : MessageAnswer::Yes;
            if (answer == MessageAnswer::Cancel) break;
            if (answer == MessageAnswer::No) continue;
        }
        // The painter begins on the first page actually printed, so skipped leading pages use no
        // sheet; each later printed page needs newPage, whatever was skipped in between.
        if (printed == 0) {
            if (!painter.begin(&printer)) return -1;
            painter.setFont(font);
        } else if (!printer.newPage()) {
            printer.abort();
            painter.end();
            return -1;
        }
        const int first = page * perPage;
        const int last = std::min(first + perPage, static_cast<int>(lines.size()));
        // Lines are placed by their baseline: line k of the page has its top at k × lineHeight, so
        // its baseline is that plus the ascent.
        const int ascent = painter.fontMetrics().ascent();
        for (int i = first; i < last; ++i)
            painter.drawText(QPoint(0, (i - first) * lineHeight + ascent), lines.at(i));
        ++printed;
    }
    // When no page was printed the painter was never begun, so end is called only after a begin.
    if (printed > 0 && !painter.end()) return -1;
    return printed;
}

} // namespace horalis
