/*
 * Fills a string grid with one week of a class or a teacher, copying texts and background colours
 * out of the timetable store into the grid's cells and the colours_ vector, which the paint
 * handler then reads. ShowClass, ShowTeacher and ShowNothing choose what is shown and remember the
 * id. Refresh, SetColouring and SetContent rebuild the same week from the store. Every fill starts
 * with ResetCells, which also resizes colours_ to rows × columns, so the colours match the grid's
 * current size.
 */
#include "ui/output/WeekGrid.h"

#include "data/AfternoonStart.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Colours.h"
#include "ui/base/FieldControls.h"
#include "ui/base/Text1251.h"

#include <QPainter>

#include <algorithm>

namespace horalis {
namespace {

// The room a teacher's name may take in a day column.
constexpr int kNameMargin = 8;

} // namespace

WeekGrid::WeekGrid(QWidget* parent) : StringGrid(parent) {
    // Default drawing is off so that cells are painted by PaintWeekCell through the DrawCell
    // connection below.
    SetDefaultDrawing(false);
    SetFixedCols(1);
    SetFixedRows(1);
    // One header column plus one column per school day, and one header row plus kPeriods rows;
    // ResetCells then sizes colours_ to match.
    SetColCount(SchoolDays() + 1);
    SetRowCount(kPeriods + 1);
    connect(this, &StringGrid::DrawCell, this, &WeekGrid::PaintWeekCell);
    ResetCells();
}

int WeekGrid::SchoolDays() {
    // The days the arrangement fills: the same week as the editors and the printed pages.
    return WeekDays();
}

// With the afternoon start at period 7, for example, a morning class labels periods 0 to 6 as "0"
// to "6" and leaves 7 on empty, while an afternoon class leaves 0 to 5 empty and labels 6 as "0",
// 7 as "1".
QString WeekGrid::ClassPeriodLabel(int period, bool afternoon) {
    const int start = AfternoonStartPeriod();
    if (!afternoon) return period < start ? QString::number(period) : QString();
    return period >= start - 1 ? QString::number(period - start + 1) : QString();
}

QString WeekGrid::WholeDayPeriodLabel(int period) {
    return QString::number(PeriodLabel(period));
}

void WeekGrid::LayOutWeek(int headerWidth, int dayWidth) {
    const int days = SchoolDays();
    SetColCount(days + 1);
    SetRowCount(kPeriods + 1);
    SetColWidth(0, headerWidth);
    for (int day = 0; day < days; ++day) {
        SetColWidth(ColumnOfDay(day), dayWidth);
        // Day names come from the data layer in Windows-1251 and are converted for display.
        SetCell(ColumnOfDay(day), 0, FromCp1251(DayName(day)));
    }
    // Resetting after the column count may have changed resizes colours_; Refresh then refills the
    // shown week, whose fitted teacher names depend on the new column widths.
    ResetCells();
    Refresh();
}

void WeekGrid::ResetCells() {
    for (int row = 1; row < RowCount(); ++row)
        for (int col = 1; col < ColCount(); ++col) SetCell(col, row, QString());
    // colours_ is indexed row * ColCount() + col, so it must be rebuilt whenever the count of rows
    // or columns changes; an invalid QColor marks a cell drawn in the palette's base colour.
    colours_.assign(static_cast<size_t>(RowCount() * ColCount()), QColor());
}

QColor& WeekGrid::ColourAt(int col, int row) {
    return colours_[static_cast<size_t>(row * ColCount() + col)];
}

void WeekGrid::ShowNothing() {
    classId_ = teacherId_ = 0;
    ResetCells();
    // ResetCells leaves column 0 alone, so the period labels are cleared here; with both ids at 0,
    // a later Refresh fills nothing.
    for (int period = 0; period < kPeriods; ++period) SetCell(0, RowOfPeriod(period), QString());
    viewport()->update();
}

void WeekGrid::ShowClass(EntityId classId) {
    classId_ = classId;
    // Clearing the other id matters because Refresh tests the class id first.
    teacherId_ = 0;
    FillClass();
}

void WeekGrid::ShowTeacher(EntityId teacherId) {
    teacherId_ = teacherId;
    classId_ = 0;
    FillTeacher();
}

void WeekGrid::Refresh() {
    // With neither id set, nothing is refilled, so after ShowNothing the grid stays empty.
    if (classId_ != 0) FillClass();
    else if (teacherId_ != 0) FillTeacher();
}

void WeekGrid::SetColouring(Colouring colouring) {
    colouring_ = colouring;
    Refresh();
}

void WeekGrid::SetContent(ClassContent content) {
    content_ = content;
    Refresh();
}

void WeekGrid::FillClass() {
    ResetCells();
    const ClassTimetable* record = FindClassTimetable(classId_);
    // A class without a record is treated as a morning class: its labels are set but no day cell
    // is filled.
    const bool afternoon = record != nullptr && (record->flags & TimetableAfternoon) != 0;
    for (int period = 0; period < kPeriods; ++period)
        SetCell(0, RowOfPeriod(period), ClassPeriodLabel(period, afternoon));
    if (record != nullptr) {
        const ViewSettings& view = View();
        const QFontMetrics metrics(font());
        for (int day = 0; day < std::min(SchoolDays(), kMaxDays); ++day) {
            const int col = ColumnOfDay(day);
            for (int period = 0; period < kPeriods; ++period) {
                const int row = RowOfPeriod(period);
                const LessonSlot& slot = record->slots[day][period];
                QString text;
                // Only part 0 of each slot is shown, as the chosen content; teacher names are
                // shortened to the column width less kNameMargin pixels.
                if (content_ == ClassContent::Subjects) {
                    text = FromCp1251(SubjectText(slot.subject[0], false));
                } else if (content_ == ClassContent::Teachers) {
                    text = FitNameToWidth(metrics, ColWidth(col) - kNameMargin,
                                          FromCp1251(TeacherText(slot.teacher[0])));
                } else {
                    text = FromCp1251(RoomText(slot.room[0]));
                }
                SetCell(col, row, text);
                QColor& colour = ColourAt(col, row);
                // Standard colouring: fixed beats combined, and the blocked colour marks only a
                // closed slot that is empty; any other cell keeps the invalid colour and is drawn
                // in the base colour.
                if (colouring_ == Colouring::Standard) {
                    if (slot.flags & SlotFixed) colour = FixedLessonColour();
                    else if (slot.flags & SlotCombined) colour = CombinedLessonColour();
                    else if (!IsOccupied(slot) && (slot.flags & SlotBlocked))
                        colour = BlockedColour();
                } else if (IsOccupied(slot)) {
                    // By-groups colouring touches only occupied slots: a subject found in the data
                    // takes the easy colour before the special one, and white when it is neither
                    // or is not found.
                    const int index = FindSubject(slot.subject[0]);
                    colour = Qt::white;
                    if (index >= 0) {
                        const SubjectRecord& subject = Data().subjects[index];
                        if (subject.easy) colour = ToQColor(view.easyColour);
                        else if (subject.special) colour = ToQColor(view.specialColour);
                    }
                }
            }
        }
    }
    // the shift's periods in view
    SetTopRow(afternoon ? RowOfPeriod(AfternoonStartPeriod() - 1) : RowOfPeriod(0));
    viewport()->update();
}

void WeekGrid::FillTeacher() {
    ResetCells();
    for (int period = 0; period < kPeriods; ++period)
        SetCell(0, RowOfPeriod(period), WholeDayPeriodLabel(period));
    // A teacher without a record shows only the period labels.
    if (const TeacherTimetable* record = FindTeacherTimetable(teacherId_)) {
        for (int day = 0; day < std::min(SchoolDays(), kMaxDays); ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const OccupancyCell& cell = record->cells[day][period];
                const int col = ColumnOfDay(day);
                const int row = RowOfPeriod(period);
                // Empty cells get no text but can still be coloured as unavailable.
                if (cell.occupant != 0)
                    SetCell(col, row, FromCp1251(OccupantText(cell, day, period)));
                QColor& colour = ColourAt(col, row);
                // Unavailable wins over everything else; fixed and combined colour only an
                // occupied cell.
                if (cell.flags & CellUnavailable) colour = BlockedColour();
                else if (cell.occupant != 0 && (cell.flags & CellFixed))
                    colour = FixedLessonColour();
                else if (cell.occupant != 0 && (cell.flags & CellCombined))
                    colour = CombinedLessonColour();
            }
        }
    }
    viewport()->update();
}

QColor WeekGrid::CellColour(int col, int row) const {
    // Header cells are painted in the grid's fixed colour, whatever colours_ holds for them.
    if (col < FixedCols() || row < FixedRows()) return FixedColor();
    const size_t index = static_cast<size_t>(row * ColCount() + col);
    // The size test covers a cell outside the vector's current size; such cells, and cells with an
    // invalid colour, fall back to the palette's base colour.
    if (index >= colours_.size() || !colours_[index].isValid())
        return palette().color(QPalette::Base);
    return colours_[index];
}

void WeekGrid::PaintWeekCell(QPainter* painter, int col, int row, const QRect& rect) {
    painter->fillRect(rect, CellColour(col, row));
    const bool header = col < FixedCols() || row < FixedRows();
    // Body text is black on every background, while headers follow the palette's button-text
    // colour.
    const QColor text = header ? palette().color(QPalette::ButtonText) : QColor(Qt::black);
    DrawCellText(*painter, row, rect, Cell(col, row), Qt::AlignLeft, text);
}

} // namespace horalis
