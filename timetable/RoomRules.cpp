/*
 * Answers the room questions of lesson placement. Link checks go through the link index when one
 * is active, the owner test reads the room's home-class fields, and the freedom tests walk a room
 * timetable's cells over a run.
 */
#include "timetable/RoomRules.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/TimetableModel.h"

namespace horalis {

bool RoomAllowsSubject(EntityId room, EntityId subject) {
    return IndexedSubjectLinksAccept(room, subject);
}

// Teacher 0 passes without consulting links.
bool RoomAllowsTeacher(EntityId room, EntityId teacher) {
    return teacher == 0 || IndexedTeacherLinksAccept(room, teacher);
}

bool RoomFitsLesson(EntityId classId, EntityId subject, EntityId teacher, const RoomRecord& room,
                    bool afternoon) {
    // The owner test reads only the room record and runs before the link tests, which may search
    // the link tables.
    if (!RoomOwnerAllows(classId, room, afternoon)) return false;
    return RoomAllowsSubject(room.id, subject) && RoomAllowsTeacher(room.id, teacher);
}

bool IsRoomFreeFor(EntityId room, int day, int period, int count, EntityId classId, int combined,
                   EntityId subject, EntityId teacher, bool respectRestrictions) {
    // A run must lie inside the week: with 16 periods, period 15 with count 2 reaches 17 and is
    // refused before any lookup.
    if (day < 0 || day >= kMaxDays || period < 0 || period + count > kPeriods) return false;
    return IsViewFreeFor(FindRoomTimetable(room), day, period, count, classId, combined, subject,
                         teacher, respectRestrictions);
}

bool IsViewFreeFor(const RoomTimetable* view, int day, int period, int count, EntityId classId,
                   int combined, EntityId subject, EntityId teacher, bool respectRestrictions) {
    if (day < 0 || day >= kMaxDays || period < 0 || period + count > kPeriods) return false;
    // After the bounds test, a room without a timetable is taken as free.
    if (view == nullptr) return true;
    for (int p = period; p < period + count; ++p) {
        const OccupancyCell& cell = view->cells[day][p];
        // A closed cell refuses only while restrictions are respected; a cell held by another
        // lesson always refuses.
        if (respectRestrictions && (cell.flags & CellUnavailable)) return false;
        if (CellHeldByOther(cell, classId, combined, subject, teacher)) return false;
    }
    return true;
}

EntityId ClassHomeRoom(EntityId classId) {
    const ClassTimetable* record = FindClassTimetable(classId);
    return record != nullptr ? record->homeRoom : 0;
}

} // namespace horalis
