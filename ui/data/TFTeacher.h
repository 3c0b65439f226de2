#pragma once
// The teacher dialog: number, name, abbreviation, colour, own class, the teaching assignments
// and the periods the teacher is not available; and the class picker of an assignment line.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace horalis {

class ColorField;
class PeriodMarkGrid;

// What the teacher dialog gives back on OK.
struct TeacherEdit {
    TeacherRecord record{};
    std::vector<TeacherHoursRecord> assignments;
    TeacherPreferenceRecord preference{};
};
TeacherEdit StoredTeacherEdit(const TeacherRecord& record);
// Stores the result: the record added (id 0) or updated when its bytes changed, then the
// assignments and the preference. The teacher's id; 0 when the record was refused;
// written keeps the first file that could not be written.
EntityId StoreTeacherEdit(TeacherEdit edit, WriteResult& written);

// One assignment line: subject, grade, classes, the class picker and the combined box.
struct AssignmentLine {
    QComboBox* subject = nullptr;
    QComboBox* grade = nullptr;
    QLineEdit* classes = nullptr;
    QPushButton* pick = nullptr;
    QCheckBox* combined = nullptr;
};

class TFTeacher : public QDialog {
public:
    TFTeacher(const TeacherEdit& edit, bool isNew, QWidget* owner = nullptr);
    const TeacherEdit& Edit() const { return edit_; }

    QTabWidget* PageControl = nullptr;
    QComboBox* CmbNumber = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditMemo = nullptr;
    ColorField* ColorPanel = nullptr;
    QCheckBox* ChkBeginnersTeacher = nullptr;
    QLabel* LblClass = nullptr;
    QComboBox* CmbClass = nullptr;
    QPushButton* BtnFillIn = nullptr;
    QScrollArea* ScrollBox = nullptr;
    std::vector<AssignmentLine> Lines;
    PeriodMarkGrid* Grid1 = nullptr;
    PeriodMarkGrid* Grid2 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Lines: at least 24, and always one free line after the last filled one (a new line is
    // added when the last one gets a subject), so no assignment is ever cut off.
    void AddLine();
    void ShowAssignment(int line, const TeacherHoursRecord& row);
    void PrimaryTeacherChanged();
    void BtnFillInClick();
    void PickClasses(int line);
    void BtnOkClick();

private:
    bool ReadLines(std::vector<TeacherHoursRecord>& rows);
    TeacherEdit edit_;
    QVBoxLayout* linesLayout_ = nullptr;
    QWidget* linesPanel_ = nullptr;
};

// The class picker: a box per class of the grade, ticked for the letters given.
class TFClassTool : public QDialog {
public:
    TFClassTool(int grade, const uint8_t (&letters)[kLetterSetSize], QWidget* owner = nullptr);
    std::vector<QCheckBox*> Boxes; // ChkClass1 ..
    QPushButton* SpBtnAll = nullptr;
    QPushButton* SpBtnNone = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    // The ticked letters, in letter order.
    void TickedLetters(uint8_t (&letters)[kLetterSetSize]) const;

private:
    std::vector<uint8_t> letters_;
};

bool EditTeacher(TeacherEdit& edit, bool isNew, QWidget* owner = nullptr);

} // namespace horalis
