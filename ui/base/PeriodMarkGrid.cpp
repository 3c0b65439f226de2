/*
 * A StringGrid with one fixed header row and one fixed label column; every other cell is an on/off
 * mark kept in marks_, a row-major table sized by SetMarkSize. Clicks reach ClickCell through the
 * grid's CellMouseDown signal. PaintMark, connected to DrawCell, paints the marks over the grid's
 * own drawing. A mark position is its grid position minus one in each direction, so mark (0, 0) is
 * grid cell (1, 1).
 */
#include "ui/base/PeriodMarkGrid.h"

#include <QPainter>
#include <QPalette>

namespace horalis {

PeriodMarkGrid::PeriodMarkGrid(QWidget* parent) : StringGrid(parent) {
    SetFixedCols(1);
    SetFixedRows(1);
    connect(this, &StringGrid::CellMouseDown, this, [this](Qt::MouseButton button, int col, int row) {
        if (button == Qt::LeftButton) ClickCell(col, row);
    });
    connect(this, &StringGrid::DrawCell, this, &PeriodMarkGrid::PaintMark);
}

void PeriodMarkGrid::SetMarkSize(int cols, int rows) {
    SetColCount(cols + 1);
    SetRowCount(rows + 1);
    // The table is rebuilt, so every earlier mark is lost even when the size stays the same.
    marks_.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols), false));
    viewport()->update();
}

bool PeriodMarkGrid::Marked(int col, int row) const {
    if (row < 0 || row >= MarkRows() || col < 0 || col >= MarkCols()) return false;
    return marks_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void PeriodMarkGrid::SetMarked(int col, int row, bool marked) {
    if (row < 0 || row >= MarkRows() || col < 0 || col >= MarkCols()) return;
    marks_[static_cast<size_t>(row)][static_cast<size_t>(col)] = marked;
    viewport()->update();
}

int PeriodMarkGrid::MarkedInRow(int row) const {
    int count = 0;
    for (int col = 0; col < MarkCols(); ++col) count += Marked(col, row) ? 1 : 0;
    return count;
}

int PeriodMarkGrid::MarkedInCol(int col) const {
    int count = 0;
    for (int row = 0; row < MarkRows(); ++row) count += Marked(col, row) ? 1 : 0;
    return count;
}

void PeriodMarkGrid::SetMarkColour(const QColor& colour) {
    markColour_ = colour;
    viewport()->update();
}

void PeriodMarkGrid::SetMarkedText(std::function<QString(int, int)> text) {
    markedText_ = std::move(text);
    viewport()->update();
}

void PeriodMarkGrid::ClickCell(int gridCol, int gridRow) {
    if (gridCol <= 0 && gridRow <= 0) return; // the corner
    if (gridRow == 0) {
        SetLine(false, gridCol - 1);
    } else if (gridCol == 0) {
        SetLine(true, gridRow - 1);
    } else {
        SetMarked(gridCol - 1, gridRow - 1, !Marked(gridCol - 1, gridRow - 1));
    }
    // MarksChanged follows every click except one on the corner.
    Q_EMIT MarksChanged();
}

void PeriodMarkGrid::SetLine(bool row, int index) {
    const int size = row ? MarkCols() : MarkRows();
    const int marked = row ? MarkedInRow(index) : MarkedInCol(index);
    const int unmarked = size - marked;
    // Example: five cells with two marked have three unmarked, so all five become marked. Four
    // cells with two marked is a tie, which clears the line unless tieMarks_ is set.
    const bool mark = tieMarks_ ? unmarked >= marked : marked < unmarked;
    for (int i = 0; i < size; ++i) {
        if (row)
            SetMarked(i, index, mark);
        else
            SetMarked(index, i, mark);
    }
}

void PeriodMarkGrid::PaintMark(QPainter* painter, int col, int row, const QRect& rect) {
    // Header and label cells keep the grid's own drawing.
    if (col < 1 || row < 1) return;
    const bool marked = Marked(col - 1, row - 1);
    painter->fillRect(rect, marked ? markColour_ : palette().color(QPalette::Base));
    // Text is drawn only on marked cells, and only when a text function is set.
    if (marked && markedText_)
        DrawCellText(*painter, row, rect, markedText_(col - 1, row - 1), Qt::AlignLeft,
                     palette().color(QPalette::Text));
}

} // namespace horalis
