#pragma once
// The printer choice: the system's printers, or the system's default printer whatever it is.
#include "data/ConfigFiles.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace horalis {

class TFPrinterSettings : public QDialog {
    Q_OBJECT
public:
    // Shows the choice of the record: the default-printer box ticked for kind 0, otherwise the
    // record's printer selected when it is listed.
    TFPrinterSettings(const PrinterSettings& record, QWidget* owner = nullptr);

    QListWidget* ListBoxPrinter = nullptr;
    QCheckBox* ChkPrinter = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The record with the choice stored by OK.
    const PrinterSettings& Record() const { return record_; }

public Q_SLOTS:
    void ChkPrinterClick();
    void BtnOkClick();

private:
    PrinterSettings record_;
};

// Opens the printer choice on the printer settings; on OK stores the choice and, when it
// changed, writes Printer.cfg. True on OK.
bool ChoosePrinter(QWidget* owner);

} // namespace horalis
