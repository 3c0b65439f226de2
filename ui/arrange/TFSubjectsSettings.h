#pragma once
// The subject requirements set in bulk (" Изисквания към предметите"): the blocking kind
// chosen is given to every class-hours row of a checked class and a checked subject.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace horalis {

class CheckList;

class TFSubjectsSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFSubjectsSettings(QWidget* owner = nullptr);

    CheckList* ChkListClasses = nullptr;
    CheckList* ChkListSubjects = nullptr;
    QComboBox* CmbBlocking = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The rows changed by the last OK.
    int ChangedRows() const { return changedRows_; }

public Q_SLOTS:
    void BtnOkClick();

private:
    int changedRows_ = 0;
};

} // namespace horalis
