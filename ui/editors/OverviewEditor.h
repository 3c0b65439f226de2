#pragma once
// The common part of the two overview editors: the whole final timetable of one shift in one
// grid per tab (classes, teachers, rooms; only the classes can be edited), the pick-and-place of
// single lessons with the indicator line of the places a picked lesson may go to, the hover
// labels, saving, the close question, printing and exporting the active grid. The horizontal
// form has a row per class and a column per day and period; the vertical form is transposed.
#include "timetable/OverviewGrid.h"
#include "ui/editors/AskingDialog.h"
#include "ui/editors/OverviewTexts.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace horalis {

class StringGrid;

class OverviewEditor : public AskingDialog {
    Q_OBJECT
public:
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetClasses = nullptr;
    QWidget* TabSheetTeachers = nullptr;
    QWidget* TabSheetRooms = nullptr;
    StringGrid* ClassesGrid = nullptr;
    StringGrid* TeachersGrid = nullptr;
    StringGrid* RoomsGrid = nullptr;
    QLabel* LblAfternoon = nullptr;
    QComboBox* CmbAfternoon = nullptr;
    QLabel* LblIdentify = nullptr;
    QComboBox* CmbIdentify = nullptr;
    QCheckBox* ChkColors = nullptr;
    QPushButton* BtnRestore = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnClose = nullptr;
    // Label set 1: the cell under the mouse; set 2: the hovered target of a picked lesson.
    std::array<QLabel*, 2> LblClass{};
    std::array<QLabel*, 2> LblSubject{};
    std::array<QLabel*, 2> LblTeacher{};
    std::array<QLabel*, 2> LblRoom{};

    bool Vertical() const { return vertical_; }
    OverviewShift Shift() const;
    const OverviewLines& Lines() const { return lines_; }
    // The ids heading the entity lines of a tab (classes, teachers, rooms).
    const std::vector<EntityId>& Entities(OverviewTab tab) const;
    StringGrid* GridOf(OverviewTab tab) const;
    // The cell of an entity line and a day-and-period line, and back.
    static constexpr int kHeaderLines = 3; // day letter, period number, indicator
    int ColOf(int entity, int line) const;
    int RowOf(int entity, int line) const;
    bool EntityLineAt(int col, int row, int& entity, int& line) const;
    // The cell of a class at a day and period (-1, -1 when the grid has none).
    QPoint ClassCell(EntityId classId, int day, int period) const;

    bool Picked() const { return picked_; }
    EntityId PickedClass() const { return pickedClass_; }
    OverviewLine PickedLine() const { return pickedLine_; }
    EntityId LastClass() const { return lastClass_; }
    bool ChangedInClass() const { return changedCurrent_; }
    bool ChangedEarlier() const { return changedEarlier_; }
    bool Changed() const { return changedCurrent_ || changedEarlier_; }
    // The colour the indicator cell of a line is drawn in: lime for allowed and red for refused
    // places while a lesson is picked, the fixed colour otherwise.
    QColor IndicatorColour(int line) const;
    static QColor AllowedColour() { return QColor(0, 255, 0); }
    static QColor RefusedColour() { return QColor(255, 0, 0); }
    // The lines a cell shows (the horizontal form: one).
    virtual int Mask(OverviewTab tab) const = 0;
    // Text lines of a data cell of the tab.
    int ShownLines(OverviewTab tab) const;
    bool Abbreviations() const;
    OverviewTab ActiveTab() const;

public Q_SLOTS:
    void ClassesGridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void TeachersGridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void RoomsGridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void ClassesGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                              int row);
    void ClassesGridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int col,
                              int row);
    void CmbIdentifyChange();
    void CmbAfternoonChange();
    void ChkColorsClick();
    void TabSheetClassesShow();
    void TabSheetTeachersShow();
    void TabSheetRoomsShow();
    void BtnRestoreClick();
    void BtnSaveClick();
    void BtnPrintClick();
    void BtnExportClick();

protected:
    OverviewEditor(bool vertical, QWidget* owner);
    // Builds the window with the form's own choices in the top panel, fills the shift combo and
    // shows the first shift.
    void BuildForm(QWidget* choices);
    // The lines of the two refusals of a click, as the form words them.
    virtual QStringList OtherClassLines() const = 0;
    virtual QStringList RefusedPlaceLines() const = 0;
    // The heading of a teacher's line.
    virtual QString TeacherHeading(EntityId teacher) const;
    // A tab became current (the horizontal form renames its display choices).
    virtual void TabShown(OverviewTab tab);
    // Refills the texts of a tab's grid and lays out its lines.
    void FillGrid(OverviewTab tab);
    void RefillAll();

private:
    void DrawGridCell(OverviewTab tab, QPainter* painter, int col, int row, const QRect& rect);
    QString EntityHeading(OverviewTab tab, EntityId id) const;
    QString DataCellText(OverviewTab tab, int entity, int line) const;
    void LayOutGrid(OverviewTab tab);
    void SwitchClass(EntityId classId);
    void Pick(int entity, int line);
    void EndPick();
    void Place(int line);
    void RepaintLine(int entity);
    void RepaintIndicator();
    void RepaintCell(int entity, int line);
    void ShowLabels(int set, int entity, int line);
    void ClearLabels(int set);
    void JumpToLesson(OverviewTab tab, EntityId id, int line);
    bool FormClose() override;

    bool vertical_;
    std::vector<EntityId> classes_;
    std::vector<EntityId> teachers_;
    std::vector<EntityId> rooms_;
    OverviewLines lines_;
    bool dirty_[3] = {true, true, true};
    bool refused_[kMaxDays * kPeriods] = {};
    bool picked_ = false;
    EntityId pickedClass_ = 0;
    OverviewLine pickedLine_;
    int pickedIndex_ = -1; // the picked lesson's line
    LessonSlot pickedSlot_{};
    EntityId lastClass_ = 0;
    bool changedCurrent_ = false;
    bool changedEarlier_ = false;
};

} // namespace horalis
