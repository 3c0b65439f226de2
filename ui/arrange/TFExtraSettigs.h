#pragma once
// The additional quality requirements (" Допълнителни изисквания"): three check boxes, the bits
// 1, 2 and 4 of the requirement mask; at least one must stay checked.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace horalis {

class TFExtraSettigs : public QDialog {
    Q_OBJECT
public:
    explicit TFExtraSettigs(QWidget* owner = nullptr);

    QCheckBox* ChkRequirement1 = nullptr;
    QCheckBox* ChkRequirement2 = nullptr;
    QCheckBox* ChkRequirement3 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

public Q_SLOTS:
    void BtnOkClick();
};

} // namespace horalis
