/*
 * Chooses rooms for the parts of a lesson run and swaps a stored run's specialised rooms for other
 * free ones. FindRoomsForRun only fills the content before it is written. ReassignRoomsForRun
 * splits a stored run into stretches with the same part and hands each one to OtherFreeRoom and
 * then GiveStretchRoom, which keeps the room and teacher timetables in step with the class. Both
 * walk rooms in table order through RoomCandidates, so the first fitting free row wins.
 */
#include "timetable/RoomSearch.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// Two slots share a part when subject, teacher, room and room kind all match; a stretch ends at
// the first difference.
bool SamePart(const LessonSlot& a, const LessonSlot& b, int part) {
    return a.subject[part] == b.subject[part] && a.teacher[part] == b.teacher[part] &&
           a.room[part] == b.room[part] && a.roomKind[part] == b.roomKind[part];
}

// Every part of every slot is checked, so a room that any part of the stretch already uses is left
// out, including the part's own current room.
bool RoomInSlots(const LessonSlot* slots, int count, EntityId room) {
    for (int i = 0; i < count; ++i) {
        for (EntityId used : slots[i].room) {
            if (used == room) return true;
        }
    }
    return false;
}

// The first room of the table, other than those the stretch already uses, that fits the part
// and is free for the stretch; 0 when none.
EntityId OtherFreeRoom(const ClassTimetable& record, const LessonSlot* stretch, int length,
                       int part, int day, int period) {
    const LessonSlot& slot = stretch[0];
    const bool afternoon = record.flags & TimetableAfternoon;
    const bool respect = Settings().RespectRoomRestrictions;
    const RecordTable<RoomRecord>& rooms = Data().rooms;
    RoomCandidates candidates(slot.subject[part], slot.teacher[part]);
    for (int at = candidates.Next(); at >= 0; at = candidates.Next()) {
        const RoomRecord& row = rooms[at];
        // Rooms without a timetable are never offered here.
        if (FindRoomTimetable(row.id) == nullptr) continue;
        if (!RoomFitsLesson(record.classId, slot.subject[part], slot.teacher[part], row,
                            afternoon)) {
            continue;
        }
        // The busy test follows the RespectRoomRestrictions setting here, while FindRoomsForRun
        // always respects restrictions.
        if (IsRoomBusy(row.id, day, period, length, respect)) continue;
        if (RoomInSlots(stretch, length, row.id)) continue;
        return row.id;
    }
    return 0;
}

void GiveStretchRoom(ClassTimetable& record, int day, int period, int length, int part,
                     EntityId room) {
    LessonSlot* stretch = &record.slots[day][period];
    const int combined = CombinedNumberOf(stretch[0]);
    const EntityId old = stretch[0].room[part];
    const EntityId subject = stretch[0].subject[part];
    const EntityId teacher = stretch[0].teacher[part];
    // The old room's cells held by this lesson are released first, so the old room shows free for
    // these periods.
    if (old != 0) {
        ReleaseOwnRoomCells(old, day, period, length, record.classId, combined, subject, teacher);
    }
    for (int i = 0; i < length; ++i) {
        stretch[i].room[part] = room;
        stretch[i].roomKind[part] = RoomKindSpecialised;
    }
    // One cell built from the first slot serves the whole stretch, as every slot in it holds the
    // same part.
    const OccupancyCell cell = MakeRoomCell(record.classId, stretch[0], part);
    SetRoomCells(room, day, period, length, &cell);
    // Teacher cells name the room, so only those that are this lesson's own get the new room.
    if (TeacherTimetable* view = FindTeacherTimetable(teacher)) {
        for (int p = period; p < period + length; ++p) {
            OccupancyCell& own = view->cells[day][p];
            if (own.occupant != 0 &&
                !TeacherCellHeldByOther(own, record.classId, combined, subject)) {
                own.other = room;
            }
        }
    }
}

} // namespace

bool FindRoomsForRun(EntityId classId, int day, int period, int count, LessonSlot& content,
                     bool afternoon) {
    if (!IsValidRun(day, period, count)) return false;
    bool found = true;
    for (int part = 0; part < kLessonParts; ++part) {
        // Each part starts without a room, so a part that finds none ends with 0.
        content.room[part] = 0;
        if (content.subject[part] == 0) continue;
        // A missing home room, or one without a timetable, leaves the part roomless without
        // failing; a busy home room fails the whole run at once.
        if (content.roomKind[part] == RoomKindClassRoom) {
            const EntityId home = ClassHomeRoom(classId);
            if (home == 0 || FindRoomTimetable(home) == nullptr) continue;
            if (IsRoomBusy(home, day, period, count, true)) return false;
            content.room[part] = home;
        } else if (content.roomKind[part] == RoomKindSpecialised) {
            // fitted records whether any room passed the timetable, link and owner tests.
            bool fitted = false;
            const RecordTable<RoomRecord>& rooms = Data().rooms;
            RoomCandidates candidates(content.subject[part], content.teacher[part]);
            for (int at = candidates.Next(); at >= 0; at = candidates.Next()) {
                const RoomRecord& row = rooms[at];
                if (FindRoomTimetable(row.id) == nullptr ||
                    !RoomFitsLesson(classId, content.subject[part], content.teacher[part], row,
                                    afternoon)) {
                    continue;
                }
                fitted = true;
                // Busy rooms and rooms taken by an earlier part are passed over, and restrictions
                // are always respected here.
                if (IsRoomBusy(row.id, day, period, count, true) ||
                    RoomUsedBeforePart(content, part, row.id)) {
                    continue;
                }
                content.room[part] = row.id;
                break;
            }
            // The run fails only when a fitting room existed but none was free. When no room fits
            // at all, the part stays 0 and the run still succeeds; later parts are still tried
            // after a failure.
            if (fitted && content.room[part] == 0) found = false;
        }
    }
    return found;
}

bool ReassignRoomsForRun(ClassTimetable& record, int day, int period, int count) {
    if (!IsValidRun(day, period, count)) return false;
    const LessonSlot* slots = record.slots[day];
    for (int p = period; p < period + count; ++p) {
        // A run containing a combined slot is left as it is and reported unchanged.
        if (slots[p].flags & SlotCombined) return false;
    }
    bool changed = false;
    for (int part = 0; part < kLessonParts; ++part) {
        // Each part is split separately: part rooms A, A, B over periods 2 to 4 give stretches 2–3
        // and 4, each treated alone.
        for (int start = period; start < period + count;) {
            int end = start + 1;
            while (end < period + count && SamePart(slots[start], slots[end], part)) ++end;
            const LessonSlot& slot = slots[start];
            if (slot.subject[part] != 0 && slot.roomKind[part] == RoomKindSpecialised) {
                const EntityId room =
                    OtherFreeRoom(record, &slots[start], end - start, part, day, start);
                // A stretch with no other free room keeps its room.
                if (room != 0) {
                    GiveStretchRoom(record, day, start, end - start, part, room);
                    changed = true;
                }
            }
            start = end;
        }
    }
    return changed;
}

} // namespace horalis
