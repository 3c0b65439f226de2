#pragma once
// The export of a grid (the main window's list or a report) as "Grid.csv" for a spreadsheet or
// "Grid.rtf" for a word processor. A cell may hold several lines separated by "|".
#include "platform/WriteResult.h"

#include <string>
#include <vector>

namespace horalis {

inline constexpr const char* kGridCsvFile = "Grid.csv";
inline constexpr const char* kGridRtfFile = "Grid.rtf";

// A grid as rows of cell texts (Windows-1251); row 0 is the header line. A row shorter than the
// grid reads as empty cells; a column without a hidden flag is visible.
struct TableGrid {
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> hidden;
    int ColumnCount() const;
    const std::string& CellAt(int row, int column) const;
    bool Visible(int column) const;
};

// Every grid line becomes as many text lines as the most "|"-pieces in one of its visible cells;
// line j holds the j-th piece of every column from the second on (hidden ones included), the
// columns separated by ";", each line ended by CR LF. The first column is not written.
std::string TableCsvBytes(const TableGrid& grid);
// An empty paragraph and a table of the visible columns (at most 31, 1000 twips each): the
// header line with its "|" turned into blanks, then the other lines as they are.
std::string TableRtfBytes(const TableGrid& grid);

// Write the file anew (atomically); false when it could not be written.
[[nodiscard]] WriteResult WriteTableCsv(const std::string& path, const TableGrid& grid);
[[nodiscard]] WriteResult WriteTableRtf(const std::string& path, const TableGrid& grid);

} // namespace horalis
