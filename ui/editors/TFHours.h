#pragma once
// Joining subjects of a class into one block: six lists of the class's subjects, preset with
// the subjects of the current row's block. Opened by the class dialog ("Групиране...").
#include "data/Records.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QPushButton;

namespace horalis {

class TFHours : public QDialog {
    Q_OBJECT
public:
    // The class's working hours rows and the index of the current row.
    TFHours(std::vector<ClassHoursRecord> rows, int currentRow, QWidget* owner = nullptr);

    std::array<QComboBox*, 6> CmbSubjects{}; // "CmbSubject1" .. "CmbSubject6"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The rows as OK left them.
    const std::vector<ClassHoursRecord>& Rows() const { return rows_; }

public Q_SLOTS:
    // Regroups; closes with OK when something changed, otherwise as if cancelled.
    void BtnOkClick();

private:
    std::vector<ClassHoursRecord> rows_;
    int current_;
};

// Opens the regrouping on the rows; true (rows replaced) when the user changed the blocks.
bool RegroupClassHours(std::vector<ClassHoursRecord>& rows, int currentRow,
                       QWidget* owner = nullptr);

} // namespace horalis
