/*
 * Turns print settings into printer fonts and line widths, then measures grids and timetable
 * blocks with font metrics taken on the printer. It paints the pages that the layouts of
 * PageLayout assign. Each print function recomputes the same layout that its measure function
 * returns, so page numbers picked from a measure stay valid while the printer setup is unchanged.
 * Sheets are opened through NextSheet, and a refused sheet makes the print return -1.
 */
#include "ui/output/PrintPainter.h"

#include "data/SchoolData.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Text1251.h"
#include "ui/output/PrintTarget.h"
#include "ui/output/SettingFont.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace horalis {
namespace {

TextMeasure MeasureOf(const QFontMetrics& metrics) {
    // The metrics are captured by value, so the measure outlives the QFontMetrics it was made
    // from; Windows-1251 text is converted before measuring.
    return [metrics](std::string_view text) {
        return metrics.horizontalAdvance(FromCp1251(std::string(text)));
    };
}

QSize AreaOf(QPrinter& printer) {
    // The printable rectangle of the page layout, in device pixels at the printer's resolution:
    // the paper minus its margins.
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

// A line of thickness t: t adjacent one-pixel lines, drawn as one filled band.
void HorizontalLine(QPainter& painter, int x, int y, int width, int t) {
    painter.fillRect(QRect(x, y, width, t), Qt::black);
}

void VerticalLine(QPainter& painter, int x, int y, int height, int t) {
    painter.fillRect(QRect(x, y, t, height), Qt::black);
}

// Text written with its top at y.
void TextAt(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// Begins the job or the next sheet; false when the printer refused (the job is then aborted).
bool NextSheet(QPainter& painter, QPrinter& printer, bool first) {
    // On the first sheet only the result of begin decides; each later sheet needs newPage to
    // succeed.
    if (first) return painter.begin(&printer);
    if (printer.newPage()) return true;
    printer.abort();
    painter.end();
    return false;
}

} // namespace

GridPrintSetup GridSetupOf(const PrinterSettings& settings) {
    GridPrintSetup setup;
    setup.headerFont = FontOf(settings.headerFont);
    setup.bodyFont = FontOf(settings.bodyFont);
    // Thickness is kept to 1..12 pixels: a stored 0 draws 1-pixel lines and a stored 20 draws
    // 12-pixel lines.
    setup.line = std::clamp(static_cast<int>(settings.lineThickness), 1, 12);
    return setup;
}

TimetablePrintSetup TimetableSetupOf(const TimetablePrintSettings& settings) {
    TimetablePrintSetup setup;
    setup.titleFont = FontOf(settings.titleFont);
    setup.headerFont = FontOf(settings.headerFont);
    setup.bodyFont = FontOf(settings.bodyFont);
    setup.line = std::clamp(static_cast<int>(settings.lineThickness), 1, 12);
    return setup;
}

// ---- Grid ----

namespace {

GridMeasures GridMeasuresOf(QPrinter& printer, const GridPrintSetup& setup) {
    // Metrics made on the printer give heights and widths in printer pixels, the same units the
    // painting uses.
    const QFontMetrics header(setup.headerFont, &printer);
    const QFontMetrics body(setup.bodyFont, &printer);
    GridMeasures m;
    m.headerHeight = header.height();
    m.bodyHeight = body.height();
    m.blankWidth = body.horizontalAdvance(QLatin1Char(' '));
    m.line = setup.line;
    return m;
}

// One row of cells at y: a vertical line before each column and after the last, the pieces of
// each cell at W from its left edge and P below its top, and a closing line under the row.
void PaintGridRow(QPainter& painter, const TableGrid& grid, int row, const std::vector<int>& columns,
                  const GridPageLayout& layout, const GridMeasures& m, int y, int height,
                  int lineHeight) {
    const int line = m.line;
    int x = 0;
    for (int column : columns) {
        VerticalLine(painter, x, y, height, line);
        x += line;
        int textY = y + layout.cellMargin;
        // Each piece of a cell goes on its own line, lineHeight apart, starting one cell margin
        // below the row's top and one blank right of the frame.
        for (const std::string& piece : CellPieces(grid.CellAt(row, column))) {
            TextAt(painter, x + m.blankWidth, textY, FromCp1251(piece));
            textY += lineHeight;
        }
        x += layout.columnWidths[static_cast<size_t>(column)];
    }
    VerticalLine(painter, x, y, height, line);
    // The bottom line lies inside the row's height, so the next row starts directly under it.
    HorizontalLine(painter, 0, y + height - line, x + line, line);
}

} // namespace

GridPageLayout MeasureGridPages(QPrinter& printer, const TableGrid& grid, const GridPrintSetup& setup) {
    const GridMeasures m = GridMeasuresOf(printer, setup);
    const QSize area = AreaOf(printer);
    return LayoutGridPages(grid, setup.fixedRows, setup.linesPerRow, m,
                           MeasureOf(QFontMetrics(setup.headerFont, &printer)),
                           MeasureOf(QFontMetrics(setup.bodyFont, &printer)), area.width(),
                           area.height());
}

int PrintGridPages(QPrinter& printer, const TableGrid& grid, const GridPrintSetup& setup, int vFrom,
                   int vTo, int hFrom, int hTo) {
    const GridMeasures m = GridMeasuresOf(printer, setup);
    // The layout is recomputed here, so it reflects the printer as it is set up at print time.
    const GridPageLayout layout = MeasureGridPages(printer, grid, setup);
    const int rows = static_cast<int>(grid.rows.size());
    // Clamped so that more fixed rows than the grid has cannot index past its rows; a negative
    // count becomes 0.
    const int fixedRows = std::clamp(setup.fixedRows, 0, rows);
    QPainter painter;
    int printed = 0;
    for (const auto& [v, h] : GridPrintOrder(vFrom, vTo, hFrom, hTo)) {
        // Pairs outside the layout are skipped, so a range larger than the measured page count
        // prints only the pages that exist.
        if (v < 0 || v >= layout.verticalPages || h < 0 || h >= layout.HorizontalPageCount()) continue;
        if (!NextSheet(painter, printer, printed == 0)) return -1;
        const std::vector<int>& columns = layout.horizontalPages[static_cast<size_t>(h)];
        int tableWidth = m.line;
        for (int column : columns) tableWidth += layout.columnWidths[static_cast<size_t>(column)] + m.line;
        // A top line across this horizontal page's columns closes the frame above the first row,
        // which PaintGridRow does not draw.
        HorizontalLine(painter, 0, 0, tableWidth, m.line);
        int y = m.line;
        painter.setFont(setup.headerFont);
        // The fixed rows repeat at the top of every sheet in the header font, each with its own
        // measured height.
        for (int r = 0; r < fixedRows; ++r) {
            const int height = layout.headerRowHeights[static_cast<size_t>(r)];
            PaintGridRow(painter, grid, r, columns, layout, m, y, height, m.headerHeight);
            y += height;
        }
        painter.setFont(setup.bodyFont);
        for (int r : layout.BodyRowsOf(v, rows, fixedRows)) {
            PaintGridRow(painter, grid, r, columns, layout, m, y, layout.bodyRowHeight, m.bodyHeight);
            y += layout.bodyRowHeight;
        }
        ++printed;
    }
    // The painter was begun only if a sheet was printed; when no requested page exists, the result
    // is 0.
    if (printed > 0 && !painter.end()) return -1;
    return printed;
}

// ---- Timetable ----

namespace {

// Everything one timetable print measures once: metrics, column widths, the blank indent, the
// count of day columns and the vertical gap between blocks.
struct TimetableGeometry {
    TimetableMeasures m;
    TimetableColumns columns;
    int blank = 0;
    int days = 5;
    int gap = 0;
};

TimetableGeometry GeometryOf(QPrinter& printer, const TimetablePrintSetup& setup) {
    const QFontMetrics title(setup.titleFont, &printer);
    const QFontMetrics header(setup.headerFont, &printer);
    const QFontMetrics body(setup.bodyFont, &printer);
    TimetableGeometry g;
    g.m.titleHeight = title.height();
    g.m.headerHeight = header.height();
    g.m.bodyHeight = body.height();
    g.m.line = setup.line;
    g.blank = body.horizontalAdvance(QLatin1Char(' '));
    // The week's day count, kept to 1..kMaxDays so the day loops stay within the day names; blocks
    // are then spaced two body lines apart.
    g.days = std::clamp(WeekDays(), 1, kMaxDays);
    g.gap = 2 * g.m.bodyHeight;
    // The widest day name of the whole week, whatever the number of school days.
    int widestDay = 0;
    for (int day = 0; day < kMaxDays; ++day)
        widestDay = std::max(widestDay, header.horizontalAdvance(FromCp1251(DayName(day))));
    int widestSubject = 0;
    for (const SubjectRecord& subject : Data().subjects)
        widestSubject = std::max(widestSubject, body.horizontalAdvance(FromCp1251(FixedText(subject.name))));
    // The label column is sized from a two-digit text in the header font, together with the widest
    // day and subject names.
    g.columns = LayoutTimetableColumns(header.horizontalAdvance(QStringLiteral("02")), widestDay,
                                       widestSubject, g.blank, g.m.line, g.days,
                                       AreaOf(printer).width());
    return g;
}

std::vector<TimetableBlockShape> ShapesOf(const std::vector<EntityLines>& blocks) {
    std::vector<TimetableBlockShape> shapes;
    for (const EntityLines& block : blocks) {
        TimetableBlockShape& shape = shapes.emplace_back();
        // A period with no lines still counts as one line, the same rule PaintBlockPiece uses, so
        // pagination and painting agree on row heights.
        for (const PeriodLines& period : block.periods)
            shape.periodLines.push_back(std::max(static_cast<int>(period.lines.size()), 1));
    }
    return shapes;
}

// One piece of a block at y: the heading, the day header and its period rows.
void PaintBlockPiece(QPainter& painter, const EntityLines& block, const BlockPiece& piece,
                     const TimetableGeometry& g, const TimetablePrintSetup& setup) {
    const int line = g.m.line;
    const int pb = BodyMargin(g.m);
    const int tableWidth = g.columns.TableWidth(g.days, line);
    int y = piece.y;
    painter.setFont(setup.titleFont);
    // The heading starts one body margin right of the first day column's left edge, dayLeft(0).
    TextAt(painter, 2 * line + g.columns.labelWidth + pb, y, FromCp1251(block.heading));
    y += g.m.titleHeight + TitleGap(g.m);

    // The cells of a row: frames of thickness L and the texts shortened to their column.
    const auto frames = [&](int top, int height) {
        // Vertical lines go at the left edge, after the label column and after each day column;
        // the row's horizontal line is drawn separately.
        int x = 0;
        VerticalLine(painter, x, top, height, line);
        x += line + g.columns.labelWidth;
        for (int day = 0; day < g.days; ++day) {
            VerticalLine(painter, x, top, height, line);
            x += line + g.columns.dayWidth;
        }
        VerticalLine(painter, x, top, height, line);
    };
    const auto dayLeft = [&](int day) {
        return 2 * line + g.columns.labelWidth + day * (g.columns.dayWidth + line);
    };
    const QFontMetrics header(setup.headerFont, painter.device());
    const QFontMetrics body(setup.bodyFont, painter.device());
    const TextMeasure bodyWidth = MeasureOf(body);
    const TextMeasure headerWidth = MeasureOf(header);

    // The day header row is a top line followed by the header text between two body margins.
    const int headHeight = line + pb + g.m.headerHeight + pb;
    HorizontalLine(painter, 0, y, tableWidth, line);
    frames(y, headHeight);
    painter.setFont(setup.headerFont);
    for (int day = 0; day < g.days; ++day)
        TextAt(painter, dayLeft(day) + g.blank, y + line + pb,
               FromCp1251(ShortenToWidth(DayName(day), headerWidth, g.blank, g.columns.dayWidth)));
    y += headHeight;

    painter.setFont(setup.bodyFont);
    for (int r = piece.firstRow; r < piece.firstRow + piece.rowCount; ++r) {
        const PeriodLines& period = block.periods[static_cast<size_t>(r)];
        // At least one line, so an empty period keeps the height that pagination gave it.
        const int lines = std::max(static_cast<int>(period.lines.size()), 1);
        const int height = PeriodRowHeight(g.m, lines);
        HorizontalLine(painter, 0, y, tableWidth, line);
        frames(y, height);
        int textY = y + line + pb;
        TextAt(painter, line + g.blank, textY, QString::number(period.label));
        for (const std::vector<std::string>& cells : period.lines) {
            // Only as many days as both the week and this line's cells have are written; extra
            // cells are ignored.
            for (int day = 0; day < g.days && day < static_cast<int>(cells.size()); ++day) {
                const std::string text =
                    ShortenToWidth(cells[static_cast<size_t>(day)], bodyWidth, g.blank, g.columns.dayWidth);
                TextAt(painter, dayLeft(day) + g.blank, textY, FromCp1251(text));
            }
            // Each text line sits one body margin plus one body-text height below the previous
            // one.
            textY += pb + g.m.bodyHeight;
        }
        y += height;
    }
    HorizontalLine(painter, 0, y, tableWidth, line);
}

} // namespace

std::vector<TimetablePage> MeasureTimetablePages(QPrinter& printer,
                                                 const std::vector<EntityLines>& blocks,
                                                 const TimetablePrintSetup& setup) {
    const TimetableGeometry g = GeometryOf(printer, setup);
    return PaginateTimetable(g.m, ShapesOf(blocks), AreaOf(printer).height(), g.gap);
}

int PrintTimetablePages(QPrinter& printer, const std::vector<EntityLines>& blocks,
                        const TimetablePrintSetup& setup, int from, int to) {
    const TimetableGeometry g = GeometryOf(printer, setup);
    // Paginated again with the same inputs as MeasureTimetablePages, so page numbers taken from
    // that call select the same pieces.
    const std::vector<TimetablePage> pages =
        PaginateTimetable(g.m, ShapesOf(blocks), AreaOf(printer).height(), g.gap);
    QPainter painter;
    int printed = 0;
    // The range is clamped to 1..page count; when from is above to, nothing is printed and 0 is
    // returned.
    for (int page = std::max(from, 1); page <= std::min(to, static_cast<int>(pages.size())); ++page) {
        if (!NextSheet(painter, printer, printed == 0)) return -1;
        for (const BlockPiece& piece : pages[static_cast<size_t>(page - 1)])
            PaintBlockPiece(painter, blocks[static_cast<size_t>(piece.block)], piece, g, setup);
        ++printed;
    }
    if (printed > 0 && !painter.end()) return -1;
    return printed;
}

} // namespace horalis
