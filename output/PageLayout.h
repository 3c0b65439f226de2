#pragma once
// The page layout of the prints, computed over measured sizes (device pixels) so that the
// drawing only measures fonts and paints: the grid printer's columns and rows per page, the
// timetable blocks placed on pages, and the checks of the page-range and margin boxes.
#include "output/TableExport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// The width of a text (Windows-1251) in a font of the device that prints it.
using TextMeasure = std::function<int(std::string_view)>;

// The "|"-pieces of a cell text; an empty text is one empty piece.
std::vector<std::string> CellPieces(std::string_view text);

// ---- Grid printer ----

struct GridMeasures {
    int headerHeight = 0; // one text line in the header font
    int bodyHeight = 0;   // one text line in the body font
    int blankWidth = 0;   // a blank in the body font
    int line = 1;         // line thickness
};
// The cell margin: a fifth of the body text height, at least 2.
int GridCellMargin(const GridMeasures& measures);

struct GridPageLayout {
    int cellMargin = 0;
    std::vector<int> columnWidths;    // 0 for a hidden column
    std::vector<int> headerRowHeights; // one per fixed row
    int bodyRowHeight = 0;
    int rowsPerPage = 1;
    int verticalPages = 1;
    std::vector<std::vector<int>> horizontalPages; // the columns of each horizontal page
    int HorizontalPageCount() const { return static_cast<int>(horizontalPages.size()); }
    // The body rows (grid row numbers) of vertical page v (from 0).
    std::vector<int> BodyRowsOf(int v, int rowCount, int fixedRows) const;
};

// Lays out a grid whose first fixedRows rows are header rows, in an area of the given size
// between the margins. Column width: the widest "|"-piece of the column's header cells (header
// font) and body cells (body font) plus two blanks. A header row is 2P + n header lines + L
// high (n: most pieces in a cell of that row), a body row linesPerRow body lines + 2P + L.
// Columns are packed from the left starting with L, each taking its width + L; a column that
// does not fit opens a new horizontal page (a column wider than the page has a page alone).
GridPageLayout LayoutGridPages(const TableGrid& grid, int fixedRows, int linesPerRow,
                               const GridMeasures& measures, const TextMeasure& headerWidth,
                               const TextMeasure& bodyWidth, int areaWidth, int areaHeight);

// The order in which the chosen pages are printed: every vertical page from vFrom to vTo and,
// within it, every horizontal page from hFrom to hTo (numbers from 1). Pairs (v, h) from 0.
std::vector<std::pair<int, int>> GridPrintOrder(int vFrom, int vTo, int hFrom, int hTo);

// ---- Timetable pages ----

struct TimetableMeasures {
    int titleHeight = 0;  // T
    int headerHeight = 0; // Hh
    int bodyHeight = 0;   // Hb
    int line = 1;         // L
};
int TitleGap(const TimetableMeasures& m);   // T / 5, at least L
int BodyMargin(const TimetableMeasures& m); // Hb / 5
// The block of one entity: the heading and day header, then one row per written period.
struct TimetableBlockShape {
    std::vector<int> periodLines; // text lines of each period row
};
// The heights of a block's parts as drawn: the head (heading, gap, line, day header), a period
// row of n lines (line, n × (Pb + Hb), Pb) and the closing line.
int BlockHeadHeight(const TimetableMeasures& m);
int PeriodRowHeight(const TimetableMeasures& m, int lines);
int BlockHeight(const TimetableMeasures& m, const TimetableBlockShape& block);

// A piece of a block on a page: its period rows [firstRow, firstRow + rowCount) drawn at y from
// the top of the area; continued when the rows before stand on an earlier page.
struct BlockPiece {
    int block = 0;
    int firstRow = 0;
    int rowCount = 0;
    int y = 0;
    bool continued = false;
};
using TimetablePage = std::vector<BlockPiece>;

// Places the blocks one under another, gap apart, each kept whole: a block that does not fit
// below the one before starts the next page. A block taller than a whole page is split between
// period rows over as many pages as it needs (each piece with its own head), never clipped; a
// piece holds at least one row. No blocks give no pages.
std::vector<TimetablePage> PaginateTimetable(const TimetableMeasures& m,
                                             const std::vector<TimetableBlockShape>& blocks,
                                             int areaHeight, int gap);

// The width of the label column and of every day column. The day column is the larger of the
// widest day name (header font) and the widest subject name (body font), each plus two blanks,
// but at most an equal share of what is left of the area after 2L, the label column and one L
// per day.
struct TimetableColumns {
    int labelWidth = 0;
    int dayWidth = 0;
    int TableWidth(int days, int line) const { return line + labelWidth + line + days * (dayWidth + line); }
};
TimetableColumns LayoutTimetableColumns(int labelTextWidth, int widestDayName, int widestSubject,
                                        int blankWidth, int line, int days, int areaWidth);

// The longest beginning of the text whose width + blank fits the width ("" when none does).
std::string ShortenToWidth(std::string_view text, const TextMeasure& width, int blank, int room);

// ---- Page range and margin boxes ----

enum class PageRangeCheck { Ok, FromOutside, ToOutside, ToBelowFrom };
// From and to must each lie in 1..count (checked in that order), and to not below from.
PageRangeCheck CheckPageRange(int from, int to, int count);
// A page number box's text: a whole number, or -1 when it cannot be read.
int ReadPageNumber(std::string_view text);
// Digits a page number box takes for a count: 1, 2 or 3.
int PageNumberDigits(int count);

// A margin box's text in hundredths of a millimetre: "-" or empty is 0; otherwise a whole
// number, optionally followed by a point and two digits. False when it cannot be read.
bool ReadMarginText(std::string_view text, int& hundredths);
// The text a margin box shows for hundredths of a millimetre: "-" for 0, "12" or "12.50".
std::string MarginText(int hundredths);
// Hundredths of a millimetre as device pixels at a resolution (dots per inch), and back.
int HundredthsToPixels(int hundredths, int dpi);
int PixelsToHundredths(int pixels, int dpi);

} // namespace horalis
