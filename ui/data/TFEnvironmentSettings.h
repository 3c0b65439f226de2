#pragma once
// The working-environment settings: automatic numbering, list order, teacher-name style.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace horalis {

class TFEnvironmentSettings : public QDialog {
public:
    explicit TFEnvironmentSettings(QWidget* owner = nullptr);

    QCheckBox* ChkSubjectsAuto = nullptr;
    QCheckBox* ChkTeachersAuto = nullptr;
    QComboBox* CmbSubjectsOrder = nullptr;
    QComboBox* CmbTeachersOrder = nullptr;
    QComboBox* CmbTeacherName = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Stores the choices when any differs (Lists.cfg written) and closes with OK; otherwise
    // closes as if cancelled.
    void BtnOkClick();
    bool WriteFailed() const { return writeFailed_; }

private:
    bool writeFailed_ = false;
};

// True when the settings changed; the teachers' names are then normalised (Teachers.csv
// written when any changed).
bool EditEnvironmentSettings(QWidget* owner = nullptr);

} // namespace horalis
