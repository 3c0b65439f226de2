// The page layout of the prints over measured sizes: every text is 10 pixels per byte wide, so
// that the expected columns and pages can be counted by hand.
#include "output/PageLayout.h"

#include <gtest/gtest.h>

#include <numeric>

namespace horalis {
namespace {

// Header and body texts are both measured with this, so a cell of n bytes is 10 × n pixels wide
// and every expected column can be worked out by hand.
int TenPerByte(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

// A grid with a header row and `rows` body rows whose cells are `widths[c]` bytes long.
TableGrid GridOfWidths(const std::vector<int>& widths, int rows) {
    // The loop runs rows + 1 times, so GridOfWidths({3}, 7) gives eight grid rows: row 0 is the
    // header and rows 1 to 7 are the body, all with the same cells.
    TableGrid grid;
    for (int r = 0; r <= rows; ++r) {
        std::vector<std::string> cells;
        for (int width : widths) cells.emplace_back(static_cast<size_t>(width), 'x');
        grid.rows.push_back(cells);
    }
    return grid;
}

// Heights and blank width stay fixed so that only the line thickness varies between cases; with a
// blank of 5 on both sides, a column of n bytes is 10 × n + 10 wide, as 4 bytes giving 50 in the
// header test shows.
GridMeasures Measures(int line) {
    GridMeasures m;
    m.headerHeight = 20;
    m.bodyHeight = 20; // cell margin 4
    m.blankWidth = 5;
    m.line = line;
    return m;
}

struct PackingCase {
    const char* name;
    std::vector<int> widths; // bytes per column (column width = 10 × bytes + 10)
    int areaWidth;
    std::vector<std::vector<int>> pages;
};

// Worked numbers: 4 bytes give a 50-pixel column, 52 with its line, so three need 2 + 156 = 158,
// and at 157 the third moves to a second page. A 10-byte column takes 112, so two never fit in
// 120. A 310-pixel column still gets a page of its own at width 100, and the two 30-pixel ones
// share the next. With no columns there is one empty page, not none.
TEST(GridPageLayout, PacksColumnsFromTheLeftIntoHorizontalPages) {
    // line 2: a page starts with 2 and each column takes its width + 2.
    const PackingCase cases[] = {
        {"all fit", {4, 4, 4}, 2 + 3 * 52, {{0, 1, 2}}},
        {"one pixel too narrow", {4, 4, 4}, 2 + 3 * 52 - 1, {{0, 1}, {2}}},
        {"each alone", {10, 10, 10}, 120, {{0}, {1}, {2}}},
        {"wider than the page alone", {30, 2, 2}, 100, {{0}, {1, 2}}},
        {"no columns", {}, 100, {{}}},
    };
    for (const PackingCase& c : cases) {
        const GridPageLayout layout = LayoutGridPages(GridOfWidths(c.widths, 3), 1, 1, Measures(2),
                                                      TenPerByte, TenPerByte, c.areaWidth, 1000);
        EXPECT_EQ(layout.horizontalPages, c.pages) << c.name;
    }
}

// The hidden middle column is left off every page and gets width 0, while the others keep 4 × 10 +
// 10 = 50; an area of 1000 holds them on one page.
TEST(GridPageLayout, SkipsHiddenColumns) {
    TableGrid grid = GridOfWidths({4, 4, 4}, 2);
    grid.hidden = {false, true, false};
    const GridPageLayout layout =
        LayoutGridPages(grid, 1, 1, Measures(1), TenPerByte, TenPerByte, 1000, 1000);
    EXPECT_EQ(layout.horizontalPages, (std::vector<std::vector<int>>{{0, 2}}));
    EXPECT_EQ(layout.columnWidths, (std::vector<int>{50, 0, 50}));
}

struct RowsCase {
    const char* name;
    int bodyRows;
    int line;
    int areaHeight;
    int rowsPerPage;
    int verticalPages;
};

TEST(GridPageLayout, RowsPerPageAndVerticalPages) {
    // Header row 2×4 + 20 + L, body row 20 + 2×4 + L; rows per page
    // (area − header − L) / body row.
    const RowsCase cases[] = {
        {"exactly ten rows", 10, 2, 30 + 2 + 10 * 30, 10, 1},
        {"eleventh row opens a page", 11, 2, 30 + 2 + 10 * 30, 10, 2},
        {"thicker line, fewer rows", 10, 6, 30 + 2 + 10 * 30, 8, 2},
        {"page smaller than a row", 5, 2, 10, 1, 5},
        {"no body rows", 0, 2, 500, 15, 1},
    };
    for (const RowsCase& c : cases) {
        const GridPageLayout layout = LayoutGridPages(GridOfWidths({3}, c.bodyRows), 1, 1,
                                                      Measures(c.line), TenPerByte, TenPerByte,
                                                      1000, c.areaHeight);
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage) << c.name;
        EXPECT_EQ(layout.verticalPages, c.verticalPages) << c.name;
    }
}

// The first header cell has three pieces, so the header row is 2 × 4 + 3 × 20 + 1 = 69. Column
// widths follow the widest piece in any row: "dddd" beats "ccc", and "zzzzzz" beats "x". The body
// row stays one piece high, 29, although "y|zzzzzz" has two pieces.
TEST(GridPageLayout, HeaderRowGrowsWithItsPiecesAndColumnsFitTheWidestPiece) {
    TableGrid grid;
    grid.rows = {{"a|bb|ccc", "x"}, {"dddd", "y|zzzzzz"}};
    const GridPageLayout layout =
        LayoutGridPages(grid, 1, 1, Measures(1), TenPerByte, TenPerByte, 1000, 1000);
    ASSERT_EQ(layout.headerRowHeights.size(), 1u);
    EXPECT_EQ(layout.headerRowHeights[0], 2 * 4 + 3 * 20 + 1);
    EXPECT_EQ(layout.columnWidths, (std::vector<int>{40 + 10, 60 + 10}));
    EXPECT_EQ(layout.bodyRowHeight, 20 + 8 + 1);
}

// Area 122 leaves (122 − 32) / 30 = 3 body rows a page, so seven rows give pages of 3, 3 and 1.
// Row numbers count the header as row 0, hence rows 1 to 3 on the first page and row 7 alone on
// the last.
TEST(GridPageLayout, BodyRowsOfAVerticalPage) {
    const GridPageLayout layout = LayoutGridPages(GridOfWidths({3}, 7), 1, 1, Measures(2),
                                                  TenPerByte, TenPerByte, 1000, 30 + 2 + 3 * 30);
    ASSERT_EQ(layout.verticalPages, 3);
    EXPECT_EQ(layout.BodyRowsOf(0, 8, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(layout.BodyRowsOf(2, 8, 1), (std::vector<int>{7}));
}

// For each first value, every second value is listed before the first value advances; a first
// argument above the second gives an empty order.
TEST(GridPageLayout, PrintOrderIsVerticalThenHorizontal) {
    EXPECT_EQ(GridPrintOrder(1, 2, 2, 3),
              (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
    EXPECT_TRUE(GridPrintOrder(2, 1, 1, 1).empty());
}

// ---- Timetable pages ----

TimetableMeasures Tm() {
    // In PeriodRowHeight each line of a row costs 24 (body 20 + margin 4), and a block head adds
    // the title, the gap, a line and a header row with its margins.
    TimetableMeasures m;
    m.titleHeight = 25; // gap 5
    m.headerHeight = 20;
    m.bodyHeight = 20; // margin 4
    m.line = 2;
    return m;
}

// Every piece lies inside the page, and the pieces of each block cover its rows once, in order.
void ExpectWholeAndUnclipped(const std::vector<TimetablePage>& pages,
                             const std::vector<TimetableBlockShape>& blocks, int areaHeight) {
    // This holds, for each block, the row its next piece must start at; a piece starting anywhere
    // else would mean rows were skipped or printed twice.
    std::vector<int> nextRow(blocks.size(), 0);
    for (const TimetablePage& page : pages) {
        ASSERT_FALSE(page.empty());
        for (const BlockPiece& piece : page) {
            const TimetableBlockShape& block = blocks[static_cast<size_t>(piece.block)];
            EXPECT_EQ(piece.firstRow, nextRow[static_cast<size_t>(piece.block)]);
            // Every piece is measured with a block head and a line of its own, so continued pieces
            // must also fit with their head.
            int height = BlockHeadHeight(Tm()) + Tm().line;
            for (int r = piece.firstRow; r < piece.firstRow + piece.rowCount; ++r)
                height += PeriodRowHeight(Tm(), block.periodLines[static_cast<size_t>(r)]);
            EXPECT_LE(piece.y + height, areaHeight) << "block " << piece.block;
            nextRow[static_cast<size_t>(piece.block)] += piece.rowCount;
        }
    }
    for (size_t b = 0; b < blocks.size(); ++b)
        EXPECT_EQ(nextRow[b], static_cast<int>(blocks[b].periodLines.size())) << "block " << b;
}

// Worked numbers: a head is 60, a one-line row is 2 + 24 + 4 = 30 and a two-line row is 54, so
// rows {1, 2} make 60 + 2 + 30 + 54 = 146. A title of 5 gets the line thickness 2 as its gap.
TEST(TimetablePages, HeightsAsDrawn) {
    EXPECT_EQ(TitleGap(Tm()), 5);
    EXPECT_EQ(BlockHeadHeight(Tm()), 25 + 5 + 2 + 4 + 20 + 4);
    EXPECT_EQ(PeriodRowHeight(Tm(), 2), 2 + 2 * 24 + 4);
    EXPECT_EQ(BlockHeight(Tm(), {{1, 2}}), 60 + 2 + 30 + 54);
    TimetableMeasures thin = Tm();
    thin.titleHeight = 5;
    EXPECT_EQ(TitleGap(thin), 2); // never below the line
}

struct PagingCase {
    const char* name;
    int blocks;
    int rowsPerBlock;
    int blocksPerPage; // how many whole blocks fit one page
    int pages;
};

TEST(TimetablePages, BlocksKeptWholeOnPages) {
    const int gap = 40;
    const PagingCase cases[] = {
        {"ten blocks, three a page", 10, 6, 3, 4},
        {"one block a page", 3, 6, 1, 3},
        {"all on one page", 4, 2, 4, 1},
        {"a single block", 1, 6, 1, 1},
    };
    for (const PagingCase& c : cases) {
        std::vector<TimetableBlockShape> blocks(static_cast<size_t>(c.blocks));
        for (auto& block : blocks) block.periodLines.assign(static_cast<size_t>(c.rowsPerBlock), 1);
        // Six one-line rows give 60 + 2 + 6 × 30 = 242 per block.
        const int height = BlockHeight(Tm(), blocks[0]);
        // Room for blocksPerPage blocks and their gaps, but not one more.
        const int area = c.blocksPerPage * height + (c.blocksPerPage - 1) * gap + gap / 2;
        // With three blocks a page, ten blocks take 3 + 3 + 3 + 1, that is 4 pages; the extra gap
        // / 2 leaves room below the last block but never for one more whole block.
        const std::vector<TimetablePage> pages = PaginateTimetable(Tm(), blocks, area, gap);
        EXPECT_EQ(static_cast<int>(pages.size()), c.pages) << c.name;
        for (const TimetablePage& page : pages) {
            EXPECT_LE(static_cast<int>(page.size()), c.blocksPerPage) << c.name;
            for (const BlockPiece& piece : page) {
                EXPECT_EQ(piece.firstRow, 0) << c.name;
                EXPECT_FALSE(piece.continued) << c.name;
            }
        }
        ExpectWholeAndUnclipped(pages, blocks, area);
    }
}

TEST(TimetablePages, BlockTallerThanAPageIsSplitNotClipped) {
    std::vector<TimetableBlockShape> blocks(3);
    blocks[0].periodLines = {1, 1};
    blocks[1].periodLines.assign(16, 6); // a class in six groups, every period
    blocks[2].periodLines = {1};
    const int area = 600;
    // Each of the 16 rows holds six lines, 2 + 6 × 24 + 4 = 150, so the block is 62 + 2400 = 2462
    // high, more than two pages.
    ASSERT_GT(BlockHeight(Tm(), blocks[1]), 2 * area);
    const std::vector<TimetablePage> pages = PaginateTimetable(Tm(), blocks, area, 40);
    ExpectWholeAndUnclipped(pages, blocks, area);
    // The tall block starts a page of its own, continues on the following pages with heads of
    // their own, and the next block follows its last piece.
    ASSERT_GE(pages.size(), 4u);
    // Block 0 is only 122 high, yet the tall block does not start below it on the same page: it
    // opens page 1 at y 0.
    EXPECT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[1].front().block, 1);
    EXPECT_EQ(pages[1].front().y, 0);
    EXPECT_FALSE(pages[1].front().continued);
    EXPECT_TRUE(pages[2].front().continued);
    EXPECT_EQ(pages.back().back().block, 2);
}

TEST(TimetablePages, ARowTallerThanThePageStillPrints) {
    std::vector<TimetableBlockShape> blocks(1);
    // A 40-line row is 2 + 40 × 24 + 4 = 966 high against an area of 300; it is still placed, one
    // row a page, rather than dropped.
    blocks[0].periodLines = {40, 40};
    const std::vector<TimetablePage> pages = PaginateTimetable(Tm(), blocks, 300, 40);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0].rowCount, 1);
    EXPECT_EQ(pages[1][0].rowCount, 1);
}

TEST(TimetablePages, NoBlocksNoPages) {
    // An empty block list gives no pages, whereas a grid with no columns still gets one horizontal
    // page.
    EXPECT_TRUE(PaginateTimetable(Tm(), {}, 1000, 40).empty());
}

TEST(TimetablePages, DayColumnsShareTheWidth) {
    // label "02" 20 + 2×5; wanted max(100, 80) + 10 = 110.
    const TimetableColumns wide = LayoutTimetableColumns(20, 100, 80, 5, 2, 5, 2000);
    EXPECT_EQ(wide.labelWidth, 30);
    EXPECT_EQ(wide.dayWidth, 110);
    // Each day column counts together with its line, 110 + 2, and the label column with its own,
    // so the table is 2 + 30 + 2 + 560 = 594 wide.
    EXPECT_EQ(wide.TableWidth(5, 2), 2 + 30 + 2 + 5 * 112);
    // A narrow page: (500 − 4 − 30 − 10) / 5 = 91.
    const TimetableColumns narrow = LayoutTimetableColumns(20, 100, 80, 5, 2, 5, 500);
    // 91 is 91.2 rounded down, so the table, 2 + 30 + 2 + 5 × 93 = 499, stays within 500.
    EXPECT_EQ(narrow.dayWidth, 91);
    EXPECT_LE(narrow.TableWidth(5, 2), 500);
}

TEST(TimetablePages, ShortenToWidthCutsFromTheEnd) {
    // Bytes are dropped from the end until the text fits: at 45, "abcd" is 40 wide, and at 4 not
    // even one 10-pixel byte fits.
    EXPECT_EQ(ShortenToWidth("abcdef", TenPerByte, 5, 100), "abcdef");
    EXPECT_EQ(ShortenToWidth("abcdef", TenPerByte, 5, 45), "abcd");
    EXPECT_EQ(ShortenToWidth("abcdef", TenPerByte, 5, 4), "");
}

// ---- Page range and margins ----

struct RangeCase {
    int from, to, count;
    PageRangeCheck expected;
};

TEST(PageRange, ChecksBothEndsThenTheOrder) {
    // The from end is checked first, so {-1, 2} reports it. Both ends are checked before the
    // order, so {1, 0} reports ToOutside rather than ToBelowFrom. With a count of 0, no page lies
    // inside.
    const RangeCase cases[] = {
        {1, 4, 4, PageRangeCheck::Ok},         {2, 2, 4, PageRangeCheck::Ok},
        {0, 4, 4, PageRangeCheck::FromOutside}, {5, 5, 4, PageRangeCheck::FromOutside},
        {1, 5, 4, PageRangeCheck::ToOutside},   {1, 0, 4, PageRangeCheck::ToOutside},
        {3, 2, 4, PageRangeCheck::ToBelowFrom}, {-1, 2, 4, PageRangeCheck::FromOutside},
        {1, 1, 0, PageRangeCheck::FromOutside},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(CheckPageRange(c.from, c.to, c.count), c.expected)
            << c.from << ".." << c.to << " of " << c.count;
}

TEST(PageRange, PageNumberTextsAndDigits) {
    // Blanks around the digits are allowed; empty, mixed or signed texts give -1. The digit count
    // is the number of decimal places: 9, 10 and 999 give 1, 2 and 3.
    EXPECT_EQ(ReadPageNumber("12"), 12);
    EXPECT_EQ(ReadPageNumber(" 3 "), 3);
    EXPECT_EQ(ReadPageNumber(""), -1);
    EXPECT_EQ(ReadPageNumber("1a"), -1);
    EXPECT_EQ(ReadPageNumber("-2"), -1);
    EXPECT_EQ(PageNumberDigits(9), 1);
    EXPECT_EQ(PageNumberDigits(10), 2);
    EXPECT_EQ(PageNumberDigits(999), 3);
}

struct MarginCase {
    const char* text;
    bool readable;
    int hundredths;
};

TEST(Margins, TextsInHundredthsOfAMillimetre) {
    // Readable texts are "-" or empty for 0, whole millimetres, or exactly two decimals. "12.5",
    // three decimals, a leading point and a sign are refused, and outer blanks are trimmed.
    // MarginText writes 0 back as "-", whole millimetres without decimals and the rest with two,
    // so 1205 gives "12.05".
    const MarginCase cases[] = {
        {"-", true, 0},    {"", true, 0},       {"15", true, 1500},  {"12.50", true, 1250},
        {"0.05", true, 5}, {"12.5", false, 0},  {"abc", false, 0},   {"1.234", false, 0},
        {".50", false, 0}, {"-5", false, 0},    {" 10 ", true, 1000},
    };
    for (const MarginCase& c : cases) {
        int value = -1;
        EXPECT_EQ(ReadMarginText(c.text, value), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(value, c.hundredths) << c.text;
        }
    }
    EXPECT_EQ(MarginText(0), "-");
    EXPECT_EQ(MarginText(1500), "15");
    EXPECT_EQ(MarginText(1205), "12.05");
}

TEST(Margins, HundredthsAndPixels) {
    // 2540 hundredths are 25.4 mm, one inch, so 300 pixels at 300 per inch. At 600, 21000 × 600 /
    // 2540 = 4960.6 becomes 4960, so the fraction is dropped. A resolution of 0 gives 0
    // hundredths.
    EXPECT_EQ(HundredthsToPixels(2540, 300), 300);
    EXPECT_EQ(HundredthsToPixels(21000, 600), 4960);
    EXPECT_EQ(PixelsToHundredths(300, 300), 2540);
    EXPECT_EQ(PixelsToHundredths(300, 0), 0);
}

} // namespace
} // namespace horalis
