#pragma once
// The texts of the overview editors' cells and headings: a class's lesson, a teacher's or a
// room's cell, with subjects and teachers by number or abbreviation and rooms by number, and
// the lines a cell shows chosen by a mask of its three items.
#include "timetable/TimetableRecords.h"

#include <QString>

namespace horalis {

// The three tabs of the overview editors.
enum class OverviewTab { Classes = 0, Teachers = 1, Rooms = 2 };

// The items of a cell, in the order of the tab's choices: classes subject, teacher, room;
// teachers subject, class, room; rooms class, subject, teacher. Bit i of a mask shows item i.
constexpr int kOverviewItems = 3;

QString SubjectShortText(EntityId subject, bool abbreviation);
QString TeacherShortText(EntityId teacher, bool abbreviation);
QString RoomNumberText(EntityId room);

// A class's lesson: the shown items one per line joined by "|"; with allParts the items of
// every part joined by "/", else of part 0 only. An empty slot gives an empty text. A mask
// without any item shows the first.
QString OverviewClassCell(const LessonSlot& slot, int mask, bool abbreviation, bool allParts);
// A teacher's or a room's cell at day and period (the class of a combined lesson as the group).
QString OverviewOccupancyCell(OverviewTab tab, const OccupancyCell& cell, int day, int period,
                              int mask, bool abbreviation);

// Which item a single-item mask shows (0..2).
int ShownItem(int mask);
// The colours of a cell whose one shown item is a subject or a teacher: the record's colour
// and second colour; false when the item is neither or the colour is white.
bool OverviewCellColours(OverviewTab tab, int mask, EntityId subject, EntityId teacher,
                         uint32_t& background, uint32_t& text);

} // namespace horalis
