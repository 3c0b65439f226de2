#pragma once
// The horizontal overview editor: one row per class (teacher, room), one column per day and
// period of the shift, the indicator as the third header row.
#include "ui/editors/OverviewEditor.h"

class QComboBox;
class QLabel;

namespace horalis {

class TFExpertForm : public OverviewEditor {
    Q_OBJECT
public:
    // The final timetable must be loaded by the caller.
    explicit TFExpertForm(QWidget* owner = nullptr);

    QLabel* LblShow = nullptr;
    QComboBox* CmbShow = nullptr;

    int Mask(OverviewTab tab) const override;

public Q_SLOTS:
    void CmbShowChange();

protected:
    QStringList OtherClassLines() const override;
    QStringList RefusedPlaceLines() const override;
    void TabShown(OverviewTab tab) override;

private:
    int shown_[3] = {0, 0, 0}; // the CmbShow choice of each tab
    bool filling_ = false;
};

} // namespace horalis
