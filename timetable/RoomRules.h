#pragma once
// Which rooms a lesson part may use: the room's subject and teacher links, the home rooms of
// the classes, and whether a room is free for a run of one class.
#include "timetable/TimetableRecords.h"

namespace horalis {

// True when the room has no subject links or one to the subject.
bool RoomAllowsSubject(EntityId room, EntityId subject);
// True when the teacher is 0, the room has no teacher links or one to the teacher.
bool RoomAllowsTeacher(EntityId room, EntityId teacher);
// The links allow subject and teacher, and the room is not the home room of another class of
// the same shift.
bool RoomFitsLesson(EntityId classId, EntityId subject, EntityId teacher, const RoomRecord& room,
                    bool afternoon);
// The room is not the home room of another class of the shift.
inline bool RoomOwnerAllows(EntityId classId, const RoomRecord& room, bool afternoon) {
    const EntityId owner = afternoon ? room.afternoonClass : room.morningClass;
    return owner == 0 || owner == classId;
}
// True when the room has no room timetable, or every cell of the run is free of other lessons
// (held by nobody, by this class, or, for a combined cell, by this combined number) and not
// closed while restrictions are respected. A run outside the week is never free.
bool IsRoomFreeFor(EntityId room, int day, int period, int count, EntityId classId, int combined,
                   bool respectRestrictions);
// The same for a room timetable already found (nullptr: free).
bool IsViewFreeFor(const RoomTimetable* view, int day, int period, int count, EntityId classId,
                   int combined, bool respectRestrictions);
// A cell stands in the way of a lesson of the class when someone else holds it: a combined
// cell is the lesson's own only for the lesson's combined number, any other cell for the class.
inline bool CellHeldByOther(const OccupancyCell& cell, EntityId classId, int combined) {
    if (cell.occupant == 0) return false;
    return cell.occupant != ((cell.flags & CellCombined) ? combined : classId);
}
// Does a part before `part` of the content already use the room?
inline bool RoomUsedBeforePart(const LessonSlot& content, int part, EntityId room) {
    for (int earlier = 0; earlier < part; ++earlier) {
        if (content.room[earlier] == room) return true;
    }
    return false;
}
// The home room of the class as its timetable record holds it; 0 when none or no record.
EntityId ClassHomeRoom(EntityId classId);

} // namespace horalis
