#pragma once
// Lookups over the school data store; no side effects. Tables are scanned from the start and
// the first match wins; an id of 0 gives -1.
#include "data/RecordTable.h"
#include "data/Records.h"

namespace horalis {

int FindSubject(EntityId id);
int FindPlan(EntityId id);
int FindClass(EntityId id);
int FindTeacher(EntityId id);
int FindRoom(EntityId id);

// First row and length of the run of an entity's rows; first = -1 and count = 0 when none.
struct RowRun {
    int first = -1;
    int count = 0;
};
RowRun ClassHoursOf(EntityId classId);
RowRun TeacherHoursOf(EntityId teacherId);

// The layout byte of the (class, subject) class-hours row, 0 when there is none.
uint8_t LayoutOfClassSubject(EntityId classId, EntityId subject);
// The hour blocks of (class, subject), or nullptr.
const HourBlockRecord* HourBlocksOf(EntityId classId, EntityId subject);

// Room acceptance: no subject links or a link to the subject, and no teacher links or a link
// to the teacher (teacher 0 is always accepted).
bool RoomAccepts(EntityId room, EntityId subject, EntityId teacher);
// A room's links of one kind accept the partner when the room has none or one to the partner.
bool LinksAccept(const RecordTable<RoomLink>& links, EntityId room, EntityId partner);
bool SomeRoomAccepts(EntityId subject, EntityId teacher);

// Position of a subject in the subject table (the order key of several tables); rows whose
// subject is not in the table sort last.
int SubjectOrder(EntityId subject);

} // namespace horalis
