#pragma once
// The content of a lesson as the automatic arrangement builds it from the class-hours rows of
// one block: one part per group of each row, at most six parts.
#include "data/Records.h"
#include "timetable/TimetableRecords.h"

#include <span>

namespace horalis {

// The lesson of a block of a class (rows of one block number, in table order). Each row gives
// one part per group (a group count of 0 or above 6 counts as 1), with the row's teacher of
// that group when useTeachers is set and its room kind when useRooms is set; rooms stay 0.
// Returns the number of parts.
int BuildBlockLesson(std::span<const ClassHoursRecord> rows, bool useTeachers, bool useRooms,
                     LessonSlot& content);

// The lesson of one member class of a combined group: a group gives a part only when it has a
// teacher; teachers and room kinds are always copied. Returns the number of parts.
int BuildGroupLesson(std::span<const ClassHoursRecord> rows, LessonSlot& content);

} // namespace horalis
