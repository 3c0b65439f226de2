#pragma once
// The lesson of a subject of a class as the hand planning builds it from the class-hours rows:
// every row of the subject's block, one part per named teacher.
#include "data/Records.h"
#include "timetable/TimetableRecords.h"

#include <span>

namespace horalis {

// The content of the subject's lesson for the class whose hours rows are given: the first row
// with the subject names the block; every row of that block (in row order) adds, for each of
// its teachers up to the first empty one, a part with the row's subject, that teacher, no room
// and the row's room kind; a row with a combined number makes the lesson combined. At most six
// parts. Returns the number of parts; 0 (empty content) when no row has the subject.
int BuildSubjectLesson(std::span<const ClassHoursRecord> rows, EntityId subject,
                       LessonSlot& content);

// The class's hours rows as a span of the school data (valid until the table changes).
std::span<const ClassHoursRecord> ClassHoursRows(EntityId classId);

// The first hours row of the class with the subject; nullptr when none.
const ClassHoursRecord* FirstRowOfSubject(std::span<const ClassHoursRecord> rows, EntityId subject);

} // namespace horalis
