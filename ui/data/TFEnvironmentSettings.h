#pragma once
// The working-environment settings: automatic numbering, list order, teacher-name style.
#include "platform/WriteResult.h"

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
    // Success, or the file the accepted change could not write.
    const WriteResult& Written() const { return written_; }

private:
    WriteResult written_;
};

// True when the settings changed; the teachers' names are then normalised (Teachers.csv
// written when any changed).
bool EditEnvironmentSettings(QWidget* owner = nullptr);

} // namespace horalis
