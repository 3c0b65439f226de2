#pragma once
// A grid of marks: one header row and one label column around cells that are marked or not.
// A left click on a cell toggles it; a click on a row label or a column header gives the whole
// row or column the state of the majority it lacks (more unmarked than marked: all marked).
// Used for the periods a teacher or room is not available and for the classes of the school.
#include "ui/base/StringGrid.h"

#include <QColor>

#include <functional>
#include <vector>

namespace horalis {

class PeriodMarkGrid : public StringGrid {
    Q_OBJECT
public:
    explicit PeriodMarkGrid(QWidget* parent = nullptr);

    // The number of mark cells (the header row and label column come on top); every mark is
    // cleared.
    void SetMarkSize(int cols, int rows);
    int MarkCols() const { return ColCount() - 1; }
    int MarkRows() const { return RowCount() - 1; }
    // Marks by cell position counted from 0 inside the header and labels; false outside.
    bool Marked(int col, int row) const;
    void SetMarked(int col, int row, bool marked);
    int MarkedInRow(int row) const;
    int MarkedInCol(int col) const;

    // The colour of a marked cell (red by default); unmarked cells show the window colour.
    void SetMarkColour(const QColor& colour);
    // Whether a tie (as many marked as unmarked) marks the whole line (default: it clears it).
    void SetTieMarks(bool on) { tieMarks_ = on; }
    // The text a marked cell shows (none by default).
    void SetMarkedText(std::function<QString(int col, int row)> text);

    // The same as a click on a cell of the grid: a mark cell toggles, a label or header sets
    // its line; the corner does nothing.
    void ClickCell(int gridCol, int gridRow);

Q_SIGNALS:
    void MarksChanged();

private:
    void SetLine(bool row, int index);
    void PaintMark(QPainter* painter, int col, int row, const QRect& rect);

    std::vector<std::vector<bool>> marks_;
    QColor markColour_ = QColor(255, 0, 0);
    bool tieMarks_ = false;
    std::function<QString(int, int)> markedText_;
};

} // namespace horalis
