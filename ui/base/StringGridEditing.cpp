// The in-place editing of the string grid: the editor over the current cell, the column rules
// and the Enter walk through the editable cells.
#include "ui/base/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace horalis {

// Turning editing off first cancels an open editor, dropping its text without a CellEdited signal.
void StringGrid::SetEditable(bool on) {
    if (!on) CancelEditing();
    editable_ = on;
}

// A negative column is ignored. SetColumnRule(5, r) on an empty list makes six rules, with columns
// 0 to 4 getting a value-initialised ColumnRule.
void StringGrid::SetColumnRule(int col, const ColumnRule& rule) {
    if (col < 0) return;
    if (columnRules_.size() <= static_cast<size_t>(col))
        columnRules_.resize(static_cast<size_t>(col) + 1);
    columnRules_[static_cast<size_t>(col)] = rule;
}

StringGrid::ColumnRule StringGrid::Rule(int col) const {
    if (col >= 0 && static_cast<size_t>(col) < columnRules_.size())
        return columnRules_[static_cast<size_t>(col)];
    return {};
}

bool StringGrid::CellEditable(int col, int row) const {
    return editable_ && col >= fixedCols_ && col < colCount_ && row >= fixedRows_ &&
           row < RowCount() && Rule(col).editable;
}

QLineEdit* StringGrid::Editor() const {
    return IsEditing() ? editor_ : nullptr;
}

// The editor is kept once made. An editCol_ of -1 marks it idle, so a hidden editor does not count
// as editing.
bool StringGrid::IsEditing() const {
    return editor_ != nullptr && editCol_ >= 0;
}

// With replace the editor starts from initial. Otherwise it holds the cell's text fully selected,
// so typing overwrites it.
bool StringGrid::StartEditing(const QString& initial, bool replace) {
    if (IsEditing()) return true;
    if (!CellEditable(col_, row_)) return false;
    // Filtering the editor's events routes its keys and focus loss to eventFilter.
    if (editor_ == nullptr) {
        editor_ = new QLineEdit(viewport());
        editor_->setObjectName(QStringLiteral("GridEditor"));
        editor_->setFrame(false);
        editor_->installEventFilter(this);
    }
    editCol_ = col_;
    editRow_ = row_;
    const ColumnRule rule = Rule(col_);
    // A maxLength of 0 or below falls back to 32767, QLineEdit's own default limit.
    editor_->setMaxLength(rule.maxLength > 0 ? rule.maxLength : 32767);
    editor_->setText(replace ? initial : Cell(col_, row_));
    if (!replace) editor_->selectAll();
    PlaceEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

void StringGrid::PlaceEditor() {
    if (!IsEditing()) return;
    const QRect rect = CellRect(editCol_, editRow_);
    editor_->setVisible(rect.isValid());
    if (rect.isValid()) editor_->setGeometry(rect);
}

// A refusing accept callback leaves the text and the focus in the editor and returns false, so
// Enter and the arrows do not move. The coordinates are cleared before hiding, so the focus loss
// that follows finds IsEditing() false and does not commit twice.
bool StringGrid::CommitEditing() {
    if (!IsEditing()) return true;
    const QString text = editor_->text();
    const ColumnRule rule = Rule(editCol_);
    if (rule.accept && !rule.accept(editCol_, editRow_, text)) {
        editor_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const int col = editCol_;
    const int row = editRow_;
    editCol_ = editRow_ = -1;
    editor_->hide();
    setFocus(Qt::OtherFocusReason);
    SetCell(col, row, text);
    Q_EMIT CellEdited(col, row, text);
    return true;
}

void StringGrid::CancelEditing() {
    if (!IsEditing()) return;
    editCol_ = editRow_ = -1;
    editor_->hide();
    setFocus(Qt::OtherFocusReason);
}

// At the last editable cell it returns false and the current cell stays; it never wraps to the
// top.
bool StringGrid::MoveToNextEditableCell() {
    // to the right along the row, then from the first column of the next rows
    for (int row = row_; row < RowCount(); ++row) {
        for (int col = row == row_ ? col_ + 1 : fixedCols_; col < colCount_; ++col) {
            if (CellEditable(col, row)) {
                SetCurrent(col, row);
                return true;
            }
        }
    }
    return false;
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Leave) HoverCell(-1, -1);
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        // The key is swallowed even when the commit is refused, so the editor stays on its cell.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (CommitEditing()) MoveToNextEditableCell();
            return true;
        case Qt::Key_Escape:
            CancelEditing();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (CommitEditing()) SetCurrent(col_, row_ + (key->key() == Qt::Key_Up ? -1 : 1));
            return true;
        default:
            break;
        }
    }
    if (watched == editor_ && event->type() == QEvent::FocusOut && IsEditing()) {
        // the focus went elsewhere in the window (a button, another control): keep the text
        auto* focus = static_cast<QFocusEvent*>(event);
        // A popup focus loss is skipped, and so is OtherFocusReason, the reason this class uses
        // when it moves the focus itself.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::OtherFocusReason)
            CommitEditing();
    }
    // Only the keys handled above stop here; every other event reaches the base filter.
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace horalis
