#pragma once
// Groups of incompatible subjects: two subjects of one group of a class must not share a day.
#include "timetable/TimetableRecords.h"

namespace horalis {

// True when the subjects differ and both belong to one group of incompatible subjects of the
// class.
bool SubjectsIncompatible(EntityId classId, EntityId subjectA, EntityId subjectB);

// Would exchanging run A with run B (count periods each) bring a part-0 subject of one run onto
// a day that holds, outside the run it replaces, an incompatible part-0 subject? Always false
// while RespectIncompatibleSubjects is off or the class has no incompatibility rows.
bool MoveBreaksIncompatibility(const ClassTimetable& record, int dayA, int periodA, int dayB,
                               int periodB, int count);

} // namespace horalis
