#pragma once
// The vertical overview editor: one column per class (teacher, room), one row per day and
// period, the indicator as the third header column; each cell shows up to three lines chosen by
// the check boxes of its tab, and the shift choice offers both shifts together.
#include "ui/editors/OverviewEditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace horalis {

class TFVerticalExpertForm : public OverviewEditor {
    Q_OBJECT
public:
    // The final timetable must be loaded by the caller.
    explicit TFVerticalExpertForm(QWidget* owner = nullptr);

    std::array<QCheckBox*, 3> ClassCheck{};   // "ClassCheck1" ..
    std::array<QCheckBox*, 3> TeacherCheck{}; // "TeacherCheck1" ..
    std::array<QCheckBox*, 3> RoomCheck{};    // "RoomCheck1" ..
    QLabel* LblShowTeacher = nullptr;
    QComboBox* CmbShowTeacher = nullptr;

    int Mask(OverviewTab tab) const override;
    // The check boxes start with the first line only and keep their states while the program
    // runs.
    static void ResetRememberedLines();

public Q_SLOTS:
    void FormCreate();
    void ClassCheckClick();
    void TeacherCheckClick();
    void RoomCheckClick();
    void CmbShowTeacherChange();

protected:
    QStringList OtherClassLines() const override;
    QStringList RefusedPlaceLines() const override;
    QString TeacherHeading(EntityId teacher) const override;
    void TabShown(OverviewTab tab) override;

private:
    void CheckClick(OverviewTab tab);
    std::array<QCheckBox*, 3>& Checks(OverviewTab tab);
    QWidget* groups_[3] = {};
};

} // namespace horalis
