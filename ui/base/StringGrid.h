#pragma once
// The string grid of every window: rows and columns of texts drawn by the program, with fixed
// header rows and columns, one current cell, a row highlight that follows the focus, scrolling
// by whole rows and columns, the reordering of the rows by one column, in-place editing,
// mouse signals with cell coordinates, a selection frame and a "picked" frame, and delayed
// hints over the cells.
#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPainter;
class QTimer;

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
    // The lines a cell text is drawn in: split at "|" in the fixed rows, and in the data rows
    // too while multi-line data cells are on; whole otherwise.
    QStringList CellLines(int row, const QString& text) const;
    bool MultiLineCells() const { return multiLineCells_; }
    void SetMultiLineCells(bool on);

    // In-place editing. While the grid is editable, typing a character, F2, Enter or a double
    // click opens an editor over the current cell (typing replaces the text, the others keep it);
    // Enter stores the text and moves to the next editable cell to the right, then to the
    // first editable cell of the next row; Escape drops the edit; moving elsewhere stores it.
    // Per-column rules say which data columns take edits and how long a text may be; a
    // column's accept rule may refuse a text (the editor then stays open on it).
    struct ColumnRule {
        bool editable = true;
        int maxLength = 0; // 0: no limit
        std::function<bool(int col, int row, const QString& text)> accept;
    };
    bool Editable() const { return editable_; }
    void SetEditable(bool on);
    void SetColumnRule(int col, const ColumnRule& rule);
    ColumnRule Rule(int col) const;
    bool CellEditable(int col, int row) const;
    // Opens the editor on the current cell (false when the cell takes no edit).
    bool StartEditing(const QString& initial = QString(), bool replace = false);
    // Stores the editor's text into its cell (false when the column's rule refused it, the
    // editor then stays open); true when no editor is open.
    bool CommitEditing();
    void CancelEditing();
    bool IsEditing() const;
    // The open editor (objectName "GridEditor"), or null.
    QLineEdit* Editor() const;

    // Frames drawn over the cells: the selection frame around a block of cells (from the
    // rectangle's top-left to its bottom-right cell) and the "picked" frame around one cell,
    // the one a person has taken up to move. An invalid rectangle or a negative cell removes
    // a frame.
    QRect SelectionFrame() const { return selectionFrame_; }
    void SetSelectionFrame(const QRect& cells);
    QPoint PickedCell() const { return pickedCell_; }
    void SetPickedCell(int col, int row);
    void ClearFrames();
    static QColor SelectionFrameColour() { return QColor(0, 0, 0); }
    static QColor PickedFrameColour() { return QColor(0, 0, 255); }

    // Delayed hints: when the mouse has stayed HintDelay milliseconds on a cell, the provider's
    // lines for that cell are shown in a hint window lying over the cell,
    // its top-left corner at the cell's, as wide as the cell (or HintWidth when set) and one
    // line high per line plus 8 pixels. Moving to another cell or leaving the grid hides it;
    // no lines, no hint. No provider, no hints.
    using HintProvider = std::function<QStringList(int col, int row)>;
    void SetHintProvider(HintProvider provider);
    void SetHintsEnabled(bool on);
    bool HintsEnabled() const { return hintsEnabled_; }
    void SetHintDelay(int milliseconds);
    int HintDelay() const { return hintDelay_; }
    void SetHintWidth(int width) { hintWidth_ = width; }
    void HideHint();
    // The hint window (objectName "GridHint"), or null before the first hint.
    QLabel* HintWindow() const { return hint_; }
    bool HintShown() const;
    static constexpr int kDefaultHintDelay = 500;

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
    // Mouse press, release and move with the cell under the mouse (-1, -1 outside every
    // cell), the buttons and the keyboard modifiers; moves are reported with no button held
    // too, so hover and drags can follow the mouse.
    void CellMousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                        int row);
    void CellMouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                          int row);
    void CellMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int col,
                       int row);
    // An edit was stored into a cell.
    void CellEdited(int col, int row, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    void PaintFrames(QPainter& painter);
    bool MoveToNextEditableCell();
    void PlaceEditor();
    void HoverCell(int col, int row);
    void ShowHint();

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
    bool multiLineCells_ = false;
    bool editable_ = false;
    std::vector<ColumnRule> columnRules_;
    QLineEdit* editor_ = nullptr;
    int editCol_ = -1;
    int editRow_ = -1;
    QRect selectionFrame_;
    QPoint pickedCell_{-1, -1};
    HintProvider hintProvider_;
    bool hintsEnabled_ = true;
    int hintDelay_ = kDefaultHintDelay;
    int hintWidth_ = 0;
    QTimer* hintTimer_ = nullptr;
    QLabel* hint_ = nullptr;
    int hoverCol_ = -1;
    int hoverRow_ = -1;
};

} // namespace horalis
