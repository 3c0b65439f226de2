#pragma once
// The class dialog: grade, letter, symbol, shift, home room, the weekly hours of its subjects,
// how they are laid out over the week and where they are held, and a sample week judged by the
// daily-load rules. The caller stores the record, the hours and the blocks on OK.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace horalis {

class StringGrid;

// What the class dialog gives back on OK.
struct ClassEdit {
    ClassRecord record{};
    std::vector<ClassHoursRecord> hours;  // WorkingHours
    std::vector<HourBlockRecord> blocks;  // WorkingBlocks
};
ClassEdit StoredClassEdit(const ClassRecord& record);
// Stores the result: the class added (a new one) or updated, then its hours and blocks under
// its (possibly new) id. Returns the class id, 0 when the record was refused;
// written keeps the first file that could not be written.
EntityId StoreClassEdit(ClassEdit edit, bool isNew, WriteResult& written);

// The grouping of rows into one block, opened on the working hours and the current row; true
// when it changed them. The hour editors' regrouping (TFHours) unless tests set another.
using GroupingDialog = std::function<bool(std::vector<ClassHoursRecord>&, int, QWidget*)>;
void SetGroupingDialog(GroupingDialog dialog);

// One requirement line of page 2.
struct RequirementRow {
    QLabel* label = nullptr;
    QComboBox* layout = nullptr;
    QLineEdit* blocks = nullptr;
    QComboBox* room = nullptr;
    EntityId subject = 0;
};

class TFClass : public QDialog {
public:
    TFClass(const ClassEdit& edit, QWidget* owner = nullptr);
    const ClassEdit& Edit() const { return edit_; }

    QTabWidget* PageControl = nullptr;
    QComboBox* CmbCourse = nullptr;
    QComboBox* CmbLetter = nullptr;
    QLineEdit* EditName = nullptr;
    QComboBox* CmbAfternoon = nullptr;
    QComboBox* CmbRoom = nullptr;
    QCheckBox* ChkZeroHours = nullptr;
    QCheckBox* ChkEmptyHours = nullptr;
    StringGrid* Grid = nullptr;
    QLabel* LblSum = nullptr;
    QLabel* LblSum1 = nullptr;
    QLabel* LblSum2 = nullptr;
    QPushButton* BtnCopy = nullptr;
    QPushButton* BtnSubjects = nullptr;
    QPushButton* BtnApply = nullptr;
    QScrollArea* ScrollBox = nullptr;
    std::vector<RequirementRow> Requirements;
    StringGrid* TimeTableGrid = nullptr;
    QLabel* LblHourCount1 = nullptr;
    QLabel* LblBlockCount1 = nullptr;
    QLabel* LblHourCount2 = nullptr;
    QLabel* LblBlockCount2 = nullptr;
    QLabel* LblHourCount3 = nullptr;
    QLabel* LblBlockCount3 = nullptr;
    QLabel* LblVerdict = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void FillHours();
    void AssignRequirements();
    void LayoutChanged(int line);
    void GradeOrLetterChanged();
    void BtnSubjectsClick();
    void BtnCopyClick();
    void BtnApplyClick();
    void ShowSampleWeek();
    void BtnOkClick();

private:
    void ShowTotals();
    bool ReadHoursCells();
    bool ReadRequirements();
    int CurrentTermHours(const ClassHoursRecord& row) const;
    ClassEdit edit_;
};

// The choice of subjects: every subject, the given ones ticked.
class TFSelectSubjects : public QDialog {
public:
    TFSelectSubjects(const std::vector<EntityId>& chosen, QWidget* owner = nullptr);
    QListWidget* ChkListSubjects = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    void BtnOkClick();
};

// The class whose study plan is copied: the other classes of the grade.
class TFCopyClassHours : public QDialog {
public:
    TFCopyClassHours(int grade, EntityId self, QWidget* owner = nullptr);
    QListWidget* ListPlans = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    EntityId Chosen() const;
};

bool EditClass(ClassEdit& edit, QWidget* owner = nullptr);

} // namespace horalis
