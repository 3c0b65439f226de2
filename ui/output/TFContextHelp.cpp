#include "ui/output/TFContextHelp.h"

#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/TextPrint.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

QPushButton* NewButton(const char* name, const QString& caption, QWidget* owner) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFContextHelp::TFContextHelp(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FContextHelp"));
    setWindowTitle(QStringLiteral(" Резултати"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The report's lines keep their shape; a long line wraps at the window's edge.
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    BtnFont = NewButton("BtnFont", QStringLiteral("Шрифт..."), this);
    BtnPrinter = NewButton("BtnPrinter", QStringLiteral("Принтер..."), this);
    BtnPrint = NewButton("BtnPrint", QStringLiteral("Отпечатване"), this);
    BtnExit = NewButton("BtnExit", QStringLiteral("Изход"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnFont, BtnPrinter, BtnPrint}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo, 1);
    layout->addLayout(buttons);
    // The size is the implementer's: room for a report line of the data check.
    resize(640, 480);

    connect(BtnFont, &QPushButton::clicked, this, &TFContextHelp::BtnFontClick);
    connect(BtnPrinter, &QPushButton::clicked, this, &TFContextHelp::BtnPrinterClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFContextHelp::BtnPrintClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::accept);
}

void TFContextHelp::SetText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo->setPlainText(plain);
    Memo->moveCursor(QTextCursor::Start);
}

QString TFContextHelp::Text() const {
    return Memo->toPlainText();
}

void TFContextHelp::BtnFontClick() {
    QFontDialog dialog(Memo->font(), this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    // The choice is a name, a size, bold and italic; other effects of the dialog are not kept.
    const QFont chosen = dialog.currentFont();
    QFont font(chosen.family(), chosen.pointSize());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    Memo->setFont(font);
}

void TFContextHelp::BtnPrinterClick() {
    ChoosePrinter(this);
}

void TFContextHelp::BtnPrintClick() {
    // Placed at the printer's own resolution, not the screen's.
    QPrinter printer(QPrinter::HighResolution);
    if (!PreparePrinter(printer, this)) return;
    if (!ShowMessage(MessageKind::Question, {QStringLiteral("Моля, включете принтера.")}, {}, this))
        return;
    // A failed print has already been aborted; it is told, and the window stays open.
    const int printed = PrintText(printer, Memo->font(), Text(), [this](int pages, int page) {
        return AskYesNoCancel({QStringLiteral("Текстът е разделен на %1 страници.").arg(pages),
                               QStringLiteral("Да отпечатаме ли %1 страница?").arg(page)},
                              {}, this);
    });
    if (printed < 0) ReportPrintFailure(this);
}

void ShowResults(QWidget* owner, const QString& text) {
    TFContextHelp window(owner);
    window.SetText(text);
    ExecDialog(window);
}

} // namespace horalis
