#pragma once
// The subject dialog: number, names, abbreviation, colour and the daily-load flags of one
// subject. The caller stores the record on OK.
#include "data/Records.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace horalis {

class ColorField;

class TFSubject : public QDialog {
public:
    // isNew: the record is a proposal, whose number joins the numbers offered.
    TFSubject(const SubjectRecord& record, bool isNew, QWidget* owner = nullptr);
    const SubjectRecord& Record() const { return record_; }

    QLineEdit* EditFullName = nullptr;
    QComboBox* CmbNumber = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditMemo = nullptr;
    ColorField* ColorPanel = nullptr;
    QCheckBox* ChkEasy = nullptr;
    QLabel* LblEasy = nullptr;
    QCheckBox* ChkSpecialSubject = nullptr;
    QLabel* LblSpecial = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOkClick();

private:
    SubjectRecord record_;
};

// Runs the dialog on the record; true on OK, the record then holds what was entered.
bool EditSubject(SubjectRecord& record, bool isNew, QWidget* owner = nullptr);

} // namespace horalis
