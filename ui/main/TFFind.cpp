/*
 * Builds the non-modal find window and searches one column of the attached grid for the typed
 * text. The main window calls Attach with its grid and list kind before showing the window. Search
 * walks the rows through FindMatchingRow, and a hit moves the grid's current cell and records the
 * text in the combo's history.
 */
#include "ui/main/TFFind.h"

#include "ui/base/MessageBox.h"
#include "ui/base/StringGrid.h"
#include "ui/main/Environment.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

// Set by the constructor and cleared by the destructor, so FFind() returns nullptr once the window
// is gone.
TFFind* findWindow = nullptr;

QComboBox* NewCombo(const char* name, QWidget* owner) {
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(220);
    return combo;
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* owner) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TFFind* FFind() {
    return findWindow;
}

TFFind::TFFind(QWidget* owner) : QDialog(owner, Qt::Tool) {
    findWindow = this;
    setObjectName(QStringLiteral("FFind"));
    setWindowTitle(QStringLiteral(" Търсене в таблица"));
    setModal(false);

    CmbText = NewCombo("CmbText", this);
    CmbText->setEditable(true);
    CmbText->setInsertPolicy(QComboBox::NoInsert);
    // The history combo holds at most kFindHistorySize texts. NoInsert keeps Enter from adding
    // entries, so only a successful Search changes the history.
    CmbText->setMaxCount(kFindHistorySize);
    CmbColumn = NewCombo("CmbColumn", this);
    CmbMethod = NewCombo("CmbMethod", this);
    CmbMethod->addItems({QStringLiteral("Пълно съвпадение"), QStringLiteral("Съвпадение на думи"),
                         QStringLiteral("Съвпадение на символи")});
    // The method captions must follow the order of FindMethod, since Search casts the current
    // index to it.
    CmbMethod->setCurrentIndex(static_cast<int>(FindMethod::AnyPart));
    BtnNext = NewButton("BtnNext", QStringLiteral("Следващ"), this);
    BtnPrevious = NewButton("BtnPrevious", QStringLiteral("Предишен"), this);
    BtnClose = NewButton("BtnClose", QStringLiteral("Изход"), this);
    BtnNext->setDefault(true);

    auto* fields = new QGridLayout;
    const QString captions[] = {QStringLiteral("Текст"), QStringLiteral("Колона"),
                                QStringLiteral("Метод")};
    QComboBox* boxes[] = {CmbText, CmbColumn, CmbMethod};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(boxes[i]);
        fields->addWidget(label, i, 0);
        fields->addWidget(boxes[i], i, 1);
    }
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {BtnNext, BtnPrevious, BtnClose}) buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(BtnNext, &QPushButton::clicked, this, &TFFind::BtnNextClick);
    connect(BtnPrevious, &QPushButton::clicked, this, &TFFind::BtnPreviousClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFFind::BtnCloseClick);

    adjustSize();
    const QSize screen = ScreenSize();
    // The window starts 40 pixels from the screen's right edge, centred vertically;
    // TFMain::FormShow then moves it to the position kept in the view record.
    move(screen.width() - width() - 40, (screen.height() - height()) / 2);
}

TFFind::~TFFind() {
    if (findWindow == this) findWindow = nullptr;
}

void TFFind::Attach(StringGrid* grid, int kind) {
    // The combo index, not the grid column, is remembered for the outgoing kind; this is skipped
    // while kind_ is still 0, as it is before the first Attach.
    if (kind_ != 0) columns_.Remember(kind_, CmbColumn->currentIndex());
    grid_ = grid;
    kind_ = kind;
    CmbColumn->clear();
    if (grid) {
        // Column 0 and every column of width 0 are left out. Each item keeps its grid column as
        // data, so with column 2 hidden the second item maps to column 3.
        for (int col = 1; col < grid->ColCount(); ++col)
            if (grid->ColWidth(col) > 0) CmbColumn->addItem(HeaderCaption(grid->Cell(col, 0)), col);
    }
    const int kept = columns_.Recall(kind);
    // A remembered index that no longer fits the new column list falls back to the first column.
    CmbColumn->setCurrentIndex(kept >= 0 && kept < CmbColumn->count() ? kept : 0);
}

void TFFind::Search(bool forward) {
    StringGrid* grid = grid_.data();
    const QString text = CmbText->currentText();
    // Nothing happens without each of these: a live grid (the QPointer turns null when the grid is
    // destroyed), a data row below the header, a chosen column and some text.
    if (!grid || grid->RowCount() < 2 || CmbColumn->currentIndex() < 0 || text.isEmpty()) return;
    const int col = CmbColumn->currentData().toInt();
    const int row =
        FindMatchingRow([&](int r) { return grid->Cell(col, r); }, grid->RowCount(), grid->Row(),
                        forward, static_cast<FindMethod>(CmbMethod->currentIndex()), text);
    if (row < 0) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Търсеният запис не е открит.")}, {},
                    this);
        return;
    }
    grid->SetCurrent(col, row);
    // After a hit, the combo is rebuilt from its items as PushFindHistory leaves them, and the
    // first entry is selected.
    QStringList history;
    for (int i = 0; i < CmbText->count(); ++i) history << CmbText->itemText(i);
    PushFindHistory(history, text);
    CmbText->clear();
    CmbText->addItems(history);
    CmbText->setCurrentIndex(0);
}

void TFFind::BtnNextClick() {
    Search(true);
}

void TFFind::BtnPreviousClick() {
    Search(false);
}

void TFFind::BtnCloseClick() {
    hide();
}

// Focus and selected text on each show let the user type over the last search at once.
void TFFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CmbText->setFocus(Qt::OtherFocusReason);
    if (CmbText->lineEdit()) CmbText->lineEdit()->selectAll();
}

} // namespace horalis
