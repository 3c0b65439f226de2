/*
 * Turns a TableGrid into the bytes of a CSV or RTF file and writes them through
 * WriteFileAtomically. Both formats read cells through CellAt and Visible, so short rows and
 * missing hidden flags need no special case. The CSV spreads "|"-pieces over extra text lines,
 * while the RTF keeps each cell as one table cell.
 */
#include "output/TableExport.h"

#include "output/RtfWriter.h"
#include "platform/Files.h"

#include <algorithm>
#include <string_view>

namespace horalis {

namespace {

constexpr int kRtfColumnLimit = 31;
constexpr int kRtfColumnWidth = 1000;

int PieceCount(std::string_view cell) {
    // There is one more piece than there are bars: "a|b|c" has 3 and "" has 1.
    return 1 + static_cast<int>(std::count(cell.begin(), cell.end(), '|'));
}

// The piece-th "|"-separated piece of the cell; empty when the cell has fewer.
std::string_view Piece(std::string_view cell, int piece) {
    // Each step drops one piece and its bar. For ("a|b|c", 1) the loop leaves "b|c" and the result
    // is "b"; ("a", 2) gives empty.
    for (; piece > 0; --piece) {
        const size_t bar = cell.find('|');
        if (bar == std::string_view::npos) return {};
        cell.remove_prefix(bar + 1);
    }
    return cell.substr(0, cell.find('|'));
}

} // namespace

int TableGrid::ColumnCount() const {
    // The count starts from the flag count, so hidden flags beyond the longest row still count as
    // columns.
    size_t columns = hidden.size();
    for (const std::vector<std::string>& row : rows) columns = std::max(columns, row.size());
    return static_cast<int>(columns);
}

const std::string& TableGrid::CellAt(int row, int column) const {
    // A static empty string keeps the returned reference valid for cells that do not exist.
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return empty;
    const std::vector<std::string>& cells = rows[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : empty;
}

bool TableGrid::Visible(int column) const {
    // A negative column, or one past the last flag, counts as visible.
    return column < 0 || column >= static_cast<int>(hidden.size()) ||
           !hidden[static_cast<size_t>(column)];
}

std::string TableCsvBytes(const TableGrid& grid) {
    std::string out;
    const int columns = grid.ColumnCount();
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        int lines = 1;
        for (int column = 0; column < columns; ++column) {
            // The line count looks at every visible column, the first one included, although the
            // first column is never written.
            if (grid.Visible(column)) lines = std::max(lines, PieceCount(grid.CellAt(row, column)));
        }
        // Cells are written whole, however long they are.
        for (int line = 0; line < lines; ++line) {
            // For a row "x", "a|b", "c" the output is "a;c" and then "b;", each ended by CR LF.
            for (int column = 1; column < columns; ++column) {
                if (column > 1) out += ';';
                out += Piece(grid.CellAt(row, column), line);
            }
            out += "\r\n";
        }
    }
    return out;
}

std::string TableRtfBytes(const TableGrid& grid) {
    std::vector<int> shown;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        // Only the first 31 visible columns are kept; later ones are dropped.
        if (grid.Visible(column) && static_cast<int>(shown.size()) < kRtfColumnLimit) {
            shown.push_back(column);
        }
    }
    std::vector<int> edges;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Right edges grow by 1000 twips each: three shown columns give 1000, 2000 and 3000.
        edges.push_back(static_cast<int>(i + 1) * kRtfColumnWidth);
    }
    RtfWriter rtf;
    rtf.Paragraph();
    rtf.TableStart(edges);
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
        if (row == 0) {
            rtf.HeaderRow();
        } else {
            rtf.DataRow();
        }
        for (int column : shown) {
            std::string text = grid.CellAt(row, column);
            // Only the header row has its bars replaced; in the other rows each "|" goes into the
            // cell as it is.
            if (row == 0) std::replace(text.begin(), text.end(), '|', ' ');
            rtf.Cell(RtfText(text));
        }
        rtf.RowEnd();
    }
    rtf.TableEnd();
    return rtf.Finish();
}

WriteResult WriteTableCsv(const std::string& path, const TableGrid& grid) {
    return WriteFileAtomically(path, TableCsvBytes(grid));
}

WriteResult WriteTableRtf(const std::string& path, const TableGrid& grid) {
    return WriteFileAtomically(path, TableRtfBytes(grid));
}

} // namespace horalis
