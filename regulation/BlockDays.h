#pragma once
// How the weekly hours of a subject are cut into day blocks, given what the class timetable
// already holds of it, and the per-block step of a placement phase.
#include "data/DayPattern.h"
#include "timetable/TimetableRecords.h"

namespace horalis {

// The day pattern of the subject's hours in the class (its BlockingKind, or the class's own
// hour blocks for kind 9; doubled for a lesson placed once per group). Blocks already standing
// in the timetable are taken out of the pattern. Returns the hours still to place: the hours
// themselves when none is placed yet, 0 when nothing is left.
int PlanBlockDays(const ClassTimetable& record, EntityId subject, int hours, bool doubled,
                  DayPattern& pattern);

// Places every missing block of the content's subject whose size is at least threshold with
// PlaceLessonAutomatically, largest first. The record must be the store's own. Returns the
// number of blocks placed.
int PlacePatternBlocks(ClassTimetable& record, const LessonSlot& content, int hours, int threshold,
                       bool doubled);

} // namespace horalis
