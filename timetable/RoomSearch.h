#pragma once
// Rooms for the automatic placement, and the change of a run's specialised rooms.
#include "timetable/TimetableRecords.h"

namespace horalis {

// Fills the rooms of the content for the run: the home room for ClassRoom parts, the first free
// fitting room for SpecialisedRoom parts. Room restrictions always count. False when the home
// room is busy, or when rooms fit a part but none is free (the other parts are still filled).
bool FindRoomsForRun(EntityId classId, int day, int period, int count, LessonSlot& content,
                     bool afternoon);

// Gives every stretch of a specialised part of the run the first other fitting room that is free
// there, moving the room's and the teacher's cells with it. True when some part got another
// room; false for a run outside the day or one holding a combined group's lesson.
bool ReassignRoomsForRun(ClassTimetable& record, int day, int period, int count);

} // namespace horalis
