/*
 * Supplies the helpers the editors' week grids share. Class cells are '|'-joined lines of subject,
 * a teacher name fitted to the width and a room, and slot colours come from flags or subject
 * kinds. Occupancy grids get a header row of day initials and a header column of period labels.
 * DrawCellLines lays out any cell by splitting at '|'.
 */
#include "ui/editors/EditorWeekGrids.h"

#include "data/ConfigFiles.h"
#include "output/TimetableCellText.h"
#include "regulation/ClassLoad.h"
#include "ui/base/Colours.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "util/NameFitting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace horalis {

// Subject alone is 1 line; teacher or room adds one, both add two.
int CellLineCount(int mode) {
    switch (mode) {
    case ShowTeachers:
    case ShowRooms:
        return 2;
    case ShowTeachersAndRooms:
        return 3;
    default:
        return 1;
    }
}

// Walks down from the group's part, clamped to kLessonParts-1, to the first part holding a
// subject, else part 0. Group 2 with subject[2] empty and subject[1] set shows part 1; a negative
// group shows part 0.
int ShownPart(const LessonSlot& slot, int group) {
    if (group < 0) return 0;
    for (int part = group < kLessonParts ? group : kLessonParts - 1; part > 0; --part) {
        if (slot.subject[part] != 0) return part;
    }
    return 0;
}

QString ClassCellText(const LessonSlot& slot, int group, int mode, const QFontMetrics& metrics,
                      int width) {
    const int part = ShownPart(slot, group);
    // An empty fallback part leaves the cell blank.
    if (slot.subject[part] == 0) return {};
    QStringList lines{FromCp1251(SubjectText(slot.subject[part], false))};
    if (mode == ShowTeachers || mode == ShowTeachersAndRooms) {
        const std::string name = TeacherText(slot.teacher[part]);
        // Widths are measured on the converted text, so the fitted name matches what these metrics
        // draw.
        const TextWidthFunction measure = [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(FromCp1251(text));
        };
        lines << FromCp1251(FitNameToWidth(measure, width, name));
    }
    if (mode == ShowRooms || mode == ShowTeachersAndRooms)
        lines << FromCp1251(RoomText(slot.room[part]));
    return lines.join(QLatin1Char('|'));
}

QColor StandardSlotColour(const LessonSlot& slot, const QPalette& palette) {
    // The checks run in priority order: fixed, combined, a second part differing in subject or
    // teacher, then blocked. So a slot both fixed and blocked is cyan.
    if (slot.flags & SlotFixed) return QColor(0, 255, 255);
    if (slot.flags & SlotCombined) return QColor(255, 255, 0);
    if (slot.subject[1] != 0 &&
        (slot.subject[1] != slot.subject[0] || slot.teacher[1] != slot.teacher[0]))
        return palette.color(QPalette::ToolTipBase);
    if (slot.flags & SlotBlocked) return QColor(255, 0, 0);
    return palette.color(QPalette::Base);
}

QColor RegulationSlotColour(const LessonSlot& slot) {
    // Only part 0's subject decides, and easy wins when both bits are set.
    const uint8_t kind = SubjectKindOf(slot.subject[0]);
    if (kind & SubjectEasy) return ToQColor(View().easyColour);
    if (kind & SubjectSpecial) return ToQColor(View().specialColour);
    return Qt::white;
}

void SetUpOccupancyGrid(StringGrid& grid, int days, int dayWidth) {
    grid.SetDefaultDrawing(false);
    // The extra column and row hold the headers: day d is column d+1 and period p is row p+1.
    grid.SetColCount(days + 1);
    grid.SetRowCount(kPeriods + 1);
    grid.SetColWidth(0, 20);
    for (int day = 0; day < days; ++day) {
        grid.SetColWidth(day + 1, dayWidth);
        grid.SetCell(day + 1, 0, FromCp1251(DayName(day)).left(1));
    }
    for (int period = 0; period < kPeriods; ++period)
        grid.SetCell(0, period + 1, QString::number(PeriodLabel(period)));
}

void FillOccupancyGrid(StringGrid& grid, const OccupancyTimetable* view, int days) {
    for (int day = 0; day < days; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            grid.SetCell(day + 1, period + 1,
                         view == nullptr
                             ? QString()
                             : FromCp1251(OccupantText(view->cells[day][period], day, period)));
        }
    }
    grid.viewport()->update();
}

void DrawHeaderCell(StringGrid& grid, QPainter& painter, int col, int row, const QRect& rect) {
    const QColor fixed =
        grid.FixedColor().isValid() ? grid.FixedColor() : grid.palette().color(QPalette::Button);
    painter.fillRect(rect, fixed);
    DrawCellLines(painter, rect, grid.Cell(col, row), grid.palette().color(QPalette::ButtonText));
}

void DrawCellLines(QPainter& painter, const QRect& rect, const QString& text,
                   const QColor& colour) {
    painter.setPen(colour);
    const int lineHeight = painter.fontMetrics().height();
    // Text starts 2 pixels down and 3 in, and each '|' part takes one font height.
    int y = rect.top() + 2;
    for (const QString& line : text.split(QLatin1Char('|'))) {
        painter.drawText(QRect(rect.left() + 3, y, rect.width() - 4, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

void DrawOccupancyCell(StringGrid& grid, const OccupancyTimetable* view, QPainter& painter, int col,
                       int row, const QRect& rect) {
    if (col == 0 || row == 0) {
        DrawHeaderCell(grid, painter, col, row, rect);
        return;
    }
    const int day = col - 1;
    const int period = row - 1;
    // A null view draws every cell in the base colour.
    const bool closed = view != nullptr && (view->cells[day][period].flags & CellUnavailable);
    painter.fillRect(rect, closed ? QColor(255, 0, 0) : grid.palette().color(QPalette::Base));
    DrawCellLines(painter, rect, grid.Cell(col, row), Qt::black);
}

} // namespace horalis
