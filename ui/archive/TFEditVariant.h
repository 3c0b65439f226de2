#pragma once
// The description of a variant: of a new one before it is stored (" Запис в архива"), or of a
// stored one (" Редактиране на описанието").
#include "archive/Variants.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace horalis {

class TFEditVariant : public QDialog {
    Q_OBJECT
public:
    // entry: the variant (its folder name is shown, its description edited); editing picks the
    // caption of a stored variant.
    TFEditVariant(const VariantEntry& entry, bool editing, QWidget* owner = nullptr);

    QLabel* LblFolder = nullptr;
    QLineEdit* EditFolder = nullptr;
    QLabel* LblDescription = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The entry with the description taken on OK (Windows-1251, lines ended by CR LF).
    const VariantEntry& Entry() const { return entry_; }

public Q_SLOTS:
    void BtnOkClick();
    void MemoChange();

private:
    VariantEntry entry_;
};

// The memo's text as a description: Windows-1251 with CR LF line ends, cut at 250 characters.
std::string DescriptionOfMemoText(const QString& text);
// A description as the memo shows it.
QString MemoTextOfDescription(const std::string& description);

} // namespace horalis
