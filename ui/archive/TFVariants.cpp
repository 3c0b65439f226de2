/*
 * Lists the stored variants in a grid and lets the user describe the selected one again, delete it
 * or restore it; ShowVariants and StoreCurrentVariant at the end are the entry points. entries_ is
 * the dialog's own list: grid row r (from 1) shows entries_[r-1], and row 0 holds the headings.
 * Each action finds its entry through Selected(), calls the archive layer, and changes entries_
 * and the grid only after that call succeeds. GridDrawCell draws the description column itself, so
 * multi-line descriptions appear line by line in rows that FillRow made tall enough.
 */
#include "ui/archive/TFVariants.h"

#include "archive/ArchiveTexts.h"
#include "archive/VariantTransfer.h"
#include "platform/Files.h"
#include "ui/archive/TFEditVariant.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cerrno>

namespace horalis {

namespace {

constexpr int kFolderCol = 1;
constexpr int kDescriptionCol = 2;
constexpr int kTimeCol = 3;

// Turns archive message lines, kept as Windows-1251 bytes, into the strings ShowMessage takes.
QStringList LinesOf(const std::vector<std::string>& cp1251) {
    QStringList lines;
    for (const std::string& line : cp1251) lines << FromCp1251(line);
    return lines;
}

// The lines a description is drawn in: it breaks at every CR (a following LF belongs to it).
QStringList DescriptionLines(const std::string& description) {
    // CR LF first becomes a single CR and then any lone LF becomes CR, so "a\r\nb\nc" gives three
    // lines. An empty description still gives one empty line, so the row keeps its default height.
    QString text = FromCp1251(description);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.split(QLatin1Char('\r'));
}

} // namespace

// Default drawing is off, so every cell goes through GridDrawCell. lineHeight_ is measured once
// from the grid's font. It sets the default row height (one line plus 6 pixels), the extra height
// of multi-line rows, and the step between drawn description lines.
TFVariants::TFVariants(std::vector<VariantEntry> entries, QWidget* owner)
    : QDialog(owner), entries_(std::move(entries)) {
    setObjectName(QStringLiteral("FVariants"));
    setWindowTitle(QStringLiteral(" Записани варианти"));
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(4);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SetRowHighlight(true);
    Grid->SetDefaultDrawing(false);
    Grid->SetFixedColor(palette().color(QPalette::Button));
    lineHeight_ = Grid->fontMetrics().height();
    Grid->SetDefaultRowHeight(lineHeight_ + 6);
    BtnEdit = new QPushButton(QStringLiteral("Редактиране..."), this);
    BtnEdit->setObjectName(QStringLiteral("BtnEdit"));
    BtnDelete = new QPushButton(QStringLiteral("Изтриване..."), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnRestore = new QPushButton(QStringLiteral("Възстановяване..."), this);
    BtnRestore->setObjectName(QStringLiteral("BtnRestore"));
    BtnClose = new QPushButton(QStringLiteral("Изход"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnEdit);
    buttons->addWidget(BtnDelete);
    buttons->addWidget(BtnRestore);
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(680, 360);

    connect(BtnEdit, &QPushButton::clicked, this, &TFVariants::BtnEditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFVariants::BtnDeleteClick);
    connect(BtnRestore, &QPushButton::clicked, this, &TFVariants::BtnRestoreClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &StringGrid::DrawCell, this, &TFVariants::GridDrawCell);
    connect(Grid, &StringGrid::CellDoubleClicked, this, &TFVariants::GridDblClick);
    FillGrid();
}

void TFVariants::FillGrid() {
    // A grid keeps one data row; with no variant left it stays empty and only closing is offered.
    Grid->SetRowCount(std::max<int>(2, static_cast<int>(entries_.size()) + 1));
    // Clearing before refilling keeps the old last row's text from lingering after a delete.
    Grid->ClearCells();
    Grid->SetCell(kFolderCol, 0, QStringLiteral("Папка"));
    Grid->SetCell(kDescriptionCol, 0, QStringLiteral("Описание"));
    Grid->SetCell(kTimeCol, 0, QStringLiteral("Време"));
    // Row 1 goes back to the default height in case it held a tall description and the list is now
    // empty, since FillRow then does not reach it.
    Grid->SetRowHeight(1, Grid->DefaultRowHeight());
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) FillRow(i);
    const bool any = !entries_.empty();
    BtnEdit->setEnabled(any);
    BtnDelete->setEnabled(any);
    BtnRestore->setEnabled(any);
    FitDescriptionColumn();
    // The selection goes to the last row, which is row 1 (empty, with the buttons disabled) when
    // no variant remains.
    Grid->SetCurrent(kFolderCol, Grid->RowCount() - 1);
    Grid->viewport()->update();
}

// Column 0 shows the 1-based row number. Each description line past the first adds one line
// height: with a default row of 22 and lineHeight_ 16, a three-line description gets 22 + 2*16 =
// 54 pixels.
void TFVariants::FillRow(int index) {
    const VariantEntry& entry = entries_[static_cast<size_t>(index)];
    const int row = index + 1;
    Grid->SetCell(0, row, QString::number(row));
    Grid->SetCell(kFolderCol, row, QString::fromStdString(entry.folder));
    Grid->SetCell(kDescriptionCol, row, FromCp1251(entry.description));
    Grid->SetCell(kTimeCol, row, QString::fromStdString(VariantTimeText(entry.time)));
    const int lines = static_cast<int>(DescriptionLines(entry.description).size());
    Grid->SetRowHeight(row, Grid->DefaultRowHeight() + (lines - 1) * lineHeight_);
}

// The other columns fit their texts; the description takes what is left of the grid, less a
// vertical scroll bar and 6 pixels.
void TFVariants::FitDescriptionColumn() {
    Grid->FitColumnWidths();
    const int others = Grid->ColWidth(0) + Grid->ColWidth(kFolderCol) + Grid->ColWidth(kTimeCol);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int left = Grid->width() - others - scrollBar - 6;
    // The description column never drops below half of its fitted width, so a narrow window does
    // not squeeze it further.
    Grid->SetColWidth(kDescriptionCol, std::max(left, Grid->ColWidth(kDescriptionCol) / 2));
}

// The description column's share depends on the grid's current width, so it is refitted after
// every resize.
void TFVariants::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitDescriptionColumn();
}

// The background comes from the grid's default colours, so row highlighting still shows. The
// heading row, the other columns and the empty row of an empty list are drawn as plain text, with
// the number column aligned right.
void TFVariants::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    const StringGrid::CellColours colours = Grid->DefaultColours(col, row);
    painter->fillRect(rect, colours.background);
    const int index = row - 1;
    if (col != kDescriptionCol || row == 0 || index >= static_cast<int>(entries_.size())) {
        const Qt::Alignment alignment = col == 0 ? Qt::AlignRight : Qt::AlignLeft;
        Grid->DrawCellText(*painter, row, rect, Grid->Cell(col, row), alignment, colours.text);
        return;
    }
    // The description line by line, 2 pixels from the left and top edges.
    painter->save();
    // Clipping keeps lines beyond the row's height, and long lines beyond the column, from
    // painting over neighbouring cells.
    painter->setClipRect(rect);
    painter->setPen(colours.text);
    const QFontMetrics metrics = painter->fontMetrics();
    int top = rect.top() + 2;
    for (const QString& line : DescriptionLines(entries_[static_cast<size_t>(index)].description)) {
        painter->drawText(rect.left() + 2, top + metrics.ascent(), line);
        top += lineHeight_;
    }
    painter->restore();
}

// Double-clicking a heading or number cell does nothing; a data cell acts like the edit button.
void TFVariants::GridDblClick(int col, int row) {
    if (col >= Grid->FixedCols() && row >= Grid->FixedRows()) BtnEditClick();
}

// Grid row 1 maps to entries_[0]. The heading row and the placeholder row of an empty list give
// nullptr. The pointer points into entries_ and becomes invalid after an erase.
VariantEntry* TFVariants::Selected() {
    const int index = Grid->Row() - 1;
    if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

void TFVariants::BtnEditClick() {
    VariantEntry* entry = Selected();
    if (!entry) return;
    // The dialog works on a copy, so nothing is written when it is cancelled or the description is
    // unchanged. The new text goes to the variant's folder first, and entries_ takes it only after
    // that write succeeded.
    TFEditVariant dialog(*entry, true, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    const std::string description = dialog.Entry().description;
    if (description == entry->description) return;
    const std::string folder = VariantFolderPath(*entry);
    if (const WriteResult written = WriteVariantDescription(folder, description); !written) {
        ShowMessage(MessageKind::Error,
                    {QStringLiteral("Описанието не може да бъде записано:"),
                     QString::fromStdString(written.Path()),
                     FromCp1251(FileErrorText(written.Error()))},
                    {}, this);
        return;
    }
    entry->description = description;
    // Refilling just this row also recomputes its height for the new number of lines.
    FillRow(Grid->Row() - 1);
    Grid->viewport()->update();
}

void TFVariants::BtnDeleteClick() {
    VariantEntry* entry = Selected();
    if (!entry) return;
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("Избраният архивен вариант на данните и разписанието"),
                      QStringLiteral("ще бъдат изтрити от твърдия диск."),
                      QStringLiteral("Искате ли да продължите?")},
                     {}, this))
        return;
    const ArchiveOutcome outcome = DeleteVariant(*entry);
    if (!outcome.Ok()) {
        // The folder is still there, so its row stays.
        ShowMessage(MessageKind::Error, LinesOf(ArchiveFailureLines(ArchiveAction::Delete, outcome)),
                    {}, this);
        return;
    }
    // The index is taken from the current row again, and FillGrid renumbers the remaining rows and
    // disables the action buttons when none is left.
    entries_.erase(entries_.begin() + (Grid->Row() - 1));
    FillGrid();
}

void TFVariants::BtnRestoreClick() {
    VariantEntry* entry = Selected();
    if (!entry) return;
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("Ще заместим текущите данните и разписанието"),
                      QStringLiteral("с тези от избрания архивен вариант."),
                      QStringLiteral("Искате ли да продължите?")},
                     {}, this))
        return;
    // The list is not refreshed after a restore: on success or a put-back failure the dialog is
    // accepted, so the caller reloads.
    const ArchiveOutcome outcome = RestoreVariant(*entry);
    if (!outcome.Ok()) {
        ShowMessage(MessageKind::Error,
                    LinesOf(ArchiveFailureLines(ArchiveAction::Restore, outcome)), {}, this);
        // Files that could not be put back have changed: the main window must read them again.
        if (outcome.step == ArchiveStep::PutBack) accept();
        return;
    }
    // The list is hidden before the success message, so the message stands over the owner alone.
    // accept() then makes ShowVariants return true.
    hide();
    ShowMessage(MessageKind::Information, LinesOf(RestoredLines(outcome.folder)), {}, parentWidget());
    accept();
}

// An empty archive is reported with a message, and false is returned without opening the list.
bool ShowVariants(QWidget* owner) {
    std::vector<VariantEntry> entries = ListVariants();
    if (entries.empty()) {
        ShowMessage(MessageKind::Information, {FromCp1251(NoVariantsText())}, {}, owner);
        return false;
    }
    TFVariants dialog(std::move(entries), owner);
    return ExecDialog(dialog) == QDialog::Accepted;
}

// The number, folder name and proposed description are prepared before the dialog opens, so the
// dialog shows the folder the variant will be stored in. Cancelling stores nothing and returns
// false.
bool StoreCurrentVariant(QWidget* owner) {
    VariantEntry entry;
    entry.number = NextVariantNumber();
    entry.folder = VariantFolderName(entry.number);
    entry.description = ProposedVariantDescription(entry.number);
    TFEditVariant dialog(entry, false, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    const ArchiveOutcome outcome = StoreVariant(dialog.Entry());
    if (!outcome.Ok()) {
        ShowMessage(MessageKind::Error, LinesOf(ArchiveFailureLines(ArchiveAction::Store, outcome)),
                    {}, owner);
        return false;
    }
    ShowMessage(MessageKind::Information, LinesOf(StoredLines(outcome.folder)), {}, owner);
    return true;
}

} // namespace horalis
