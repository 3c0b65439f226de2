#pragma once
// The school's frame: the grades taught, the parallel classes, the shift of each grade, the
// afternoon start, and the classes that exist (created and removed to match on OK).
#include "data/SchoolFrame.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace horalis {

class PeriodMarkGrid;

class TFSchoolSettings : public QDialog {
public:
    explicit TFSchoolSettings(QWidget* owner = nullptr);

    QComboBox* CmbFrom = nullptr;
    QComboBox* CmbTo = nullptr;
    QComboBox* CmbClassCount = nullptr;
    QComboBox* CmbAfternoonStartHour = nullptr;
    PeriodMarkGrid* Grid = nullptr;
    // The shift box of each grade (CmbShift1 .. CmbShift13) and its label.
    std::array<QComboBox*, kGrades> CmbShift{};
    std::array<QLabel*, kGrades> LblShift{};
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The grid's cell of a class: column = letter position + 1, row = grade - first grade + 1.
    void BtnOkClick();
    // Success, or the file the accepted change could not write.
    const WriteResult& Written() const { return written_; }

private:
    void RangeChanged(bool fromChanged);
    void RebuildGrid();
    void KeepGridMarks();
    int FirstGrade() const;
    int LastGrade() const;
    int Parallel() const;

    SchoolFrame frame_;
    WriteResult written_;
};

bool EditSchoolSettings(QWidget* owner = nullptr);

} // namespace horalis
