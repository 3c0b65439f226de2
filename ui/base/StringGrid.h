#pragma once
// The string grid of every window: rows and columns of texts drawn by the program, with fixed
// header rows and columns, one current cell, a row highlight that follows the focus, scrolling
// by whole rows and columns, and the reordering of the rows by one column.
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace horalis {

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Size. Shrinking drops the cells outside; growing adds empty cells of the default size.
    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(cells_.size()); }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // Contents: a text and an object (a record identifier) per cell; outside the grid a text
    // reads empty, an object 0, and writes are ignored.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    qintptr Object(int col, int row) const;
    void SetObject(int col, int row, qintptr object);
    // Empties every text and object, keeping the size.
    void ClearCells();

    // Geometry in pixels. SetDefaultRowHeight gives every row the new height.
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    // Each column as wide as its widest text (every line of a header) in the grid's font plus
    // extra pixels, and at least minimum pixels.
    void FitColumnWidths(int extra = 8, int minimum = 20);

    // The current cell, always a non-fixed cell while one exists (-1 otherwise). SetCurrent
    // clamps into the non-fixed cells, scrolls the cell into view and emits SelectCell when
    // the cell changed.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrent(int col, int row);
    void SetRow(int row) { SetCurrent(col_, row); }
    // The first non-fixed row and column shown.
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    // The largest top row that still fills the view (the last row in view).
    int MaxTopRow() const;

    // The cell under a point of the viewport; false outside every cell.
    bool CellAt(const QPoint& pos, int& col, int& row) const;
    // The rectangle of a cell in viewport coordinates; empty when the cell is not in view.
    QRect CellRect(int col, int row) const;

    // Look. The fixed colour fills the fixed cells; with the row highlight on, the whole
    // current row is drawn highlighted (system highlight while the grid has the focus,
    // UnfocusedHighlight otherwise) instead of the current cell alone.
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& colour);
    bool RowHighlight() const { return rowHighlight_; }
    void SetRowHighlight(bool on);
    static QColor UnfocusedHighlight() { return QColor(224, 224, 214); }
    // With default drawing on (the default) the grid draws each cell itself before DrawCell is
    // emitted; an owner that draws every cell turns it off.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }

    // The background and text colours the default drawing gives a cell.
    struct CellColours {
        QColor background;
        QColor text;
    };
    CellColours DefaultColours(int col, int row) const;
    // Draws a text into a cell of the row: 3 pixels from the left edge (or the right edge when
    // aligned right), 2 pixels below the top; in a fixed row each "|" starts a new line.
    void DrawCellText(QPainter& painter, int row, const QRect& rect, const QString& text,
                      Qt::Alignment alignment, const QColor& colour) const;
    // The lines a cell text is drawn in: split at "|" in the fixed rows, whole elsewhere.
    QStringList CellLines(int row, const QString& text) const;

    // Reordering the non-fixed rows by a column (texts and objects move with their rows).
    // Sorting the column already sorted reverses the direction, another column starts
    // ascending. compare(a, b, descending) < 0 puts a first. The first non-fixed row becomes
    // current. Returns false (nothing done) for a fixed or missing column.
    using CellCompare = std::function<int(const QString&, const QString&, bool descending)>;
    bool SortByColumn(int col, const CellCompare& compare);
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }
    // No sort column, ascending.
    void ResetSort();

    // Rows the wheel scrolls per notch.
    static constexpr int kWheelRows = 3;

Q_SIGNALS:
    // Emitted for every cell painted, after the default drawing when that is on.
    void DrawCell(QPainter* painter, int col, int row, const QRect& rect);
    // The current cell changed.
    void SelectCell(int col, int row);
    // A mouse button went down on a cell (fixed cells included), after any change of the
    // current cell.
    void CellMouseDown(Qt::MouseButton button, int col, int row);
    // A double click on a cell.
    void CellDoubleClicked(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int FixedHeight() const;
    int FixedWidth() const;
    int MaxLeftCol() const;
    int VisibleRows() const;
    void ClampPosition();
    void UpdateScrollBars();
    void ScrollIntoView(int col, int row);
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect);

    int colCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::vector<std::vector<QString>> cells_;
    std::vector<std::vector<qintptr>> objects_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int col_ = -1;
    int row_ = -1;
    int topRow_ = 1;
    int leftCol_ = 1;
    QColor fixedColor_;
    bool rowHighlight_ = false;
    bool defaultDrawing_ = true;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    int wheelRemainder_ = 0;
    bool updatingScrollBars_ = false;
};

} // namespace horalis
