/*
 * Edits the timetable of one class at a time. The list on the left picks the class, the main grid
 * shows its days as columns and its periods as rows, and two small grids show the week of the
 * current cell's teacher and room for the chosen group. Click, Ctrl-click and Shift-click select
 * cells, a plain press starts a drag that moves a lesson on release, and the buttons edit, delete,
 * block or fix the selection. Each of these changes runs through EditStep, which brackets it in
 * history_ for undo and redo and then refreshes the statistics, buttons and grid. classId_,
 * selected_, group_ and mode_ are the shared state these steps read.
 */
#include "ui/editors/TFEditTimeTable.h"

#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "regulation/ClassLoad.h"
#include "timetable/LessonMoves.h"
#include "timetable/LessonPlacement.h"
#include "timetable/MoveRefusalText.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/editors/EditorSave.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/EditorWeekGrids.h"
#include "ui/editors/TFEditHour.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {

namespace {

// The grid and label geometry below is summed from these widths, so a change here moves the day
// labels and fixed widths with it.
constexpr int kDayColumnWidth = 120;
constexpr int kPeriodColumnWidth = 20;
constexpr int kSmallDayWidth = 34;
constexpr int kGridLine = 1; // the grid's line between cells

// Converts each text from the 1251 code page to the lines of a message box.
QStringList Lines(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines) result << FromCp1251(line);
    return result;
}

// Auto-raise gives a flat button that shows its frame only under the mouse.
QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// Visible period rows of the grid in each mode.
int VisibleRows(int mode) {
    // The more lines a cell carries, the fewer rows fit: 14 with lessons alone, 8 with teachers or
    // rooms, 6 with both.
    switch (mode) {
    case ShowTeachers:
    case ShowRooms:
        return 8;
    case ShowTeachersAndRooms:
        return 6;
    default:
        return 14;
    }
}

} // namespace

// days_ is read before BuildForm, which sizes every grid by it.
TFEditTimeTable::TFEditTimeTable(int kind, QWidget* owner)
    : AskingDialog(owner), kind_(kind), days_(WeekDays()) {
    setObjectName(QStringLiteral("FEditTimeTable"));
    setWindowTitle(kind == StartTimetable ? QStringLiteral(" Начално ръчно планиране")
                                          : QStringLiteral(" Редактиране на разписанието"));
    BuildForm();
    // Each item keeps its class id in Qt::UserRole, where ClassListBoxClick and SelectClass read
    // it back.
    for (const ClassRecord& record : Data().classes) {
        auto* item = new QListWidgetItem(FieldText(record.symbol), ClassListBox);
        item->setData(Qt::UserRole, static_cast<uint>(record.id));
    }
    // CheckClick sets the mode and row heights before the first class is shown, so the first fill
    // uses them.
    CheckClick();
    if (ClassListBox->count() > 0) {
        // setCurrentRow also reaches ClassListBoxClick through currentRowChanged. If the class has
        // a record, the early return there cuts the repeated call short.
        ClassListBox->setCurrentRow(0);
        ClassListBoxClick();
    }
    UpdateChangedState();
}

void TFEditTimeTable::BuildForm() {
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    LblShow = new QLabel(QStringLiteral("Визуализация на"), TopPanel);
    LblShow->setObjectName(QStringLiteral("LblShow"));
    CheckTeachers = new QCheckBox(QStringLiteral(" Учители"), TopPanel);
    CheckTeachers->setObjectName(QStringLiteral("CheckTeachers"));
    CheckRooms = new QCheckBox(QStringLiteral(" Кабинети"), TopPanel);
    CheckRooms->setObjectName(QStringLiteral("CheckRooms"));
    CmbGroup = new QComboBox(TopPanel);
    CmbGroup->setObjectName(QStringLiteral("CmbGroup"));
    for (int group = 1; group <= kLessonParts; ++group)
        CmbGroup->addItem(QStringLiteral("%1 Група").arg(group));
    SpBtnEdit = SpeedButton(TopPanel, "SpBtnEdit", QStringLiteral("Добави"),
                            QStringLiteral(" Добавяне / Редактиране "));
    SpBtnDelete = SpeedButton(TopPanel, "SpBtnDelete", QStringLiteral("Изтрий"),
                              QStringLiteral(" Изтриване "));
    SpBtnBlock = SpeedButton(TopPanel, "SpBtnBlock", QStringLiteral("Блокирай"),
                             QStringLiteral(" Блокиране / Освобождаване "));
    SpBtnFix = SpeedButton(TopPanel, "SpBtnFix", QStringLiteral("Фиксирай"),
                           QStringLiteral(" Фиксиране / Освобождаване "));
    SpBtnUndo = SpeedButton(TopPanel, "SpBtnUndo", QStringLiteral("Отмени"),
                            QStringLiteral(" Отмяна на последната промяна (Ctrl+Z) "));
    SpBtnRedo = SpeedButton(TopPanel, "SpBtnRedo", QStringLiteral("Повтори"),
                            QStringLiteral(" Повторение на отменената промяна (Ctrl+Y) "));
    LblColors = new QLabel(QStringLiteral("Оцветяване"), TopPanel);
    LblColors->setObjectName(QStringLiteral("LblColors"));
    CmbColors = new QComboBox(TopPanel);
    CmbColors->setObjectName(QStringLiteral("CmbColors"));
    CmbColors->addItems({QStringLiteral("Стандартно"), QStringLiteral("По групи")});
    LblClass = new QLabel(TopPanel);
    LblClass->setObjectName(QStringLiteral("LblClass"));
    QFont bold = LblClass->font();
    bold.setBold(true);
    LblClass->setFont(bold);
    if (kind_ == StartTimetable) {
        // The start timetable's lessons are all fixed when the arrangement takes them over.
        SpBtnFix->setEnabled(false);
        SpBtnFix->setVisible(false);
    }
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(LblShow);
    top->addWidget(CheckTeachers);
    top->addWidget(CheckRooms);
    top->addWidget(CmbGroup);
    top->addSpacing(8);
    for (QToolButton* button : {SpBtnEdit, SpBtnDelete, SpBtnBlock, SpBtnFix, SpBtnUndo, SpBtnRedo})
        top->addWidget(button);
    top->addSpacing(8);
    top->addWidget(LblColors);
    top->addWidget(CmbColors);
    top->addSpacing(12);
    top->addWidget(LblClass);
    top->addStretch(1);

    ClassListBox = new QListWidget(this);
    ClassListBox->setObjectName(QStringLiteral("ClassListBox"));
    ClassListBox->setFixedWidth(90);

    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Default drawing is off because GridDrawCell paints every cell, the header cells through
    // DrawHeaderCell.
    Grid->SetDefaultDrawing(false);
    // Column 0 holds the period labels and row 0 the day names, so day d sits in column d + 1 and
    // period p in row p + 1, as DayCell reverses.
    Grid->SetColCount(days_ + 1);
    Grid->SetRowCount(kPeriods + 1);
    Grid->SetColWidth(0, kPeriodColumnWidth);
    for (int day = 0; day < days_; ++day) {
        Grid->SetColWidth(ColOfDay(day), kDayColumnWidth);
        Grid->SetCell(ColOfDay(day), 0, FromCp1251(DayName(day)));
    }
    // No horizontal scroll bar is needed because CheckClick fixes the width to fit every day
    // column.
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* dayLabels = new QWidget(this);
    dayLabels->setObjectName(QStringLiteral("PnlDayLabels"));
    dayLabels->setFixedHeight(fontMetrics().height() + 4);
    // Below the grid there is one red label for each possible day, hidden beyond days_.
    // RefreshDayLabels sets their text, and PlaceDayLabels lines them up with the day columns.
    for (int day = 0; day < kMaxDays; ++day) {
        LblC[day] = new QLabel(dayLabels);
        LblC[day]->setObjectName(QStringLiteral("LblC%1").arg(day + 1));
        LblC[day]->setAlignment(Qt::AlignCenter);
        LblC[day]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        LblC[day]->setVisible(day < days_);
    }

    LblTeacher = new QLabel(QStringLiteral("Учител"), this);
    LblTeacher->setObjectName(QStringLiteral("LblTeacher"));
    LblRoom = new QLabel(QStringLiteral("Кабинет"), this);
    LblRoom->setObjectName(QStringLiteral("LblRoom"));
    Grid1 = new StringGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid2 = new StringGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    for (StringGrid* grid : {Grid1, Grid2}) {
        SetUpOccupancyGrid(*grid, days_, kSmallDayWidth);
        grid->SetDefaultRowHeight(fontMetrics().height() + 2);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Example: 5 days give 20 + 5 × 35 + 1 + 18 = 214 pixels plus the frames, so every day
        // column fits without horizontal scrolling.
        grid->setFixedWidth(grid->frameWidth() * 2 + kPeriodColumnWidth +
                            days_ * (kSmallDayWidth + kGridLine) + kGridLine + 18);
        grid->setMinimumHeight(6 * (fontMetrics().height() + 3));
    }

    BtnSave = new QPushButton(QStringLiteral("Запис"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnClose = new QPushButton(QStringLiteral("Изход"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    auto* weeks = new QHBoxLayout;
    auto* teacher = new QVBoxLayout;
    teacher->addWidget(LblTeacher);
    teacher->addWidget(Grid1, 1);
    auto* room = new QVBoxLayout;
    room->addWidget(LblRoom);
    room->addWidget(Grid2, 1);
    weeks->addLayout(teacher);
    weeks->addLayout(room);
    weeks->addStretch(1);
    auto* centre = new QVBoxLayout;
    centre->addWidget(Grid);
    centre->addWidget(dayLabels);
    centre->addLayout(weeks, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BtnSave);
    right->addWidget(BtnClose);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(ClassListBox);
    body->addLayout(centre, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(TopPanel);
    layout->addLayout(body, 1);

    // A click and a change of the current row both reach ClassListBoxClick. Its early return stops
    // a repeated call for the shown class from resetting the selection.
    connect(ClassListBox, &QListWidget::itemClicked, this, &TFEditTimeTable::ClassListBoxClick);
    connect(ClassListBox, &QListWidget::currentRowChanged, this,
            &TFEditTimeTable::ClassListBoxClick);
    connect(CheckTeachers, &QCheckBox::clicked, this, &TFEditTimeTable::CheckClick);
    connect(CheckRooms, &QCheckBox::clicked, this, &TFEditTimeTable::CheckClick);
    connect(CmbGroup, &QComboBox::currentIndexChanged, this, &TFEditTimeTable::CmbGroupChange);
    connect(CmbColors, &QComboBox::currentIndexChanged, this, &TFEditTimeTable::CmbColorsChange);
    connect(Grid, &StringGrid::DrawCell, this, &TFEditTimeTable::GridDrawCell);
    connect(Grid, &StringGrid::CellMousePress, this, &TFEditTimeTable::GridMouseDown);
    connect(Grid, &StringGrid::CellMouseMove, this, &TFEditTimeTable::GridMouseMove);
    connect(Grid, &StringGrid::CellMouseRelease, this, &TFEditTimeTable::GridMouseUp);
    connect(Grid, &StringGrid::CellDoubleClicked, this, &TFEditTimeTable::GridDblClick);
    connect(Grid, &StringGrid::SelectCell, this, &TFEditTimeTable::GridSelectCell);
    connect(Grid1, &StringGrid::DrawCell, this, &TFEditTimeTable::Grid1DrawCell);
    connect(Grid2, &StringGrid::DrawCell, this, &TFEditTimeTable::Grid2DrawCell);
    connect(SpBtnEdit, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnEditClick);
    connect(SpBtnDelete, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnDeleteClick);
    connect(SpBtnBlock, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnBlockClick);
    connect(SpBtnFix, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnFixClick);
    connect(SpBtnUndo, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnUndoClick);
    connect(SpBtnRedo, &QToolButton::clicked, this, &TFEditTimeTable::SpBtnRedoClick);
    connect(BtnSave, &QPushButton::clicked, this, &TFEditTimeTable::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFEditTimeTable::reject);
    // Ctrl+Z and Ctrl+Y reach the same slots as the buttons, which check history_ themselves.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undo, &QShortcut::activated, this, &TFEditTimeTable::SpBtnUndoClick);
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(redo, &QShortcut::activated, this, &TFEditTimeTable::SpBtnRedoClick);
}

ClassTimetable* TFEditTimeTable::Record() const {
    return FindClassTimetable(classId_);
}

// Out-of-range coordinates give false instead of reading outside the array.
bool TFEditTimeTable::Selected(int day, int period) const {
    return day >= 0 && day < kMaxDays && period >= 0 && period < kPeriods && selected_[day][period];
}

void TFEditTimeTable::ClearSelection() {
    std::fill(&selected_[0][0], &selected_[0][0] + kMaxDays * kPeriods, false);
}

// Example: column 3, row 2 is day 2, period 1. Column 0, row 0 and days at or past days_ give
// false.
bool TFEditTimeTable::DayCell(int col, int row, int& day, int& period) const {
    day = col - 1;
    period = row - 1;
    return day >= 0 && day < days_ && period >= 0 && period < kPeriods;
}

// A class id that is not in the list leaves the current class unchanged.
void TFEditTimeTable::SelectClass(EntityId classId) {
    for (int i = 0; i < ClassListBox->count(); ++i) {
        if (ClassListBox->item(i)->data(Qt::UserRole).toUInt() == classId) {
            ClassListBox->setCurrentRow(i);
            ClassListBoxClick();
            return;
        }
    }
}

void TFEditTimeTable::ClassListBoxClick() {
    const QListWidgetItem* item = ClassListBox->currentItem();
    if (item == nullptr) return;
    const EntityId classId = static_cast<EntityId>(item->data(Qt::UserRole).toUInt());
    // Clicking the class already shown does nothing, so its selection survives. A class without a
    // record, or a grid whose current column is the period column, is rebuilt anyway.
    if (classId == classId_ && Record() != nullptr && Grid->Col() > 0) return;
    classId_ = classId;
    const ClassTimetable* record = Record();
    // A class without a record is labelled and numbered as a morning class.
    const bool afternoon = record != nullptr && (record->flags & TimetableAfternoon);
    LblClass->setText(ClassSymbol(classId_) +
                      (afternoon ? QStringLiteral(", следобед") : QStringLiteral(", сутрин")));
    for (int period = 0; period < kPeriods; ++period)
        Grid->SetCell(0, RowOfPeriod(period), WeekGrid::ClassPeriodLabel(period, afternoon));
    // A new class starts with no selection, no drag and group 1.
    ClearSelection();
    dragging_ = false;
    group_ = 0;
    // Signals are blocked so resetting the combo does not run CmbGroupChange and refill the grid a
    // second time.
    CmbGroup->blockSignals(true);
    CmbGroup->setCurrentIndex(0);
    CmbGroup->blockSignals(false);
    RefillGrid();
    // The first lesson of the week becomes the current cell.
    int firstDay = 0;
    int firstPeriod = 0;
    bool found = false;
    // The search goes day by day, so day 0's first lesson wins over an earlier period on day 1.
    // With no lesson at all, day 0, period 0 becomes current.
    for (int day = 0; day < days_ && !found && record != nullptr; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            if (IsOccupied(record->slots[day][period])) {
                firstDay = day;
                firstPeriod = period;
                found = true;
                break;
            }
        }
    }
    // Saving and restoring the top row keeps SetCurrent from scrolling away from what
    // ScrollToLessons chose. Blocking signals keeps GridSelectCell from firing, since
    // ShowCellTeacherAndRoom is called directly below.
    const int top = Grid->TopRow();
    Grid->blockSignals(true);
    Grid->SetCurrent(ColOfDay(firstDay), RowOfPeriod(firstPeriod));
    Grid->blockSignals(false);
    Grid->SetTopRow(top);
    ShowCellTeacherAndRoom(firstDay, firstPeriod);
}

void TFEditTimeTable::CheckClick() {
    // mode_ is the OR of ShowTeachers and ShowRooms, so it holds both, one or neither.
    mode_ =
        (CheckTeachers->isChecked() ? ShowTeachers : 0) | (CheckRooms->isChecked() ? ShowRooms : 0);
    const int line = fontMetrics().height();
    // Example: with a 16-pixel font and one box checked, if CellLineCount gives 2, period rows are
    // 16 + 6 + 16 = 38 pixels high and the header row is 22.
    const int rowHeight = line + 6 + (CellLineCount(mode_) - 1) * line;
    Grid->SetDefaultRowHeight(rowHeight);
    Grid->SetRowHeight(0, line + 6);
    const int rows = VisibleRows(mode_);
    // The height covers the header row and VisibleRows period rows, each with its grid line. With
    // 8 rows of 38 pixels that is 23 + 8 × 39 = 335 plus the frames.
    Grid->setFixedHeight(Grid->frameWidth() * 2 + (line + 6 + kGridLine) +
                         rows * (rowHeight + kGridLine));
    // The width covers the period column, every day column with its line, and the vertical scroll
    // bar. Example: 5 days give 21 + 605 = 626 pixels plus the frames and the bar.
    Grid->setFixedWidth(Grid->frameWidth() * 2 + kPeriodColumnWidth + kGridLine +
                        days_ * (kDayColumnWidth + kGridLine) +
                        Grid->verticalScrollBar()->sizeHint().width());
    PlaceDayLabels();
    RefillGrid();
}

void TFEditTimeTable::PlaceDayLabels() {
    // x starts right of the frame, the period column and its line. Each label then steps one day
    // column and its line, so it sits under its day; hidden labels are placed too.
    int x = Grid->frameWidth() + kPeriodColumnWidth + kGridLine;
    for (int day = 0; day < kMaxDays; ++day) {
        LblC[day]->setGeometry(x, 0, kDayColumnWidth, LblC[day]->parentWidget()->height());
        x += kDayColumnWidth + kGridLine;
    }
}

void TFEditTimeTable::CmbGroupChange() {
    // max keeps the group at 0 when the combo reports -1 because nothing is current.
    group_ = std::max(0, CmbGroup->currentIndex());
    RefillGrid();
    // The shown part, and with it the teacher and room views, depends on the group, so the views
    // are refreshed for the current cell.
    int day = 0;
    int period = 0;
    if (DayCell(Grid->Col(), Grid->Row(), day, period)) ShowCellTeacherAndRoom(day, period);
}

void TFEditTimeTable::CmbColorsChange() {
    // Only the painting reads the colour choice, so a repaint is enough.
    Grid->viewport()->update();
}

void TFEditTimeTable::RefillGrid() {
    const ClassTimetable* record = Record();
    const QFontMetrics metrics(Grid->font());
    for (int day = 0; day < days_; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            // Without a record every cell is emptied. The text is fitted to the day column's width
            // less 6 pixels.
            Grid->SetCell(ColOfDay(day), RowOfPeriod(period),
                          record == nullptr ? QString()
                                            : ClassCellText(record->slots[day][period], group_,
                                                            mode_, metrics, kDayColumnWidth - 6));
        }
    }
    ScrollToLessons();
    RefreshDayLabels();
    Grid->viewport()->update();
}

void TFEditTimeTable::ScrollToLessons() {
    const ClassTimetable* record = Record();
    if (record == nullptr) return;
    // An afternoon class scrolls to the bottom of the grid.
    if (record->flags & TimetableAfternoon) {
        Grid->SetTopRow(Grid->MaxTopRow());
        return;
    }
    bool zeroHour = false;
    // A morning class shows period 0 only when some day uses it. Example: with no lesson in period
    // 0, row 2 (period 1) goes to the top.
    for (int day = 0; day < days_; ++day) zeroHour |= IsOccupied(record->slots[day][0]);
    Grid->SetTopRow(RowOfPeriod(zeroHour ? 0 : 1));
}

void TFEditTimeTable::RefreshDayLabels() {
    const ClassTimetable* record = Record();
    if (record == nullptr) return;
    const RegulationRecord load = EvaluateClassLoad(*record);
    // The load is evaluated once for all days. A day shows the marker text when DayRulesMet fails
    // for it, and nothing when it holds.
    for (int day = 0; day < days_; ++day)
        LblC[day]->setText(DayRulesMet(load, day) ? QString() : QStringLiteral("Не"));
}

void TFEditTimeTable::ShowCellTeacherAndRoom(int day, int period) {
    const ClassTimetable* record = Record();
    shownTeacher_ = 0;
    shownRoom_ = 0;
    // Out-of-range coordinates or a missing record leave both ids at 0, so the labels and small
    // grids show nobody.
    if (record != nullptr && day >= 0 && day < days_ && period >= 0 && period < kPeriods) {
        const LessonSlot& slot = record->slots[day][period];
        // ShownPart picks the part of the lesson the chosen group sees, and that part supplies the
        // teacher and room shown.
        const int part = ShownPart(slot, group_);
        shownTeacher_ = slot.teacher[part];
        shownRoom_ = slot.room[part];
    }
    LblTeacher->setText(TeacherName(shownTeacher_));
    LblRoom->setText(RoomListText(shownRoom_));
    FillOccupancyGrid(*Grid1, FindTeacherTimetable(shownTeacher_), days_);
    FillOccupancyGrid(*Grid2, FindRoomTimetable(shownRoom_), days_);
}

void TFEditTimeTable::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    int day = 0;
    int period = 0;
    if (!DayCell(col, row, day, period)) {
        DrawHeaderCell(*Grid, *painter, col, row, rect);
        return;
    }
    const ClassTimetable* record = Record();
    // A class without a record paints each of its cells as an empty slot.
    const LessonSlot empty{};
    const LessonSlot& slot = record != nullptr ? record->slots[day][period] : empty;
    // The second colour choice colours by the regulation, the first by the standard slot colour.
    const QColor background = CmbColors->currentIndex() == 1 ? RegulationSlotColour(slot)
                                                             : StandardSlotColour(slot, palette());
    painter->fillRect(rect, background);
    DrawCellLines(*painter, rect, Grid->Cell(col, row), Qt::black);
    // A selected cell gets a red frame, and the current cell a dotted frame drawn after it.
    if (selected_[day][period]) {
        painter->setPen(QPen(Qt::red, 2));
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
    if (col == Grid->Col() && row == Grid->Row()) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TFEditTimeTable::Grid1DrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    DrawOccupancyCell(*Grid1, FindTeacherTimetable(shownTeacher_), *painter, col, row, rect);
}

void TFEditTimeTable::Grid2DrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    DrawOccupancyCell(*Grid2, FindRoomTimetable(shownRoom_), *painter, col, row, rect);
}

void TFEditTimeTable::GridMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int col, int row) {
    // Only a plain press sets dragging_, so Shift and Ctrl clicks never change the cursor.
    if (!dragging_) return;
    // The cursor tells that a drop here would move the lesson.
    int day = 0;
    int period = 0;
    const bool elsewhere =
        DayCell(col, row, day, period) && (day != sourceDay_ || period != sourcePeriod_);
    Grid->viewport()->setCursor(elsewhere ? Qt::DragMoveCursor : Qt::ArrowCursor);
}

void TFEditTimeTable::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                    int col, int row) {
    int day = 0;
    int period = 0;
    // Right presses and header cells change nothing.
    if (button == Qt::RightButton || !DayCell(col, row, day, period)) return;
    // Shift adds the rectangle between the anchor and this cell, without a drag. The anchor is the
    // cell of the last plain or Ctrl press and stays put, so each further Shift-click measures
    // from it too. Example: anchor day 1, period 2 and a click at day 3, period 4 add nine cells.
    if (modifiers & Qt::ShiftModifier) {
        for (int d = std::min(day, lastDay_); d <= std::max(day, lastDay_); ++d) {
            for (int p = std::min(period, lastPeriod_); p <= std::max(period, lastPeriod_); ++p)
                selected_[d][p] = true;
        }
        dragging_ = false;
    } else {
        // A plain press clears the selection, selects this cell and arms a drag from it. Ctrl
        // toggles the cell without clearing and without a drag.
        const bool toggle = (modifiers & Qt::ControlModifier) != 0;
        if (!toggle) ClearSelection();
        selected_[day][period] = !selected_[day][period];
        dragging_ = !toggle;
        sourceDay_ = day;
        sourcePeriod_ = period;
        lastDay_ = day;
        lastPeriod_ = period;
    }
    ShowCellTeacherAndRoom(day, period);
    Grid->viewport()->update();
}

void TFEditTimeTable::MoveRefused() {
    // The message explains the last placement refusal, and the current cell goes back to where the
    // drag began.
    ShowMessage(MessageKind::Error, Lines(MoveRefusalLines(LastPlacementRefusal())), {}, this);
    Grid->SetCurrent(ColOfDay(sourceDay_), RowOfPeriod(sourcePeriod_));
}

// The edit runs between Begin and either Cancel or Commit. A failed edit refreshes nothing. After
// a success, the class's day statistics are updated before Commit, and then the buttons and grid.
template <class Edit> bool TFEditTimeTable::EditStep(Edit edit) {
    history_.Begin();
    if (!edit()) {
        history_.Cancel();
        return false;
    }
    if (ClassTimetable* record = Record()) UpdateDayStatistics(*record);
    history_.Commit();
    UpdateChangedState();
    RefillGrid();
    return true;
}

void TFEditTimeTable::GridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                                  int row) {
    // The cursor is reset on every release, including releases that move nothing.
    Grid->viewport()->unsetCursor();
    if (button == Qt::RightButton || !dragging_) return;
    dragging_ = false;
    int day = 0;
    int period = 0;
    // Shift or Ctrl held at the release, a header cell, or a drop on the source cell ends the drag
    // without a move.
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) || !DayCell(col, row, day, period))
        return;
    if (day == sourceDay_ && period == sourcePeriod_) return;
    ClassTimetable* record = Record();
    if (record == nullptr) return;
    LessonSlot content = record->slots[sourceDay_][sourcePeriod_];
    // Only a lesson is dragged: an empty source would push the target's lesson away for nothing.
    if (!IsOccupied(content)) return;
    const int combined = CombinedNumberOf(content);
    const bool moved = EditStep([&] {
        // Nothing may be placed in a blocked period.
        if (record->slots[day][period].flags & SlotBlocked) {
            // No placement check runs for a blocked target, so the refusal kind is reset here
            // rather than left over from an earlier check.
            Timetable().placementRefusal = RefusedNone;
            return false;
        }
        // A combined lesson is checked and moved as a whole by its combined number.
        if (combined != 0) {
            if (!CanMoveLesson(classId_, sourceDay_, sourcePeriod_, day, period, 1, false, false,
                               false))
                return false;
            MoveCombinedLesson(combined, sourceDay_, sourcePeriod_, day, period, 1);
            return true;
        }
        // All checks run first. MakeRoomByMoving must clear the target before the source lesson is
        // removed and put there.
        if (!CanPlaceLesson(classId_, content, day, period, 1, false, false, false, false))
            return false;
        if (!MakeRoomByMoving(*record, day, period, 1, false, false, false)) return false;
        RemoveLessons(classId_, sourceDay_, sourcePeriod_, 1, false);
        PutLesson(*record, day, period, 1, content);
        return true;
    });
    if (!moved) {
        MoveRefused();
        return;
    }
    // The selection follows the lesson to its new cell.
    selected_[sourceDay_][sourcePeriod_] = false;
    selected_[day][period] = true;
    Grid->SetCurrent(ColOfDay(day), RowOfPeriod(period));
    ShowCellTeacherAndRoom(day, period);
}

void TFEditTimeTable::GridDblClick(int col, int row) {
    int day = 0;
    int period = 0;
    // The press of the double click has already selected the cell, so the editor opens for that
    // selection.
    if (DayCell(col, row, day, period)) SpBtnEditClick();
}

void TFEditTimeTable::GridSelectCell(int col, int row) {
    int day = 0;
    int period = 0;
    // Keyboard moves of the current cell update the teacher and room views too.
    if (DayCell(col, row, day, period)) ShowCellTeacherAndRoom(day, period);
}

void TFEditTimeTable::SpBtnEditClick() {
    ClassTimetable* record = Record();
    if (record == nullptr) return;
    // masks holds one bit per selected day of each period. Example: days 0 and 2 of period 3 give
    // masks[3] = 0b101.
    DayMasks masks{};
    int firstDay = -1;
    int firstPeriod = -1;
    for (int day = 0; day < days_; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            if (!selected_[day][period]) continue;
            masks[static_cast<size_t>(period)] |= static_cast<uint8_t>(1u << day);
            // The first selected cell in day order gives the editor its starting content.
            if (firstDay < 0) {
                firstDay = day;
                firstPeriod = period;
            }
        }
    }
    if (firstDay < 0) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, маркирайте поне един час.")}, {},
                    this);
        return;
    }
    TFEditHour editor(classId_, masks, record->slots[firstDay][firstPeriod], this);
    if (ExecDialog(editor) != QDialog::Accepted) return;
    // Each cell keeps the rooms its own check chose.
    LessonSlot contents[kMaxDays][kPeriods];
    for (int day = 0; day < days_; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            if (!selected_[day][period]) continue;
            contents[day][period] = editor.Content();
            // Every selected cell is checked before anything changes, so one refusal leaves both
            // the timetable and the history untouched.
            if (!CanPlaceLesson(classId_, contents[day][period], day, period, 1, false, false,
                                false, false)) {
                ShowMessage(MessageKind::Error, Lines(PlanRefusalLines(LastPlacementRefusal())), {},
                            this);
                return;
            }
        }
    }
    // The checks have passed, so this step always commits. In each cell the old lessons are
    // removed first, then the new content is put.
    EditStep([&] {
        for (int day = 0; day < days_; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                if (!selected_[day][period]) continue;
                RemoveLessons(classId_, day, period, 1, false);
                PutLesson(*record, day, period, 1, contents[day][period]);
            }
        }
        return true;
    });
    ShowCellTeacherAndRoom(firstDay, firstPeriod);
}

void TFEditTimeTable::SpBtnDeleteClick() {
    ClassTimetable* record = Record();
    if (record == nullptr) return;
    // Only occupied selected cells are removed. A selection of empty cells returns false, so
    // EditStep cancels it and no step is added.
    EditStep([&] {
        bool any = false;
        for (int day = 0; day < days_; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                if (!selected_[day][period] || !IsOccupied(record->slots[day][period])) continue;
                RemoveLessons(classId_, day, period, 1, true);
                any = true;
            }
        }
        return any;
    });
    // The views follow the current cell, clamped to day 0 and period 0 when a header cell is
    // current.
    ShowCellTeacherAndRoom(std::max(0, Grid->Col() - 1), std::max(0, Grid->Row() - 1));
}

void TFEditTimeTable::SpBtnBlockClick() {
    ClassTimetable* record = Record();
    if (record == nullptr) return;
    // Only empty cells toggle, so a block is set or lifted but never put over a lesson.
    EditStep([&] {
        bool any = false;
        for (int day = 0; day < days_; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                LessonSlot& slot = record->slots[day][period];
                if (!selected_[day][period] || IsOccupied(slot)) continue;
                slot.flags ^= SlotBlocked;
                any = true;
            }
        }
        return any;
    });
}

void TFEditTimeTable::SpBtnFixClick() {
    ClassTimetable* record = Record();
    // A start timetable never toggles fixing, even if this slot is called while the button is
    // hidden.
    if (record == nullptr || kind_ == StartTimetable) return;
    EditStep([&] {
        bool any = false;
        for (int day = 0; day < days_; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                LessonSlot& slot = record->slots[day][period];
                if (!selected_[day][period] || !IsOccupied(slot)) continue;
                slot.flags ^= SlotFixed;
                // The teacher and room cells carry the mark too, as a rebuild of the views would.
                const bool fixed = (slot.flags & SlotFixed) != 0;
                const int combined = CombinedNumberOf(slot);
                // mark sets or clears CellFixed to follow the slot's new state.
                auto mark = [fixed](OccupancyCell& cell) {
                    cell.flags = fixed ? (cell.flags | CellFixed) : (cell.flags & ~CellFixed);
                };
                for (int part = 0; part < kLessonParts; ++part) {
                    const EntityId subject = slot.subject[part];
                    if (subject == 0) continue;
                    if (TeacherTimetable* teacher = FindTeacherTimetable(slot.teacher[part])) {
                        OccupancyCell& cell = teacher->cells[day][period];
                        // A teacher or room cell is marked only when it is taken and held by this
                        // very lesson, so another lesson's cell keeps its own mark.
                        if (cell.occupant != 0 &&
                            !TeacherCellHeldByOther(cell, classId_, combined, subject))
                            mark(cell);
                    }
                    if (RoomTimetable* room = FindRoomTimetable(slot.room[part])) {
                        OccupancyCell& cell = room->cells[day][period];
                        if (cell.occupant != 0 &&
                            !CellHeldByOther(cell, classId_, combined, subject, slot.teacher[part]))
                            mark(cell);
                    }
                }
                any = true;
            }
        }
        return any;
    });
}

void TFEditTimeTable::SpBtnUndoClick() {
    // ShowHistoryStep runs only when Undo or Redo reports that it did something.
    if (history_.Undo()) ShowHistoryStep();
}

void TFEditTimeTable::SpBtnRedoClick() {
    if (history_.Redo()) ShowHistoryStep();
}

void TFEditTimeTable::ShowHistoryStep() {
    UpdateChangedState();
    RefillGrid();
    int day = 0;
    int period = 0;
    // The step may have changed the current cell's lesson, so its views are refreshed.
    if (DayCell(Grid->Col(), Grid->Row(), day, period)) ShowCellTeacherAndRoom(day, period);
}

void TFEditTimeTable::UpdateChangedState() {
    // After every step, save, undo and redo the buttons follow Changed() and history_.
    BtnSave->setEnabled(Changed());
    SpBtnUndo->setEnabled(history_.CanUndo());
    SpBtnRedo->setEnabled(history_.CanRedo());
}

void TFEditTimeTable::BtnSaveClick() {
    if (!Changed()) return;
    // A save that did not happen keeps the changes to be saved, and the user is told.
    if (SaveEditedTimetable(this)) history_.MarkSaved();
    UpdateChangedState();
}

bool TFEditTimeTable::FormClose() {
    if (!Changed()) return true;
    // Stay keeps the dialog open, Saved marks the history as saved, and Dropped clears it. The
    // final return covers any other value.
    switch (AskBeforeClose(this, kind_)) {
    case CloseChoice::Stay:
        return false;
    case CloseChoice::Saved:
        history_.MarkSaved();
        UpdateChangedState();
        return true;
    case CloseChoice::Dropped:
        history_.Clear();
        return true;
    }
    return true;
}

} // namespace horalis
