#pragma once
// The teacher optimisation window (" Оптимизация на разписанието на учителите"): the teacher
// goals and limits, Start/Stop, every teacher's measures and their totals, the daily-load
// counts, and the week of the selected teacher.
#include "data/Records.h"
#include "ui/arrange/OptimisationWindow.h"

class QCheckBox;
class QComboBox;

namespace horalis {

class StringGrid;
class WeekGrid;

class TFOptimizeTeachers : public OptimisationWindow {
    Q_OBJECT
public:
    explicit TFOptimizeTeachers(QWidget* owner = nullptr);

    QCheckBox* ChkTeacherRestrictions = nullptr;
    QCheckBox* ChkTeacherGaps = nullptr;
    QComboBox* CmbGaps = nullptr;
    QCheckBox* ChkTeacherDaysOff = nullptr;
    QComboBox* CmbMaxTeacherDayHours = nullptr;
    QCheckBox* ChkRegulation10 = nullptr;
    QPushButton* BtnRegulationSettings = nullptr;
    QCheckBox* ChkExtraRequirements = nullptr;
    QPushButton* BtnExtraSettings = nullptr;
    QCheckBox* ChkAutoSave = nullptr;
    StringGrid* TeachersGrid = nullptr;
    WeekGrid* TimeTableGrid = nullptr;
    QLabel* LblTeacher = nullptr;
    QLabel* LblExtraHoursCount = nullptr;
    QLabel* LblTeachersRedHours = nullptr;
    QLabel* LblTeachersGaps = nullptr;
    QLabel* LblTeachersDays = nullptr;
    QLabel* LblClassGaps = nullptr; // the class side's windows, which the teacher steps keep
    QLabel* LblPercent = nullptr;
    QLabel* LblPercent2 = nullptr;

    EntityId SelectedTeacher() const { return selected_; }

public Q_SLOTS:
    void ChkTeacherRestrictionsClick();
    void ChkTeacherGapsClick();
    void ChkTeacherDaysOffClick();
    void ChkRegulation10Click();
    void CmbMaxTeacherDayHoursChange();
    void TeachersGridClick(int col, int row);

protected:
    void CopyChecksToSettings() override;
    void ShowMeasures(const RunMeasures& measures) override;
    void RunningChanged(bool running) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTeachers();
    void FitNameColumn();
    QString FittedName(const TeacherRecord& teacher) const;
    void ShowTotals(const TeacherTotals& totals);
    void ShowSelectedTeacher();

    EntityId selected_ = 0;
};

} // namespace horalis
