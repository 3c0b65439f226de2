/*
 * Lets the user pick a printer from the listed entries or tick the system default instead. The
 * dialog works on its own copy of the printer record. BtnOkClick stores the kind and the
 * highlighted name into that copy. ChoosePrinter then copies it into Printer() and writes the
 * settings file only when the bytes changed.
 */
#include "ui/output/TFPrinterSettings.h"

#include "data/RecordTable.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/base/WriteFailure.h"
#include "ui/output/PrintTarget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

// Only an exact text match is selected; with no match the current selection stays as it was.
void SelectPrinterNamed(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
}

} // namespace

TFPrinterSettings::TFPrinterSettings(const PrinterSettings& record, QWidget* owner)
    : QDialog(owner), record_(record) {
    setObjectName(QStringLiteral("FPrinterSettings"));
    setWindowTitle(QStringLiteral(" Избор на принтер"));
    ListBoxPrinter = new QListWidget(this);
    ListBoxPrinter->setObjectName(QStringLiteral("ListBoxPrinter"));
    ListBoxPrinter->addItems(PrinterEntries());
    ChkPrinter = new QCheckBox(QStringLiteral(" Принтерът по подразбиране в Windows"), this);
    ChkPrinter->setObjectName(QStringLiteral("ChkPrinter"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBoxPrinter, 1);
    layout->addWidget(ChkPrinter);
    layout->addLayout(buttons);
    resize(360, 280);

    connect(ChkPrinter, &QCheckBox::clicked, this, &TFPrinterSettings::ChkPrinterClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFPrinterSettings::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The chosen printer is selected first, then the record's printer. The second selection wins
    // when it is listed, otherwise the first one stays.
    SelectPrinterNamed(ListBoxPrinter, ChosenPrinterName());
    SelectPrinterNamed(ListBoxPrinter, FromCp1251(FixedText(record_.printerName)));
    ChkPrinter->setChecked(record_.printerKind == 0);
    // Called by hand because setChecked does not emit clicked, and the list's enabled state and
    // selection must follow the box.
    ChkPrinterClick();
}

void TFPrinterSettings::ChkPrinterClick() {
    const bool systemDefault = ChkPrinter->isChecked();
    ListBoxPrinter->setEnabled(!systemDefault);
    // Without a system printer the default is the PDF file.
    const QString system = QPrinterInfo::defaultPrinterName();
    // With the box ticked, the disabled list shows the system default, or the PDF entry when the
    // system reports no default printer.
    if (systemDefault) SelectPrinterNamed(ListBoxPrinter, system.isEmpty() ? PdfPrinterEntry() : system);
}

void TFPrinterSettings::BtnOkClick() {
    // Kind 0 means the system default and 1 means the listed printer. The highlighted name is
    // stored in both cases; with the box ticked, that is the system default entry.
    record_.printerKind = ChkPrinter->isChecked() ? 0 : 1;
    // A name that does not fit the record keeps the stored one.
    if (const QListWidgetItem* item = ListBoxPrinter->currentItem())
        SetFixedText(record_.printerName, ToCp1251(item->text()));
    accept();
}

// Returns true on OK even when writing the file failed; the failure is only shown to the user.
bool ChoosePrinter(QWidget* owner) {
    TFPrinterSettings dialog(Printer(), owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    if (!SameBytes(dialog.Record(), Printer())) {
        Printer() = dialog.Record();
        if (const WriteResult written = WritePrinterSettings(); !written)
            ShowWriteFailure(owner, written);
    }
    return true;
}

} // namespace horalis
