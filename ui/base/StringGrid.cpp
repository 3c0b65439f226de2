/*
 * A scrollable grid of text cells, each with a parallel number (object). The first fixedRows_ rows
 * and fixedCols_ columns stay in place, and the rest scroll by whole lines. topRow_ and leftCol_
 * are the first scrolled row and column shown; the scroll bars hold their offsets from the fixed
 * counts, and UpdateScrollBars and scrollContentsBy keep the two in step. Painting walks the fixed
 * lines, then the scrolled ones, fills each cell in the default colours and emits DrawCell so
 * owners can paint over it. The current cell (col_, row_) lies outside the fixed lines, or is -1
 * when there is none; hints, frames, editing and sorting all use these cell positions.
 */
#include "ui/base/StringGrid.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace horalis {
namespace {

constexpr int kLineWidth = 1; // the grid line after every cell
constexpr int kTextLeft = 3;  // text inset from the left (or right) edge
constexpr int kTextTop = 2;   // text inset from the top edge
// The angle delta of one standard wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

// Lines between data cells are drawn lighter than the lines around header cells.
const QColor kDataLineColour(212, 212, 212);
const QColor kFixedLineColour(160, 160, 160);

// Rows and columns alike: sizes holds the height of every row or the width of every column.
// The pixels the first count lines take, their grid lines included.
int Extent(const std::vector<int>& sizes, int count) {
    // Example: sizes {20, 30, 40} with count 2 give 21 + 31 = 52; a count past the end stops at
    // the last line.
    int extent = 0;
    for (int i = 0; i < std::min(count, static_cast<int>(sizes.size())); ++i)
        extent += sizes[static_cast<size_t>(i)] + kLineWidth;
    return extent;
}

// The largest first scrolled line from which the lines up to the last fill room pixels (the
// last line is always in view).
int LastFirstLine(const std::vector<int>& sizes, int fixed, int room) {
    // Walks back from the last line while the lines fit. Example: sizes {20, 20, 20, 20}, fixed 1,
    // room 45 uses 21, then 42, and stops before 63, so it returns 2 and rows 2 and 3 fill the
    // view.
    const int count = static_cast<int>(sizes.size());
    int first = count;
    int used = 0;
    while (first > fixed) {
        const int next = used + sizes[static_cast<size_t>(first - 1)] + kLineWidth;
        // The first < count test lets the last line in even when it alone is larger than room.
        if (next > room && first < count) break;
        used = next;
        --first;
    }
    return std::max(first, fixed);
}

// The first scrolled line that brings line wholly into view, scrolling as little as possible
// from first.
int FirstLineShowing(const std::vector<int>& sizes, int first, int line, int room) {
    if (line < first) return line;
    int start = line;
    int used = sizes[static_cast<size_t>(line)] + kLineWidth;
    while (start > first && used + sizes[static_cast<size_t>(start - 1)] + kLineWidth <= room) {
        used += sizes[static_cast<size_t>(start - 1)] + kLineWidth;
        --start;
    }
    return start;
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    fixedColor_ = palette().color(QPalette::Button);
    // The default row height follows the font at construction; only SetDefaultRowHeight changes it
    // later.
    defaultRowHeight_ = QFontMetrics(font()).height() + 6;
    // The counts are set after defaultRowHeight_, because new rows take the default height.
    SetColCount(5);
    SetRowCount(5);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    // moves without a button held drive the hover hints and the owners' hover feedback
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    // The timer delays a hint: HoverCell starts it, and HideHint stops it.
    hintTimer_ = new QTimer(this);
    hintTimer_->setSingleShot(true);
    connect(hintTimer_, &QTimer::timeout, this, &StringGrid::ShowHint);
}

void StringGrid::SetColCount(int count) {
    count = std::max(count, 0);
    colCount_ = count;
    // New cells are empty with object 0, and new columns take the default width; shrinking drops
    // the cells cut off.
    for (auto& row : cells_) row.resize(static_cast<size_t>(count));
    for (auto& row : objects_) row.resize(static_cast<size_t>(count), 0);
    colWidths_.resize(static_cast<size_t>(count), defaultColWidth_);
    ClampPosition();
}

void StringGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    // New rows get colCount_ empty cells, so every row stays as long as the column count.
    cells_.resize(static_cast<size_t>(count), std::vector<QString>(static_cast<size_t>(colCount_)));
    objects_.resize(static_cast<size_t>(count),
                    std::vector<qintptr>(static_cast<size_t>(colCount_)));
    rowHeights_.resize(static_cast<size_t>(count), defaultRowHeight_);
    ClampPosition();
}

void StringGrid::SetFixedCols(int count) {
    // There is no upper bound here; ClampPosition treats fixed counts that reach the line counts
    // as a grid with no current cell.
    fixedCols_ = std::max(count, 0);
    ClampPosition();
}

void StringGrid::SetFixedRows(int count) {
    fixedRows_ = std::max(count, 0);
    ClampPosition();
}

QString StringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return {};
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    viewport()->update();
}

qintptr StringGrid::Object(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return 0;
    return objects_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StringGrid::SetObject(int col, int row, qintptr object) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return;
    // Objects are not drawn, so no repaint is asked for.
    objects_[static_cast<size_t>(row)][static_cast<size_t>(col)] = object;
}

void StringGrid::ClearCells() {
    // Counts and sizes are kept; only the texts and objects are reset.
    for (auto& row : cells_) std::fill(row.begin(), row.end(), QString());
    for (auto& row : objects_) std::fill(row.begin(), row.end(), 0);
    viewport()->update();
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && col < colCount_ ? colWidths_[static_cast<size_t>(col)] : 0;
}

void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<size_t>(col)] = std::max(width, 0);
    UpdateScrollBars();
    viewport()->update();
}

int StringGrid::RowHeight(int row) const {
    return row >= 0 && row < RowCount() ? rowHeights_[static_cast<size_t>(row)] : 0;
}

void StringGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    rowHeights_[static_cast<size_t>(row)] = std::max(height, 0);
    UpdateScrollBars();
    viewport()->update();
}

void StringGrid::SetDefaultRowHeight(int height) {
    // Every row takes the new height, including rows given their own height with SetRowHeight.
    defaultRowHeight_ = std::max(height, 1);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    UpdateScrollBars();
    viewport()->update();
}

void StringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    UpdateScrollBars();
    viewport()->update();
}

QStringList StringGrid::CellLines(int row, const QString& text) const {
    // Header rows always split on '|': "Mon|1" gives two lines there. In a data row it stays one
    // line unless multi-line cells are on.
    return row < fixedRows_ || multiLineCells_ ? text.split(QLatin1Char('|')) : QStringList{text};
}

void StringGrid::SetMultiLineCells(bool on) {
    multiLineCells_ = on;
    viewport()->update();
}

void StringGrid::FitColumnWidths(int extra, int minimum) {
    const QFontMetrics metrics(font());
    for (int col = 0; col < colCount_; ++col) {
        int widest = 0;
        for (int row = 0; row < RowCount(); ++row) {
            for (const QString& line : CellLines(row, Cell(col, row)))
                widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The width is the widest line plus extra, raised to minimum, so an empty column gets
        // max(extra, minimum).
        colWidths_[static_cast<size_t>(col)] = std::max(widest + extra, minimum);
    }
    UpdateScrollBars();
    viewport()->update();
}

void StringGrid::SetCurrent(int col, int row) {
    // With no scrollable row or column there is no cell that can be current.
    if (RowCount() <= fixedRows_ || colCount_ <= fixedCols_) return;
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    const bool changed = col != col_ || row != row_;
    // leaving the edited cell stores the edit; a refused text keeps the editor where it is
    if (changed && IsEditing() && !CommitEditing()) return;
    col_ = col;
    row_ = row;
    // Scrolling and repainting happen even when the cell is unchanged, so a repeated call brings
    // the current cell back into view; SelectCell fires only on a real change.
    ScrollIntoView(col, row);
    viewport()->update();
    if (changed) Q_EMIT SelectCell(col, row);
}

void StringGrid::ClampPosition() {
    if (RowCount() <= fixedRows_ || colCount_ <= fixedCols_) {
        // -1 in both means no data cell exists; keyPressEvent passes keys on in that state.
        col_ = row_ = -1;
    } else {
        col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
        row_ = std::clamp(row_, fixedRows_, RowCount() - 1);
    }
    // The first lines stay between the fixed count and the last first line that still fills the
    // view.
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    UpdateScrollBars();
    viewport()->update();
}

int StringGrid::FixedHeight() const {
    return Extent(rowHeights_, fixedRows_);
}

int StringGrid::FixedWidth() const {
    return Extent(colWidths_, fixedCols_);
}

int StringGrid::MaxTopRow() const {
    // The room for scrolled rows is the viewport height less the fixed rows; columns use the width
    // in the same way.
    return LastFirstLine(rowHeights_, fixedRows_, viewport()->height() - FixedHeight());
}

int StringGrid::MaxLeftCol() const {
    return LastFirstLine(colWidths_, fixedCols_, viewport()->width() - FixedWidth());
}

int StringGrid::VisibleRows() const {
    const int room = viewport()->height() - FixedHeight();
    int used = 0;
    int count = 0;
    for (int row = topRow_; row < RowCount(); ++row) {
        used += RowHeight(row) + kLineWidth;
        if (used > room) break;
        ++count;
    }
    // At least one, so the page keys and the scroll bar's page step always move.
    return std::max(count, 1);
}

void StringGrid::UpdateScrollBars() {
    // setRange and setValue below can make the scroll area call scrollContentsBy. The flag makes
    // that call return at once, so bar values caught midway are not copied into topRow_ and
    // leftCol_.
    updatingScrollBars_ = true;
    QScrollBar* vertical = verticalScrollBar();
    // The bar counts scrolled lines from zero: a value v means topRow_ = fixedRows_ + v.
    vertical->setRange(0, std::max(0, MaxTopRow() - fixedRows_));
    vertical->setPageStep(VisibleRows());
    vertical->setSingleStep(1);
    vertical->setValue(topRow_ - fixedRows_);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, MaxLeftCol() - fixedCols_));
    horizontal->setPageStep(1);
    horizontal->setSingleStep(1);
    horizontal->setValue(leftCol_ - fixedCols_);
    updatingScrollBars_ = false;
}

void StringGrid::SetTopRow(int row) {
    const int top = std::clamp(row, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    // An unchanged top row needs no scroll-bar update and no repaint.
    if (top == topRow_) return;
    topRow_ = top;
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void StringGrid::SetLeftCol(int col) {
    const int left = std::clamp(col, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    if (left == leftCol_) return;
    leftCol_ = left;
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void StringGrid::ScrollIntoView(int col, int row) {
    if (row >= fixedRows_)
        SetTopRow(
            FirstLineShowing(rowHeights_, topRow_, row, viewport()->height() - FixedHeight()));
    if (col >= fixedCols_)
        SetLeftCol(FirstLineShowing(colWidths_, leftCol_, col, viewport()->width() - FixedWidth()));
}

void StringGrid::scrollContentsBy(int, int) {
    // The deltas are not used: topRow_ and leftCol_ are read straight from the scroll bar values,
    // and the whole view is repainted.
    if (updatingScrollBars_) return;
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
    PlaceEditor();
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how many lines fit, so the first lines and the scroll ranges are
    // clamped again.
    ClampPosition();
    PlaceEditor();
}

QRect StringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return {};
    // A scrolled cell before the first one shown has no place on screen and gives an empty rect,
    // as does a cell that starts past the viewport edge.
    if ((col >= fixedCols_ && col < leftCol_) || (row >= fixedRows_ && row < topRow_)) return {};
    int x = 0;
    // x adds up the fixed columns before col, then the scrolled ones from leftCol_, each with its
    // grid line.
    for (int c = 0; c < std::min(col, fixedCols_); ++c) x += ColWidth(c) + kLineWidth;
    for (int c = leftCol_; c < col; ++c) x += ColWidth(c) + kLineWidth;
    int y = 0;
    for (int r = 0; r < std::min(row, fixedRows_); ++r) y += RowHeight(r) + kLineWidth;
    for (int r = topRow_; r < row; ++r) y += RowHeight(r) + kLineWidth;
    if (x >= viewport()->width() || y >= viewport()->height()) return {};
    return QRect(x, y, ColWidth(col), RowHeight(row));
}

bool StringGrid::CellAt(const QPoint& pos, int& col, int& row) const {
    auto find = [](int at, int fixed, int first, int count, auto sizeOf) {
        int edge = 0;
        for (int i = 0; i < count; ++i) {
            const int index = i < fixed ? i : first + (i - fixed);
            if (index >= count) break;
            edge += sizeOf(index) + kLineWidth;
            if (at < edge) return index;
        }
        return -1;
    };
    if (pos.x() < 0 || pos.y() < 0) return false;
    col = find(pos.x(), fixedCols_, leftCol_, colCount_, [this](int c) { return ColWidth(c); });
    row = find(pos.y(), fixedRows_, topRow_, RowCount(), [this](int r) { return RowHeight(r); });
    return col >= 0 && row >= 0;
}

void StringGrid::SetFixedColor(const QColor& colour) {
    fixedColor_ = colour;
    viewport()->update();
}

void StringGrid::SetRowHighlight(bool on) {
    rowHighlight_ = on;
    viewport()->update();
}

StringGrid::CellColours StringGrid::DefaultColours(int col, int row) const {
    const QPalette& colours = palette();
    if (row < fixedRows_ || col < fixedCols_)
        return {fixedColor_, colours.color(QPalette::ButtonText)};
    // The current cell alone is highlighted, or its whole row when row highlighting is on; without
    // focus the highlight uses UnfocusedHighlight().
    const bool highlighted = row == row_ && (rowHighlight_ || col == col_);
    if (highlighted) {
        if (hasFocus())
            return {colours.color(QPalette::Active, QPalette::Highlight),
                    colours.color(QPalette::Active, QPalette::HighlightedText)};
        return {UnfocusedHighlight(), colours.color(QPalette::ButtonText)};
    }
    return {colours.color(QPalette::Base), colours.color(QPalette::Text)};
}

void StringGrid::DrawCellText(QPainter& painter, int row, const QRect& rect, const QString& text,
                              Qt::Alignment alignment, const QColor& colour) const {
    if (text.isEmpty()) return;
    const int lineHeight = painter.fontMetrics().height();
    painter.setPen(colour);
    // Only right alignment is honoured; every other alignment draws left-aligned.
    const Qt::Alignment horizontal = alignment & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
    int y = rect.top() + kTextTop;
    // Each line of a multi-line cell sits one font height below the one before, starting kTextTop
    // below the cell's top edge.
    for (const QString& line : CellLines(row, text)) {
        const QRect lineRect(rect.left() + kTextLeft, y, rect.width() - 2 * kTextLeft, lineHeight);
        painter.drawText(lineRect, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), line);
        y += lineHeight;
    }
}

void StringGrid::PaintCell(QPainter& painter, int col, int row, const QRect& rect) {
    // save and restore keep the clip, and any pen a DrawCell handler sets, from spilling into the
    // next cell.
    painter.save();
    painter.setClipRect(rect);
    // With default drawing off, a cell shows only the background filled in paintEvent plus what
    // DrawCell handlers paint.
    if (defaultDrawing_) {
        const CellColours colours = DefaultColours(col, row);
        painter.fillRect(rect, colours.background);
        DrawCellText(painter, row, rect, Cell(col, row), Qt::AlignLeft, colours.text);
    }
    // DrawCell comes after the default fill, so handlers paint on top of it.
    Q_EMIT DrawCell(&painter, col, row, rect);
    painter.restore();
}

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect area = viewport()->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    std::vector<int> cols;
    // The lines in drawing order: the fixed ones, then the scrolled ones from leftCol_ and
    // topRow_.
    for (int c = 0; c < std::min(fixedCols_, colCount_); ++c) cols.push_back(c);
    for (int c = leftCol_; c < colCount_; ++c) cols.push_back(c);
    std::vector<int> rows;
    for (int r = 0; r < std::min(fixedRows_, RowCount()); ++r) rows.push_back(r);
    for (int r = topRow_; r < RowCount(); ++r) rows.push_back(r);

    int y = 0;
    for (int row : rows) {
        // Lines that would start past the viewport are not painted.
        if (y >= area.height()) break;
        const int height = RowHeight(row);
        int x = 0;
        for (int col : cols) {
            if (x >= area.width()) break;
            const int width = ColWidth(col);
            const QRect rect(x, y, width, height);
            PaintCell(painter, col, row, rect);
            const bool fixed = row < fixedRows_ || col < fixedCols_;
            painter.setPen(fixed ? kFixedLineColour : kDataLineColour);
            // QRect::right() is x + width - 1, so the grid lines sit in the kLineWidth pixel after
            // the cell.
            painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
            painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
            x += width + kLineWidth;
        }
        y += height + kLineWidth;
    }
    // Frames are drawn last, so they lie over every cell.
    PaintFrames(painter);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    int col = -1;
    int row = -1;
    HideHint();
    if (!CellAt(event->position().toPoint(), col, row)) {
        // A press outside every cell still reports -1, -1, so owners can react to clicks on empty
        // space.
        Q_EMIT CellMousePress(event->button(), event->modifiers(), -1, -1);
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Only a left press on a data cell moves the current cell; header cells still emit
    // CellMouseDown, which the mark grid uses for its labels.
    if (col >= fixedCols_ && row >= fixedRows_ && event->button() == Qt::LeftButton)
        SetCurrent(col, row);
    Q_EMIT CellMouseDown(event->button(), col, row);
    Q_EMIT CellMousePress(event->button(), event->modifiers(), col, row);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    int col = -1;
    int row = -1;
    if (!CellAt(event->position().toPoint(), col, row)) col = row = -1;
    Q_EMIT CellMouseRelease(event->button(), event->modifiers(), col, row);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    int col = -1;
    int row = -1;
    if (!CellAt(event->position().toPoint(), col, row)) col = row = -1;
    // Mouse tracking makes this run with no button held, which is how hovering drives the hints.
    HoverCell(col, row);
    Q_EMIT CellMouseMove(event->buttons(), event->modifiers(), col, row);
}

void StringGrid::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    // -1 tells HoverCell the mouse has left, which stops a pending hint.
    HoverCell(-1, -1);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    int col = -1;
    int row = -1;
    if (!CellAt(event->position().toPoint(), col, row)) return;
    Q_EMIT CellDoubleClicked(col, row);
    // Editing opens only on the current cell; a left press before the double click has already
    // made a data cell current.
    if (col == col_ && row == row_ && CellEditable(col, row)) StartEditing();
}

void StringGrid::wheelEvent(QWheelEvent* event) {
    // Whole rows per notch; the current cell stays where it is.
    wheelRemainder_ += event->angleDelta().y();
    // The remainder gathers small deltas from fine-grained wheels: two deltas of 60 make one
    // notch. Division and % keep the sign, so -60 stays pending, and a downward notch of -120
    // gives -1 notches, which moves the top row down by kWheelRows.
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ %= kWheelNotch;
    if (notches != 0) SetTopRow(topRow_ - notches * kWheelRows);
    event->accept();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // With no current cell there is nothing to move or edit.
    if (row_ < 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (editable_ && CellEditable(col_, row_)) {
        const bool opens = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        // A printable character typed without Control or Alt starts editing with that character;
        // F2, Return and Enter open the editor without one.
        const bool typing = !typed.isEmpty() && typed.at(0).isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (opens || typing) {
            StartEditing(typing ? typed : QString(), typing);
            event->accept();
            return;
        }
    }
    // Page keys move by the rows now in view, and SetCurrent clamps every move, so Up on the first
    // data row stays put.
    const int page = VisibleRows();
    switch (event->key()) {
    case Qt::Key_Up:
        SetCurrent(col_, row_ - 1);
        break;
    case Qt::Key_Down:
        SetCurrent(col_, row_ + 1);
        break;
    case Qt::Key_PageUp:
        SetCurrent(col_, row_ - page);
        break;
    case Qt::Key_PageDown:
        SetCurrent(col_, row_ + page);
        break;
    case Qt::Key_Home:
        // Home and End go to the first and last data rows in the same column.
        SetCurrent(col_, fixedRows_);
        break;
    case Qt::Key_End:
        SetCurrent(col_, RowCount() - 1);
        break;
    case Qt::Key_Left:
        SetCurrent(col_ - 1, row_);
        break;
    case Qt::Key_Right:
        SetCurrent(col_ + 1, row_);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The highlight colour depends on focus, so the cells are repainted.
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void StringGrid::SetSelectionFrame(const QRect& cells) {
    // The frame is in cell coordinates (columns by x, rows by y); normalizing lets it be given
    // from any corner.
    selectionFrame_ = cells.isValid() ? cells.normalized() : QRect();
    viewport()->update();
}

void StringGrid::SetPickedCell(int col, int row) {
    // Any negative coordinate clears the picked cell.
    pickedCell_ = col >= 0 && row >= 0 ? QPoint(col, row) : QPoint(-1, -1);
    viewport()->update();
}

void StringGrid::ClearFrames() {
    selectionFrame_ = QRect();
    pickedCell_ = QPoint(-1, -1);
    viewport()->update();
}

void StringGrid::PaintFrames(QPainter& painter) {
    // The frame of a block reaches the cells in view only; cells scrolled away give no edge.
    auto frameOf = [this](int left, int top, int right, int bottom) {
        // The union of the cell rects in view; a block wholly out of view gives an empty rect and
        // no frame.
        QRect frame;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) frame |= CellRect(col, row);
        return frame;
    };
    if (selectionFrame_.isValid()) {
        const QRect frame = frameOf(selectionFrame_.left(), selectionFrame_.top(),
                                    selectionFrame_.right(), selectionFrame_.bottom());
        if (frame.isValid()) {
            painter.setPen(QPen(SelectionFrameColour(), 2));
            painter.setBrush(Qt::NoBrush);
            // Shrinking by one pixel keeps the 2-pixel pen inside the cells.
            painter.drawRect(frame.adjusted(1, 1, -1, -1));
        }
    }
    if (pickedCell_.x() >= 0) {
        const QRect frame = CellRect(pickedCell_.x(), pickedCell_.y());
        if (frame.isValid()) {
            painter.setPen(QPen(PickedFrameColour(), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame.adjusted(1, 1, -1, -1));
        }
    }
}

void StringGrid::SetHintProvider(HintProvider provider) {
    hintProvider_ = std::move(provider);
    // A hint from the old provider is hidden at once.
    HideHint();
}

void StringGrid::SetHintsEnabled(bool on) {
    hintsEnabled_ = on;
    if (!on) HideHint();
}

void StringGrid::SetHintDelay(int milliseconds) {
    hintDelay_ = std::max(milliseconds, 0);
}

bool StringGrid::HintShown() const {
    return hint_ != nullptr && hint_->isVisible();
}

void StringGrid::HideHint() {
    hintTimer_->stop();
    if (hint_ != nullptr) hint_->hide();
}

void StringGrid::HoverCell(int col, int row) {
    // Moving inside the same cell neither hides the hint nor restarts its delay.
    if (col == hoverCol_ && row == hoverRow_) return;
    hoverCol_ = col;
    hoverRow_ = row;
    HideHint();
    // Each new cell restarts the delay; the hint appears when the timer fires.
    if (col >= 0 && row >= 0 && hintProvider_ && hintsEnabled_) hintTimer_->start(hintDelay_);
}

void StringGrid::ShowHint() {
    // Checked again because the provider, the switch or the hovered cell may have changed while
    // the timer ran.
    if (!hintProvider_ || !hintsEnabled_ || hoverCol_ < 0) return;
    const QRect rect = CellRect(hoverCol_, hoverRow_);
    if (!rect.isValid()) return;
    const QStringList lines = hintProvider_(hoverCol_, hoverRow_);
    if (lines.isEmpty()) return;
    if (hint_ == nullptr) {
        // The label is created once, as a tool-tip window owned by the grid, and reused for every
        // later hint.
        hint_ = new QLabel(this, Qt::ToolTip);
        hint_->setObjectName(QStringLiteral("GridHint"));
        hint_->setAutoFillBackground(true);
        QPalette colours = hint_->palette();
        colours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
        hint_->setPalette(colours);
        hint_->setContentsMargins(3, 4, 3, 4);
        hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    hint_->setFont(font());
    hint_->setText(lines.join(QLatin1Char('\n')));
    const int lineHeight = QFontMetrics(font()).height();
    // A positive hintWidth_ sets the width; otherwise the hint is as wide as the cell. The hint
    // starts at the cell's top-left corner in screen coordinates, and its height gives each line
    // the font height plus 8 pixels for the margins of 4 above and below.
    const int width = hintWidth_ > 0 ? hintWidth_ : rect.width();
    hint_->setGeometry(QRect(viewport()->mapToGlobal(rect.topLeft()),
                             QSize(width, static_cast<int>(lines.size()) * lineHeight + 8)));
    hint_->show();
}

bool StringGrid::SortByColumn(int col, const CellCompare& compare) {
    if (col < fixedCols_ || col >= colCount_ || !compare) return false;
    // A second sort on the same column reverses the order; another column starts ascending.
    sortDescending_ = col == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = col;
    const size_t first = static_cast<size_t>(std::min(fixedRows_, RowCount()));
    // order lists the data rows only; the fixed rows never move.
    std::vector<size_t> order(cells_.size() - first);
    std::iota(order.begin(), order.end(), first);
    const size_t column = static_cast<size_t>(col);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Row a goes before row b when compare returns a negative value; the descending flag is
        // passed on to compare.
        return compare(cells_[a][column], cells_[b][column], sortDescending_) < 0;
    });
    // The texts of the fixed columns number the rows and stay in place; everything else,
    // the objects of the fixed columns included, moves with its row.
    std::vector<std::vector<QString>> cells = cells_;
    // The copies let rows be read from their old places while cells_ and objects_ are overwritten.
    std::vector<std::vector<qintptr>> objects = objects_;
    for (size_t i = 0; i < order.size(); ++i) {
        auto& target = cells_[first + i];
        const auto& source = cells[order[i]];
        for (size_t c = static_cast<size_t>(fixedCols_); c < target.size(); ++c)
            target[c] = source[c];
        objects_[first + i] = objects[order[i]];
    }
    // The view returns to the first data row, and the current cell moves there, keeping its
    // column.
    topRow_ = fixedRows_;
    UpdateScrollBars();
    if (col_ >= 0) SetCurrent(col_, fixedRows_);
    viewport()->update();
    return true;
}

void StringGrid::ResetSort() {
    // After this, the next SortByColumn on any column starts ascending.
    sortColumn_ = -1;
    sortDescending_ = false;
}

} // namespace horalis
