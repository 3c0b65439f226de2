#pragma once
// The pieces of the class editor's grids: the text and colour of a class's lesson cell, and the
// teacher's and room's weeks shown under the class week.
#include "timetable/TimetableRecords.h"

#include <QColor>
#include <QString>

class QFontMetrics;
class QPainter;
class QPalette;
class QRect;

namespace horalis {

class StringGrid;

// Display modes of the class editor: the lines of a cell.
enum EditorDisplayMode : int {
    ShowSubjects = 0,
    ShowTeachers = 1,
    ShowRooms = 2,
    ShowTeachersAndRooms = 3,
};
// Text lines of a cell in the mode (1, 2 or 3).
int CellLineCount(int mode);

// The part shown for the selected group: the group itself, or the highest part below it with a
// subject (part 0 when none has one).
int ShownPart(const LessonSlot& slot, int group);

// The cell of a class lesson: the subject's name, then the teacher's name cut to the width
// (modes 1 and 3), then the room's number (modes 2 and 3), joined by "|".
QString ClassCellText(const LessonSlot& slot, int group, int mode, const QFontMetrics& metrics,
                      int width);

// Colourings: standard (fixed aqua, combined yellow, split groups tooltip colour, blocked red)
// and by regulation group of part 0's subject (easy colour, special colour, else white).
QColor StandardSlotColour(const LessonSlot& slot, const QPalette& palette);
QColor RegulationSlotColour(const LessonSlot& slot);

// A teacher's or room's week: day columns headed by the first letter of the day name, period
// rows numbered 0 up to the afternoon start and from 1 again after it, each cell the occupant.
void SetUpOccupancyGrid(StringGrid& grid, int days, int dayWidth);
void FillOccupancyGrid(StringGrid& grid, const OccupancyTimetable* view, int days);
// Draws a cell of such a grid: red when the teacher or room is not available there.
void DrawOccupancyCell(StringGrid& grid, const OccupancyTimetable* view, QPainter& painter, int col,
                       int row, const QRect& rect);

// Draws a fixed (header) cell of an editor grid in the grid's fixed colour.
void DrawHeaderCell(StringGrid& grid, QPainter& painter, int col, int row, const QRect& rect);
// Draws the lines of a "|"-joined cell text, one under the other.
void DrawCellLines(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour);

} // namespace horalis
