/*
 * Computes print layouts in device units from measures and width callbacks supplied by the caller,
 * so nothing here draws. The grid printer sizes columns and rows and splits a TableGrid into
 * vertical pages of body rows and horizontal pages of column groups, leaving room on each page for
 * the fixed header rows. The timetable printer stacks class blocks down pages and splits a block
 * taller than a page into pieces with repeated heads. Page ranges and margins are parsed and
 * formatted, with margins held in hundredths of a millimetre.
 */
#include "output/PageLayout.h"

#include <algorithm>
#include <charconv>

namespace horalis {

// The text is split at every '|', each piece being one line of the cell. "a||b" gives "a", "" and
// "b"; text without a bar, including empty text, gives one piece.
std::vector<std::string> CellPieces(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

// ---- Grid printer ----

int GridCellMargin(const GridMeasures& measures) {
    // For example, a body height of 16 gives a margin of 3; the margin never drops below 2.
    return std::max(measures.bodyHeight / 5, 2);
}

// v counts from 0; body rows start after the fixed rows, and the last page may hold fewer. A v
// past the end gives no rows.
std::vector<int> GridPageLayout::BodyRowsOf(int v, int rowCount, int fixedRows) const {
    std::vector<int> rows;
    const int first = fixedRows + v * rowsPerPage;
    for (int row = first; row < std::min(first + rowsPerPage, rowCount); ++row) rows.push_back(row);
    return rows;
}

GridPageLayout LayoutGridPages(const TableGrid& grid, int fixedRows, int linesPerRow,
                               const GridMeasures& m, const TextMeasure& headerWidth,
                               const TextMeasure& bodyWidth, int areaWidth, int areaHeight) {
    GridPageLayout layout;
    const int rows = static_cast<int>(grid.rows.size());
    const int columns = grid.ColumnCount();
    fixedRows = std::clamp(fixedRows, 0, rows);
    linesPerRow = std::max(linesPerRow, 1);
    const int line = std::max(m.line, 1);
    layout.cellMargin = GridCellMargin(m);
    const int pad = layout.cellMargin;

    // Hidden columns keep width 0 and never join a horizontal page.
    layout.columnWidths.assign(static_cast<size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        if (!grid.Visible(c)) continue;
        int widest = 0;
        for (int r = 0; r < rows; ++r) {
            const TextMeasure& measure = r < fixedRows ? headerWidth : bodyWidth;
            for (const std::string& piece : CellPieces(grid.CellAt(r, c)))
                widest = std::max(widest, measure(piece));
        }
        // A column is as wide as its widest piece plus a blank on each side. Fixed rows are
        // measured with the header font and the rest with the body font.
        layout.columnWidths[static_cast<size_t>(c)] = widest + 2 * m.blankWidth;
    }

    int headerTotal = 0;
    for (int r = 0; r < fixedRows; ++r) {
        size_t pieces = 1;
        for (int c = 0; c < columns; ++c)
            if (grid.Visible(c)) pieces = std::max(pieces, CellPieces(grid.CellAt(r, c)).size());
        const int height = 2 * pad + static_cast<int>(pieces) * m.headerHeight + line;
        layout.headerRowHeights.push_back(height);
        headerTotal += height;
    }
    layout.bodyRowHeight = std::max(linesPerRow * m.bodyHeight + 2 * pad + line, 1);
    layout.rowsPerPage = std::max((areaHeight - headerTotal - line) / layout.bodyRowHeight, 1);
    const int bodyRows = rows - fixedRows;
    // Ceiling division, so 25 body rows at 23 per page give 2 pages. With no body rows there is
    // still one page.
    layout.verticalPages = std::max((bodyRows + layout.rowsPerPage - 1) / layout.rowsPerPage, 1);

    int used = line;
    for (int c = 0; c < columns; ++c) {
        if (!grid.Visible(c)) continue;
        const int width = layout.columnWidths[static_cast<size_t>(c)] + line;
        // Columns are packed greedily from the left. A new page starts when the next column would
        // overrun the width, but never while the current page is empty, so a column wider than the
        // area gets a page of its own.
        if (layout.horizontalPages.empty() ||
            (used + width > areaWidth && !layout.horizontalPages.back().empty())) {
            layout.horizontalPages.emplace_back();
            used = line;
        }
        layout.horizontalPages.back().push_back(c);
        used += width;
    }
    // With no visible columns there is still one, empty, horizontal page.
    if (layout.horizontalPages.empty()) layout.horizontalPages.emplace_back();
    return layout;
}

// The ranges are 1-based and inclusive and come out 0-based, with the vertical page outer. For
// example, pages 1..2 by 1..2 give (0,0), (0,1), (1,0), (1,1).
std::vector<std::pair<int, int>> GridPrintOrder(int vFrom, int vTo, int hFrom, int hTo) {
    std::vector<std::pair<int, int>> order;
    for (int v = vFrom; v <= vTo; ++v)
        for (int h = hFrom; h <= hTo; ++h) order.emplace_back(v - 1, h - 1);
    return order;
}

// ---- Timetable pages ----

int TitleGap(const TimetableMeasures& m) {
    // The gap under the title is a fifth of the title height, but never less than one rule.
    return std::max(m.titleHeight / 5, m.line);
}

int BodyMargin(const TimetableMeasures& m) {
    return m.bodyHeight / 5;
}

int BlockHeadHeight(const TimetableMeasures& m) {
    const int pb = BodyMargin(m);
    // The head is the title, its gap and a rule, then the header line with a margin above and
    // below.
    return m.titleHeight + TitleGap(m) + m.line + pb + m.headerHeight + pb;
}

int PeriodRowHeight(const TimetableMeasures& m, int lines) {
    const int pb = BodyMargin(m);
    return m.line + std::max(lines, 1) * (pb + m.bodyHeight) + pb;
}

int BlockHeight(const TimetableMeasures& m, const TimetableBlockShape& block) {
    // The extra m.line is the rule that closes the block.
    int height = BlockHeadHeight(m) + m.line;
    for (int lines : block.periodLines) height += PeriodRowHeight(m, lines);
    return height;
}

std::vector<TimetablePage> PaginateTimetable(const TimetableMeasures& m,
                                             const std::vector<TimetableBlockShape>& blocks,
                                             int areaHeight, int gap) {
    std::vector<TimetablePage> pages;
    // y is where the next piece starts on the last page.
    int y = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
        const TimetableBlockShape& block = blocks[static_cast<size_t>(b)];
        const int height = BlockHeight(m, block);
        if (pages.empty()) {
            newPage();
        } else if (!pages.back().empty()) {
            // The gap separates blocks on one page; when the block and the gap do not fit, the
            // block starts a fresh page instead.
            if (y + gap + height > areaHeight) newPage();
            else y += gap;
        }
        const int rows = static_cast<int>(block.periodLines.size());
        // A block that fits is placed whole. A block with no period rows is placed whole even when
        // too tall, since it cannot be split.
        if (y + height <= areaHeight || rows == 0) {
            pages.back().push_back({b, 0, rows, y, false});
            y += height;
            continue;
        }
        // Taller than the page: as many rows as fit under a head of their own, page by page.
        int row = 0;
        // Each piece repeats the head and is flagged as continued after the first. It takes at
        // least one row even if that row overruns the page, so the loop always progresses; a new
        // page follows each piece until the rows run out.
        while (row < rows) {
            int pieceHeight = BlockHeadHeight(m) + m.line;
            int count = 0;
            while (row + count < rows) {
                const int next = PeriodRowHeight(m, block.periodLines[static_cast<size_t>(row + count)]);
                if (count > 0 && y + pieceHeight + next > areaHeight) break;
                pieceHeight += next;
                ++count;
            }
            pages.back().push_back({b, row, count, y, row > 0});
            y += pieceHeight;
            row += count;
            if (row < rows) newPage();
        }
    }
    return pages;
}

TimetableColumns LayoutTimetableColumns(int labelTextWidth, int widestDayName, int widestSubject,
                                        int blankWidth, int line, int days, int areaWidth) {
    TimetableColumns columns;
    days = std::max(days, 1);
    columns.labelWidth = labelTextWidth + 2 * blankWidth;
    const int wanted = std::max(widestDayName, widestSubject) + 2 * blankWidth;
    const int share = (areaWidth - 2 * line - columns.labelWidth - days * line) / days;
    columns.dayWidth = std::max(std::min(wanted, share), 1);
    return columns;
}

std::string ShortenToWidth(std::string_view text, const TextMeasure& width, int blank, int room) {
    size_t length = text.size();
    while (length > 0 && width(text.substr(0, length)) + blank > room) --length;
    return std::string(text.substr(0, length));
}

// ---- Page range and margin boxes ----

PageRangeCheck CheckPageRange(int from, int to, int count) {
    // The checks run in order: from, then to, then their order. From 3 to 2 out of 5 gives
    // ToBelowFrom, and a count of 0 always gives FromOutside.
    if (from < 1 || from > count) return PageRangeCheck::FromOutside;
    if (to < 1 || to > count) return PageRangeCheck::ToOutside;
    if (to < from) return PageRangeCheck::ToBelowFrom;
    return PageRangeCheck::Ok;
}

// Only spaces are trimmed. Empty text, more than 6 characters, any non-digit left over, or a
// negative value all give -1.
int ReadPageNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 6) return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

int PageNumberDigits(int count) {
    // Counts of 1000 or more still give 3.
    return count >= 100 ? 3 : count >= 10 ? 2 : 1;
}

bool ReadMarginText(std::string_view text, int& hundredths) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A blank text or "-" means no margin.
    if (text.empty() || text == "-") {
        hundredths = 0;
        return true;
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Whole millimetres take 1 to 4 digits. With a point, exactly two digits must follow: "12.50"
    // gives 1250, while "12.5" and "-5" are rejected.
    if (whole.empty() || whole.size() > 4) return false;
    int millimetres = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), millimetres);
    if (error != std::errc() || end != whole.data() + whole.size() || millimetres < 0) return false;
    int fraction = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = text.substr(point + 1);
        if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' ||
            digits[1] > '9')
            return false;
        fraction = (digits[0] - '0') * 10 + (digits[1] - '0');
    }
    hundredths = millimetres * 100 + fraction;
    return true;
}

std::string MarginText(int hundredths) {
    // Zero or less writes "-". Otherwise the fraction is written only when nonzero, with two
    // digits: 1250 gives "12.50", 1205 gives "12.05" and 1200 gives "12".
    if (hundredths <= 0) return "-";
    std::string text = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        const int fraction = hundredths % 100;
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

int HundredthsToPixels(int hundredths, int dpi) {
    // There are 2540 hundredths of a millimetre in an inch, so 2540 at 96 dpi gives 96 pixels. The
    // 64-bit product keeps large values from overflowing, and the division truncates.
    return static_cast<int>(static_cast<long long>(hundredths) * dpi / 2540);
}

int PixelsToHundredths(int pixels, int dpi) {
    // A dpi of zero or less gives 0 instead of dividing by it.
    return dpi > 0 ? static_cast<int>(static_cast<long long>(pixels) * 2540 / dpi) : 0;
}

} // namespace horalis
