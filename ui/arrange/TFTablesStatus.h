#pragma once
// The class optimisation window (" Оптимизация на разписанието на паралелките"): the switches
// the moves respect, Start/Stop, the grade-by-letter status grid, the counts of classes and
// days that fail the daily-load rules, and the week of the selected class with hints over its
// cells while the optimisation is stopped.
#include "optimise/ClassWindowMeasures.h"
#include "ui/arrange/OptimisationWindow.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace horalis {

class StringGrid;
class WeekGrid;

class TFTablesStatus : public OptimisationWindow {
    Q_OBJECT
public:
    explicit TFTablesStatus(QWidget* owner = nullptr);
    ~TFTablesStatus() override;

    QCheckBox* ChkRegulation24 = nullptr;
    QPushButton* BtnRegulationSettings = nullptr;
    QCheckBox* ChkRegulationDays = nullptr;
    QPushButton* BtnExtraSettings = nullptr;
    QCheckBox* ChkTeacherRestrictions = nullptr;
    QCheckBox* ChkRoomRestrictions = nullptr;
    QCheckBox* ChkSubjectGroups = nullptr;
    QCheckBox* ChkAutoSave = nullptr;
    QLabel* LblHoralisType = nullptr;
    QComboBox* CmbShow1 = nullptr;
    QLabel* LblPercents = nullptr;
    QLabel* LblPercents2 = nullptr;
    StringGrid* StatusGrid = nullptr;
    WeekGrid* TimeTableGrid = nullptr;
    QLabel* LblClass = nullptr;
    QComboBox* CmbShow2 = nullptr;
    QComboBox* CmbColors = nullptr;
    QLabel* LblC[5] = {};

    // The class selected in the status grid (0: none).
    EntityId SelectedClass() const { return selected_; }
    // The status grid cell of a grade (1..13) and letter position (0..15).
    static int StatusCol(int grade) { return grade; }
    static int StatusRow(int letter) { return letter + 1; }
    // The colour a status cell is drawn in (invalid: the grid's own background).
    QColor StatusColour(int col, int row) const;
    // The hint lines of a timetable cell: the subject, the teacher's number and name and the
    // room of each part of the slot; none while the optimisation runs.
    QStringList CellHint(int col, int row) const;

public Q_SLOTS:
    void StatusGridClick(int col, int row);
    void CmbShow1Change();
    void CmbShow2Change();
    void CmbColorsChange();
    void ChkRegulation24Click();
    void ChkRegulationDaysClick();

protected:
    void CopyChecksToSettings() override;
    void ShowMeasures(const RunMeasures& measures) override;
    void RunningChanged(bool running) override;
    void AfterSettingsDialog() override;

private:
    void RefreshStatus();
    void ShowSelectedClass();
    void PaintStatusCell(QPainter* painter, int col, int row, const QRect& rect);

    std::unique_ptr<ClassWindowStatus> status_;
    EntityId selected_ = 0;
};

} // namespace horalis
