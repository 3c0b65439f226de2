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
// A combined cell holds the same combined lesson as the part when it shows the same combined
// number, subject and teacher: the member classes share that lesson's teacher and room. The
// other rows of a combined block (another subject, or the same subject with another teacher)
// are other lessons, even with the same number.
inline bool SameCombinedRoomLesson(const OccupancyCell& cell, int combined, EntityId subject,
                                   EntityId teacher) {
    return combined != 0 && (cell.flags & CellCombined) && cell.occupant == combined &&
           cell.subject == subject && cell.other == teacher;
}
// A room cell stands in the way of a lesson part of the class when someone else holds it: a
// non-combined cell is the part's own when the class holds it, a combined cell only when it
// holds the same combined lesson.
inline bool CellHeldByOther(const OccupancyCell& cell, EntityId classId, int combined,
                            EntityId subject, EntityId teacher) {
    if (cell.occupant == 0) return false;
    if (!(cell.flags & CellCombined)) return cell.occupant != classId;
    return !SameCombinedRoomLesson(cell, combined, subject, teacher);
}
// The same for a cell of the part's teacher, which names the room instead of the teacher: a
// combined cell is the part's own when it shows the same combined number and subject.
inline bool TeacherCellHeldByOther(const OccupancyCell& cell, EntityId classId, int combined,
                                   EntityId subject) {
    if (cell.occupant == 0) return false;
    if (!(cell.flags & CellCombined)) return cell.occupant != classId;
    return combined == 0 || cell.occupant != combined || cell.subject != subject;
}
// True when the room has no room timetable, or every cell of the run is free of other lessons
// (CellHeldByOther for the part's subject and teacher) and not closed while restrictions are
// respected. A run outside the week is never free.
bool IsRoomFreeFor(EntityId room, int day, int period, int count, EntityId classId, int combined,
                   EntityId subject, EntityId teacher, bool respectRestrictions);
// The same for a room timetable already found (nullptr: free).
bool IsViewFreeFor(const RoomTimetable* view, int day, int period, int count, EntityId classId,
                   int combined, EntityId subject, EntityId teacher, bool respectRestrictions);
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
