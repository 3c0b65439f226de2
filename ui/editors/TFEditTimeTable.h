#pragma once
// The class timetable editor: the week of one class at a time, for the start timetable (hand
// planning before the arrangement) or the final timetable. Cells are selected (Shift: a
// rectangle, Ctrl: one cell on or off), lessons are dragged inside the grid, added or changed
// through the hour editor, deleted, blocked and fixed; every change is one step of an undo
// history, and the changed state follows that history.
#include "timetable/EditHistory.h"
#include "timetable/TimetableRecords.h"
#include "ui/editors/AskingDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace horalis {

class StringGrid;

class TFEditTimeTable : public AskingDialog {
    Q_OBJECT
public:
    // kind: StartTimetable or FinalTimetable, already loaded by the caller.
    explicit TFEditTimeTable(int kind, QWidget* owner = nullptr);

    QWidget* TopPanel = nullptr;
    QLabel* LblShow = nullptr;
    QCheckBox* CheckTeachers = nullptr;
    QCheckBox* CheckRooms = nullptr;
    QComboBox* CmbGroup = nullptr;
    QToolButton* SpBtnEdit = nullptr;
    QToolButton* SpBtnDelete = nullptr;
    QToolButton* SpBtnBlock = nullptr;
    QToolButton* SpBtnFix = nullptr;
    QToolButton* SpBtnUndo = nullptr;
    QToolButton* SpBtnRedo = nullptr;
    QLabel* LblColors = nullptr;
    QComboBox* CmbColors = nullptr;
    QLabel* LblClass = nullptr;
    QListWidget* ClassListBox = nullptr;
    StringGrid* Grid = nullptr;
    std::array<QLabel*, kMaxDays> LblC{}; // "LblC1" .. one per shown day
    QLabel* LblTeacher = nullptr;
    StringGrid* Grid1 = nullptr;
    QLabel* LblRoom = nullptr;
    StringGrid* Grid2 = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnClose = nullptr;

    int Kind() const { return kind_; }
    EntityId CurrentClass() const { return classId_; }
    int Mode() const { return mode_; }
    int ShownDays() const { return days_; }
    bool Selected(int day, int period) const;
    bool Changed() const { return !history_.AtSavedState(); }
    const EditHistory& History() const { return history_; }
    // The grid cell of a day and period (column day + 1, row period + 1).
    static int ColOfDay(int day) { return day + 1; }
    static int RowOfPeriod(int period) { return period + 1; }
    // Selects the class in the list and shows it.
    void SelectClass(EntityId classId);

public Q_SLOTS:
    void ClassListBoxClick();
    void CheckClick();
    void CmbGroupChange();
    void CmbColorsChange();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row);
    void GridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int col, int row);
    void GridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row);
    void GridDblClick(int col, int row);
    void GridSelectCell(int col, int row);
    void Grid1DrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void Grid2DrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void SpBtnEditClick();
    void SpBtnDeleteClick();
    void SpBtnBlockClick();
    void SpBtnFixClick();
    void SpBtnUndoClick();
    void SpBtnRedoClick();
    void BtnSaveClick();

private:
    void BuildForm();
    ClassTimetable* Record() const;
    void RefillGrid();
    void RefreshDayLabels();
    void PlaceDayLabels();
    void ScrollToLessons();
    void ShowCellTeacherAndRoom(int day, int period);
    void UpdateChangedState();
    // After an undo or redo: the buttons, the grid and the weeks under it.
    void ShowHistoryStep();
    void ClearSelection();
    bool DayCell(int col, int row, int& day, int& period) const;
    // One step of the history around an edit; false from the edit cancels the step.
    template <class Edit> bool EditStep(Edit edit);
    void MoveRefused();
    // The close question; true when the editor may close.
    bool FormClose() override;

    int kind_;
    int days_;
    EntityId classId_ = 0;
    int mode_ = 0;
    int group_ = 0;
    bool selected_[kMaxDays][kPeriods] = {};
    int sourceDay_ = -1;
    int sourcePeriod_ = -1;
    bool dragging_ = false;
    int lastDay_ = 0;
    int lastPeriod_ = 0;
    EntityId shownTeacher_ = 0;
    EntityId shownRoom_ = 0;
    EditHistory history_;
};

} // namespace horalis
