/*
 * A dialog that plans one subject in the start timetable of several classes of one shift at once.
 * The choices cascade. The shift sets the grid's period range and the grade list, the grade
 * filters the class check list, and every change of ticked classes or subject calls Refresh.
 * Refresh rebuilds the subject list and recomputes each cell's state from the ticked classes'
 * timetables. The user toggles non-grey cells. BtnOkClick plans the marked cells and
 * BtnDeleteClick removes the subject's lessons, and both then save. A failed save leaves unsaved_
 * set so that reject asks again. While lists are refilled in code, filling_ makes the change
 * handlers do nothing.
 */
#include "ui/editors/TFPlanSubject.h"

#include "data/AfternoonStart.h"
#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "timetable/SubjectLesson.h"
#include "timetable/SubjectPlanning.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/editors/EditorSave.h"
#include "ui/editors/EditorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {

namespace {

// Background of CellMarked cells; kGreyColour is the background of CellGrey cells, which cannot be
// toggled.
const QColor kMarkedColour(0, 255, 255);
const QColor kGreyColour(128, 128, 128);

// Shift 0 is the morning and any nonzero shift counts as the afternoon.
bool ClassInShift(const ClassRecord& record, bool afternoon) {
    return (record.shift != 0) == afternoon;
}

} // namespace

TFPlanSubject::TFPlanSubject(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FPlanSubject"));
    setWindowTitle(QStringLiteral(" Планиране на предмет (групово)"));
    CmbAfternoon = new QComboBox(this);
    CmbAfternoon->setObjectName(QStringLiteral("CmbAfternoon"));
    CmbCourse = new QComboBox(this);
    CmbCourse->setObjectName(QStringLiteral("CmbCourse"));
    ChkListClasses = new QListWidget(this);
    ChkListClasses->setObjectName(QStringLiteral("ChkListClasses"));
    ChkListClasses->setMinimumWidth(110);
    SpBtnClassAll = new QToolButton(this);
    SpBtnClassAll->setObjectName(QStringLiteral("SpBtnClassAll"));
    SpBtnClassAll->setText(QStringLiteral("Всички"));
    SpBtnClassAll->setToolTip(QStringLiteral(" Всички паралелки "));
    SpBtnClassNone = new QToolButton(this);
    SpBtnClassNone->setObjectName(QStringLiteral("SpBtnClassNone"));
    SpBtnClassNone->setText(QStringLiteral("Нито една"));
    SpBtnClassNone->setToolTip(QStringLiteral(" Нито една паралелка "));
    CmbSubject = new QComboBox(this);
    CmbSubject->setObjectName(QStringLiteral("CmbSubject"));
    CmbSubject->setMinimumWidth(220);
    LblHoursCount = new QLabel(this);
    LblHoursCount->setObjectName(QStringLiteral("LblHoursCount"));
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDefaultDrawing(false);
    ChkUseRooms =
        new QCheckBox(QStringLiteral(" Планиране на часовете в съответните кабинети"), this);
    ChkUseRooms->setObjectName(QStringLiteral("ChkUseRooms"));
    ChkUseRooms->setChecked(true);
    BtnOk = new QPushButton(QStringLiteral("Планирай нови часове"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnDelete = new QPushButton(QStringLiteral("Изтрий планираните часове"), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnClose = new QPushButton(QStringLiteral("Изход"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    auto* left = new QGridLayout;
    left->addWidget(new QLabel(QStringLiteral("Смяна"), this), 0, 0);
    left->addWidget(CmbAfternoon, 0, 1);
    left->addWidget(new QLabel(QStringLiteral("Клас"), this), 1, 0);
    left->addWidget(CmbCourse, 1, 1);
    left->addWidget(ChkListClasses, 2, 0, 1, 2);
    left->addWidget(SpBtnClassAll, 3, 0);
    left->addWidget(SpBtnClassNone, 3, 1);
    auto* subject = new QHBoxLayout;
    subject->addWidget(new QLabel(QStringLiteral("Предмет"), this));
    subject->addWidget(CmbSubject, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnDelete);
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    auto* right = new QVBoxLayout;
    right->addLayout(subject);
    right->addWidget(LblHoursCount);
    right->addWidget(Grid, 1);
    right->addWidget(ChkUseRooms);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Only shifts that have at least one class are offered. Their item data 0 and 1 are what
    // Afternoon() reads.
    bool morning = false;
    bool afternoon = false;
    for (const ClassRecord& record : Data().classes) (record.shift ? afternoon : morning) = true;
    if (morning) CmbAfternoon->addItem(QStringLiteral("Първа"), 0);
    if (afternoon) CmbAfternoon->addItem(QStringLiteral("Втора"), 1);

    connect(CmbAfternoon, &QComboBox::currentIndexChanged, this,
            &TFPlanSubject::CmbAfternoonChange);
    connect(CmbCourse, &QComboBox::currentIndexChanged, this, &TFPlanSubject::CmbCourseChange);
    connect(ChkListClasses, &QListWidget::itemChanged, this, &TFPlanSubject::ChkListClassesClick);
    connect(SpBtnClassAll, &QToolButton::clicked, this, &TFPlanSubject::SpBtnClassAllClick);
    connect(SpBtnClassNone, &QToolButton::clicked, this, &TFPlanSubject::SpBtnClassNoneClick);
    connect(CmbSubject, &QComboBox::currentIndexChanged, this, &TFPlanSubject::CmbSubjectChange);
    connect(Grid, &StringGrid::DrawCell, this, &TFPlanSubject::GridDrawCell);
    connect(Grid, &StringGrid::CellMouseDown, this, &TFPlanSubject::GridMouseDown);
    connect(BtnOk, &QPushButton::clicked, this, &TFPlanSubject::BtnOkClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFPlanSubject::BtnDeleteClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFPlanSubject::reject);
    // The first addItem above already emitted currentIndexChanged before the connections existed,
    // so the first fill of the grid, grades, classes and subjects must be started by hand.
    CmbAfternoonChange();
    resize(720, 520);
}

bool TFPlanSubject::Afternoon() const {
    // With no shift item, currentData is invalid and toInt gives 0, so this is false.
    return CmbAfternoon->currentData().toInt() == 1;
}

int TFPlanSubject::RowOfPeriod(int period) const {
    // Row 0 is the header, so the shift's first period maps to row 1. For example, with
    // firstPeriod_ 6, period 8 is row 3.
    if (period < firstPeriod_ || period >= endPeriod_) return -1;
    return period - firstPeriod_ + 1;
}

TFPlanSubject::CellState TFPlanSubject::StateAt(int day, int period) const {
    // Indexes outside the arrays count as grey, so drawing and clicks there are ignored.
    if (day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods) return CellGrey;
    return states_[day][period];
}

std::vector<EntityId> TFPlanSubject::TickedClasses() const {
    std::vector<EntityId> classes;
    for (int i = 0; i < ChkListClasses->count(); ++i) {
        const QListWidgetItem* item = ChkListClasses->item(i);
        if (item->checkState() == Qt::Checked)
            classes.push_back(static_cast<EntityId>(item->data(Qt::UserRole).toUInt()));
    }
    return classes;
}

void TFPlanSubject::CmbAfternoonChange() {
    const int start = AfternoonStartPeriod();
    // The morning covers periods 0 to start-1. The afternoon starts one period earlier, at
    // start-1, and runs to kPeriods, so both shifts include period start-1. With start 7, the
    // morning is periods 0 to 6 and the afternoon begins at period 6.
    firstPeriod_ = Afternoon() ? start - 1 : 0;
    endPeriod_ = Afternoon() ? kPeriods : start;
    const int days = WeekDays();
    Grid->SetColCount(days + 1);
    // The extra row holds the day letters.
    Grid->SetRowCount(endPeriod_ - firstPeriod_ + 1);
    Grid->SetColWidth(0, 24);
    for (int day = 0; day < days; ++day) {
        Grid->SetColWidth(day + 1, 70);
        Grid->SetCell(day + 1, 0, FromCp1251(DayName(day)).left(1));
    }
    for (int period = firstPeriod_; period < endPeriod_; ++period)
        Grid->SetCell(0, RowOfPeriod(period), QString::number(period - firstPeriod_));
    std::fill(&marks_[0][0], &marks_[0][0] + kMaxDays * kPeriods, false);
    // Each addItem can change the current index. filling_ keeps CmbCourseChange from refilling the
    // classes meanwhile, and it is called once at the end instead.
    filling_ = true;
    CmbCourse->clear();
    // Data 0 means all grades, because FillClasses filters only on a nonzero grade.
    CmbCourse->addItem(QStringLiteral("-"), 0);
    std::vector<int> grades;
    for (const ClassRecord& record : Data().classes) {
        if (ClassInShift(record, Afternoon())) grades.push_back(record.grade);
    }
    // Sorting and unique leave each grade once and in ascending order.
    std::sort(grades.begin(), grades.end());
    grades.erase(std::unique(grades.begin(), grades.end()), grades.end());
    for (int grade : grades) CmbCourse->addItem(QString::number(grade), grade);
    filling_ = false;
    CmbCourseChange();
}

void TFPlanSubject::CmbCourseChange() {
    if (filling_) return;
    FillClasses();
    Refresh();
}

void TFPlanSubject::FillClasses() {
    // Setting the check state of new items emits itemChanged, which would otherwise trigger a
    // Refresh for each item.
    filling_ = true;
    ChkListClasses->clear();
    const int grade = CmbCourse->currentData().toInt();
    for (const ClassRecord& record : Data().classes) {
        // A class is listed when it belongs to the shown shift and, unless the grade is 0, to the
        // chosen grade.
        if (!ClassInShift(record, Afternoon()) || (grade != 0 && record.grade != grade)) continue;
        auto* item = new QListWidgetItem(FieldText(record.symbol), ChkListClasses);
        // The class id is stored under Qt::UserRole for TickedClasses and for the partner lookup
        // in BtnOkClick.
        item->setData(Qt::UserRole, static_cast<uint>(record.id));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

void TFPlanSubject::ChkListClassesClick() {
    if (!filling_) Refresh();
}

void TFPlanSubject::SpBtnClassAllClick() {
    // Ticking in code is guarded so that one Refresh follows instead of one for each item.
    filling_ = true;
    for (int i = 0; i < ChkListClasses->count(); ++i)
        ChkListClasses->item(i)->setCheckState(Qt::Checked);
    filling_ = false;
    Refresh();
}

void TFPlanSubject::SpBtnClassNoneClick() {
    filling_ = true;
    for (int i = 0; i < ChkListClasses->count(); ++i)
        ChkListClasses->item(i)->setCheckState(Qt::Unchecked);
    filling_ = false;
    Refresh();
}

void TFPlanSubject::CmbSubjectChange() {
    if (!filling_) Refresh();
}

void TFPlanSubject::Refresh() {
    RefreshSubjects();
    RefreshCells();
}

void TFPlanSubject::RefreshSubjects() {
    // The previous subject stays selected if the new set of ticked classes still offers it.
    const EntityId previous = CurrentId(CmbSubject);
    filling_ = true;
    CmbSubject->clear();
    for (EntityId classId : TickedClasses()) {
        const auto rows = ClassHoursRows(classId);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Consecutive rows with the same block form one entry, so only the first row of such a
            // run is listed.
            if (i > 0 && rows[i].block == rows[i - 1].block) continue;
            const EntityId subject = rows[i].subject;
            // Subject 0 and subjects already added for an earlier class are skipped, so each
            // subject appears once.
            if (subject == 0 || CmbSubject->findData(static_cast<uint>(subject)) >= 0) continue;
            QString text = SubjectListText(subject);
            // When the next row is in the same block with another subject, the entry reads
            // "first/second". Only that one following subject is appended.
            if (i + 1 < rows.size() && rows[i + 1].block == rows[i].block &&
                rows[i + 1].subject != subject)
                text += QLatin1Char('/') + SubjectName(rows[i + 1].subject);
            AddIdItem(CmbSubject, text, subject);
        }
    }
    const int at = CmbSubject->findData(static_cast<uint>(previous));
    // If the previous subject is gone, the first entry is chosen, or -1 when the list is empty.
    CmbSubject->setCurrentIndex(at >= 0 ? at : (CmbSubject->count() > 0 ? 0 : -1));
    filling_ = false;

    const EntityId subject = CurrentId(CmbSubject);
    QStringList counts;
    for (EntityId classId : TickedClasses()) {
        const ClassHoursRecord* row = FirstRowOfSubject(ClassHoursRows(classId), subject);
        if (row == nullptr) continue;
        // The count follows the current term: term2Hours in term 2 and term1Hours otherwise. Zero
        // counts are left out, giving text such as "2, 2, 3".
        const int hours = CurrentTerm() == 2 ? row->term2Hours : row->term1Hours;
        if (hours != 0) counts << QString::number(hours);
    }
    LblHoursCount->setText(counts.join(QStringLiteral(", ")));
}

// Every day and period of the arrays is computed, not just the shown shift. A slot that no ticked
// class occupies is free. A slot whose occupied classes all have the chosen subject is marked. Any
// other slot is grey. Classes with an empty slot do not block marking. For example, if class A has
// the chosen subject there and class B has nothing, the cell is marked.
void TFPlanSubject::RefreshCells() {
    const std::vector<EntityId> classes = TickedClasses();
    const EntityId chosen = CurrentId(CmbSubject);
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            EntityId common = 0;
            bool any = false;
            bool mixed = false;
            for (EntityId classId : classes) {
                const ClassTimetable* record = FindClassTimetable(classId);
                if (record == nullptr || !IsOccupied(record->slots[day][period])) continue;
                const EntityId subject = record->slots[day][period].subject[0];
                // Only occupied slots are compared, so mixed means two ticked classes hold
                // different subjects at that time.
                if (any && subject != common) mixed = true;
                common = subject;
                any = true;
            }
            CellState state = CellFree;
            if (!any) {
                // marks_ is rebuilt from the timetable, so toggles the user made in the grid are
                // lost on every Refresh.
                marks_[day][period] = false;
            } else if (!mixed && common == chosen) {
                state = CellMarked;
                marks_[day][period] = true;
            } else {
                state = CellGrey;
                marks_[day][period] = false;
            }
            states_[day][period] = state;
            const int row = RowOfPeriod(period);
            // Only periods of the shown shift and days of the week reach the grid; the other
            // states are still kept for StateAt.
            if (row > 0 && day < WeekDays()) {
                const int at = FindSubject(chosen);
                // Cells that already hold the subject show its number. Cells the user marks by
                // clicking change only their state and get no text.
                Grid->SetCell(day + 1, row,
                              state == CellMarked && any && at >= 0
                                  ? FieldText(Data().subjects[at].number)
                                  : QString());
            }
        }
    }
    // The grid is repainted because GridDrawCell colours cells from states_.
    Grid->viewport()->update();
}

void TFPlanSubject::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    // Header cells use the grid's fixed colour when it is set and the button palette otherwise.
    if (col == 0 || row == 0) {
        painter->fillRect(rect, Grid->FixedColor().isValid() ? Grid->FixedColor()
                                                             : palette().button().color());
        Grid->DrawCellText(*painter, row, rect, Grid->Cell(col, row), Qt::AlignLeft,
                           palette().buttonText().color());
        return;
    }
    // Column 1 is day 0 and row 1 is firstPeriod_.
    const CellState state = StateAt(col - 1, firstPeriod_ + row - 1);
    const QColor background = state == CellMarked ? kMarkedColour
                              : state == CellGrey ? kGreyColour
                                                  : palette().base().color();
    painter->fillRect(rect, background);
    Grid->DrawCellText(*painter, row, rect, Grid->Cell(col, row), Qt::AlignLeft, Qt::black);
}

void TFPlanSubject::GridMouseDown(Qt::MouseButton button, int col, int row) {
    if (button != Qt::LeftButton || col < 1 || row < 1) return;
    const int day = col - 1;
    const int period = firstPeriod_ + row - 1;
    // Grey cells, which hold another subject or different subjects, cannot be toggled, and neither
    // can days past the week.
    if (day >= WeekDays() || StateAt(day, period) == CellGrey) return;
    // Toggling a cell that already holds the subject unmarks it, so that slot is left out of the
    // next planning.
    marks_[day][period] = !marks_[day][period];
    states_[day][period] = marks_[day][period] ? CellMarked : CellFree;
    Grid->viewport()->update();
}

// The class check comes first and only one error is shown at a time.
bool TFPlanSubject::CheckChoice() {
    if (TickedClasses().empty()) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне една паралелка.")}, {},
                    this);
        return false;
    }
    if (CurrentId(CmbSubject) == 0) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете предмет.")}, {}, this);
        return false;
    }
    return true;
}

void TFPlanSubject::SaveChanges() {
    // unsaved_ reflects only the latest save: a success clears it and a failure sets it.
    unsaved_ = !SaveEditedTimetable(this);
}

void TFPlanSubject::BtnOkClick() {
    if (!CheckChoice()) return;
    const EntityId subject = CurrentId(CmbSubject);
    // The classes of a combined group are planned together.
    filling_ = true;
    // For each ticked class whose first row of the subject has a nonzero combinedNumber, the
    // classes named by combinedLetters are ticked too. A zero letter ends the list. The grade is
    // taken as classId / 100, so id 1102 gives grade 11. A partner is ticked only if it appears in
    // the filtered list. Classes ticked here are not searched for their own partners, because the
    // loop runs over the earlier snapshot. filling_ prevents a Refresh, which would clear the
    // user's marks.
    for (EntityId classId : TickedClasses()) {
        const ClassHoursRecord* row = FirstRowOfSubject(ClassHoursRows(classId), subject);
        if (row == nullptr || row->combinedNumber == 0) continue;
        const int grade = classId / 100;
        for (uint8_t letter : row->combinedLetters) {
            if (letter == 0) break;
            const EntityId partner = ClassKey(grade, letter);
            for (int i = 0; i < ChkListClasses->count(); ++i) {
                QListWidgetItem* item = ChkListClasses->item(i);
                if (item->data(Qt::UserRole).toUInt() == partner) item->setCheckState(Qt::Checked);
            }
        }
    }
    filling_ = false;
    std::vector<PlanCell> cells;
    // Only days of the week and periods of the shown shift are collected. Cells marked because
    // they already hold the subject are passed again along with the newly clicked ones.
    for (int day = 0; day < WeekDays(); ++day) {
        for (int period = firstPeriod_; period < endPeriod_; ++period) {
            if (states_[day][period] == CellMarked) cells.push_back({day, period});
        }
    }
    if (cells.empty()) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, планирайте поне един час.")}, {},
                    this);
        Grid->setFocus();
        return;
    }
    // TickedClasses is read again here so that it includes the partners ticked above.
    const PlanResult result =
        PlanSubjectLessons(TickedClasses(), subject, cells, ChkUseRooms->isChecked());
    if (result.outcome == PlanOutcome::TeacherBusy) {
        // If the busy teacher has no name, the generic message is shown.
        const QString name = TeacherName(result.teacher);
        ShowMessage(MessageKind::Error,
                    name.isEmpty()
                        ? QStringList{QStringLiteral("Учителят е зает.")}
                        : QStringList{QStringLiteral("Учителят"), name, QStringLiteral("е зает.")},
                    {}, this);
        return;
    }
    if (result.outcome == PlanOutcome::NoRoom) {
        // Nothing was planned; the user learns why instead of seeing nothing happen.
        ShowMessage(MessageKind::Error,
                    {QStringLiteral("Часовете не могат да бъдат планирани."),
                     QStringLiteral("Няма свободен кабинет.")},
                    {}, this);
        return;
    }
    // The Refresh after saving recomputes the marks from the changed timetable.
    SaveChanges();
    Refresh();
}

void TFPlanSubject::BtnDeleteClick() {
    if (!CheckChoice()) return;
    const EntityId subject = CurrentId(CmbSubject);
    const bool goOn = ShowMessage(MessageKind::Question,
                                  {QStringLiteral("Всички часове по %1").arg(SubjectName(subject)),
                                   QStringLiteral("ще бъдът изтрити от началните разписания"),
                                   QStringLiteral("на избраните паралелки."),
                                   QStringLiteral("Искате ли да продължите?")},
                                  {}, this);
    if (!goOn) return;
    DeleteSubjectLessons(TickedClasses(), subject);
    SaveChanges();
    Refresh();
    // Success is reported only when the save succeeded.
    if (!unsaved_)
        ShowMessage(MessageKind::Information, {QStringLiteral("Операцията е изпълнена успешно.")},
                    {}, this);
}

// This override also runs for BtnClose and for Escape, so every closing path offers to save
// pending changes.
void TFPlanSubject::reject() {
    if (unsaved_) {
        const MessageAnswer answer =
            AskYesNoCancel({QStringLiteral("Направени са промени в разписанието."),
                            QStringLiteral("Искате ли да ги запишете?")},
                           {}, this);
        if (answer == MessageAnswer::Cancel) return;
        // A failed save keeps the dialog open with unsaved_ still set.
        if (answer == MessageAnswer::Yes && !SaveEditedTimetable(this)) return;
        // Answering No reloads the timetable of the loaded kind, dropping the changes made in
        // memory.
        if (answer == MessageAnswer::No) LoadTimetable(Timetable().loadedKind, true);
        unsaved_ = false;
    }
    QDialog::reject();
}

} // namespace horalis
