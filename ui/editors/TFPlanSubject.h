#pragma once
// Planning one subject at chosen days and periods in several classes of a shift at once, or
// deleting all its lessons from them, in the start timetable.
#include "data/Records.h"
#include "timetable/TimetableRecords.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace horalis {

class StringGrid;

class TFPlanSubject : public QDialog {
    Q_OBJECT
public:
    explicit TFPlanSubject(QWidget* owner = nullptr);

    QComboBox* CmbAfternoon = nullptr;
    QComboBox* CmbCourse = nullptr;
    QListWidget* ChkListClasses = nullptr;
    QToolButton* SpBtnClassAll = nullptr;
    QToolButton* SpBtnClassNone = nullptr;
    QComboBox* CmbSubject = nullptr;
    QLabel* LblHoursCount = nullptr;
    StringGrid* Grid = nullptr;
    QCheckBox* ChkUseRooms = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnClose = nullptr;

    // Grid cell states.
    enum CellState { CellFree, CellMarked, CellGrey };
    CellState StateAt(int day, int period) const;
    // The grid row of a period (-1 outside the shift's range) and its first period.
    int RowOfPeriod(int period) const;
    int FirstPeriod() const { return firstPeriod_; }
    // A planning whose save failed is still unsaved.
    bool Unsaved() const { return unsaved_; }

public Q_SLOTS:
    void CmbAfternoonChange();
    void CmbCourseChange();
    void ChkListClassesClick();
    void SpBtnClassAllClick();
    void SpBtnClassNoneClick();
    void CmbSubjectChange();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void GridMouseDown(Qt::MouseButton button, int col, int row);
    void BtnOkClick();
    void BtnDeleteClick();
    void reject() override;

private:
    bool Afternoon() const;
    std::vector<EntityId> TickedClasses() const;
    void FillClasses();
    void Refresh();
    void RefreshSubjects();
    void RefreshCells();
    bool CheckChoice();
    void SaveChanges();

    int firstPeriod_ = 0;
    int endPeriod_ = 8;
    bool marks_[kMaxDays][kPeriods] = {};
    CellState states_[kMaxDays][kPeriods] = {};
    bool unsaved_ = false;
    bool filling_ = false;
};

} // namespace horalis
