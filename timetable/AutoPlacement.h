#pragma once
// The first-fit placement of the automatic arrangement.
#include "timetable/TimetableRecords.h"

namespace horalis {

// Puts a lesson of count hours at the first place of the class that passes the rules: periods
// from the shift start up to 15, then from 0 up to the shift start, and for each period the
// days in order. When none does, the flag "hours left unplanned" is raised and the lesson is
// listed in the arrangement log (the header line first, once per run). True when placed; a
// content without a subject has nothing to place and gives true.
bool PlaceLessonAutomatically(ClassTimetable& record, int count, const LessonSlot& content);

// Raises the flag "hours left unplanned" and appends the lesson's line to the arrangement log
// (the header line first when the flag was clear): class, subject, hours and teachers.
void ReportUnplannedLesson(const ClassTimetable& record, int count, const LessonSlot& content);

} // namespace horalis
