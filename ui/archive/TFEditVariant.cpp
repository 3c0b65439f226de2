/*
 * Edits a variant's description in a dialog and converts between the memo's text and the stored
 * form, which is Windows-1251 bytes with CR LF line ends cut at kVariantDescriptionLimit bytes. As
 * the user types, MemoChange converts the memo to the stored form and back, and replaces the memo
 * text only when that round trip changes it. BtnOkClick tidies the stored form and refuses an
 * empty result. Only then does it write the description into entry_, which the caller reads
 * through Entry() once the dialog is accepted.
 */
#include "ui/archive/TFEditVariant.h"

#include "ui/base/FieldControls.h"
#include "ui/base/Text1251.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace horalis {

namespace {
const QString kDescriptionCaption = QStringLiteral("Описание (коментар)");
} // namespace

// Line ends are first folded to LF so that text already holding CR LF does not become CR CR LF.
// Then every LF becomes CR LF, so each line end counts two bytes against the limit.
std::string DescriptionOfMemoText(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    std::string bytes = ToCp1251(withCrLf);
    // The cut is made on the bytes. With a limit of 250, if the 250th byte is the CR of a pair
    // whose LF was cut off, the CR is dropped too and 249 bytes remain.
    if (bytes.size() > kVariantDescriptionLimit) {
        bytes.resize(kVariantDescriptionLimit);
        // A line end cut in half goes whole.
        if (bytes.back() == '\r') bytes.pop_back();
    }
    return bytes;
}

// Both CR LF and a lone CR become LF, the line end QPlainTextEdit works with, so the round trip in
// MemoChange compares like with like.
QString MemoTextOfDescription(const std::string& description) {
    QString text = FromCp1251(description);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// entry_ is the dialog's own copy, so the caller's entry changes only if it reads Entry() after
// acceptance. The folder field is read-only, and an entry with no folder name shows the name made
// from its number.
TFEditVariant::TFEditVariant(const VariantEntry& entry, bool editing, QWidget* owner)
    : QDialog(owner), entry_(entry) {
    setObjectName(QStringLiteral("FEditVariant"));
    setWindowTitle(editing ? QStringLiteral(" Редактиране на описанието")
                           : QStringLiteral(" Запис в архива"));
    LblFolder = new QLabel(QStringLiteral("Папка"), this);
    LblFolder->setObjectName(QStringLiteral("LblFolder"));
    EditFolder = new QLineEdit(this);
    EditFolder->setObjectName(QStringLiteral("EditFolder"));
    EditFolder->setEnabled(false);
    EditFolder->setText(QString::fromStdString(
        entry.folder.empty() ? VariantFolderName(entry.number) : entry.folder));
    LblDescription = new QLabel(kDescriptionCaption, this);
    LblDescription->setObjectName(QStringLiteral("LblDescription"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setPlainText(MemoTextOfDescription(entry.description));
    Memo->setTabChangesFocus(true);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(false); // Enter starts a new line in the memo
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    LblFolder->setBuddy(EditFolder);
    LblDescription->setBuddy(Memo);

    auto* fields = new QGridLayout;
    fields->addWidget(LblFolder, 0, 0);
    fields->addWidget(EditFolder, 0, 1);
    fields->addWidget(LblDescription, 1, 0, Qt::AlignTop);
    fields->addWidget(Memo, 1, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(440, 220);

    connect(BtnOk, &QPushButton::clicked, this, &TFEditVariant::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TFEditVariant::MemoChange);
    Memo->setFocus();
    // The cursor goes to the end of the existing description, so typing continues it.
    Memo->moveCursor(QTextCursor::End);
}

// The memo holds at most 250 characters, a line end counting two as in the file.
void TFEditVariant::MemoChange() {
    // When converting back gives the same text, the memo is within the limit and is left alone,
    // which keeps the user's cursor where it was. Otherwise the memo is replaced by the cut
    // version and the cursor moves to its end.
    const QString text = Memo->toPlainText();
    const std::string description = DescriptionOfMemoText(text);
    if (MemoTextOfDescription(description) == text) return;
    // Without the blocker, setPlainText would raise textChanged again and re-enter this slot.
    const QSignalBlocker blocker(Memo);
    Memo->setPlainText(MemoTextOfDescription(description));
    Memo->moveCursor(QTextCursor::End);
}

// Emptiness is judged on TidyVariantDescription's result rather than on the raw memo, so a
// description that tidies to nothing is refused and the message points at the memo.
void TFEditVariant::BtnOkClick() {
    const std::string description =
        TidyVariantDescription(DescriptionOfMemoText(Memo->toPlainText()));
    if (description.empty()) {
        ShowFieldMessage(FieldProblem::MustBeFilled, kDescriptionCaption, Memo);
        return;
    }
    entry_.description = description;
    accept();
}

} // namespace horalis
