/*
 * Tests whether a lesson of up to kLessonParts parts fits into an empty run of one class
 * timetable, and chooses a room for each part as it goes. Each room chosen is written to the
 * process-wide GroupRooms list. Later tests see those rooms through SharedRoomAllows, and
 * FindGroupRoom reads them back afterwards. ClearGroupRoomList empties the list, so calling it
 * before a trial keeps rooms from an earlier trial from blocking or leaking into this one.
 */
#include "regulation/GroupLessons.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// Any of the room's cells of the run held by a lesson (unavailability is not looked at).
bool RoomCellsTaken(const RoomTimetable& view, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (view.cells[day][p].occupant != 0) return true;
    }
    return false;
}

// A full list makes the part fail, and with it the whole TestGroupLesson call.
bool AppendEntry(EntityId classId, int part, const LessonSlot& content, EntityId room) {
    GroupRoomList& list = GroupRooms();
    if (list.count == GroupRoomList::kCapacity) return false;
    list.entries[list.count++] = {classId, static_cast<uint8_t>(part), content.subject[part],
                                  content.teacher[part], room};
    return true;
}

// A room already chosen in this trial is usable again only by the same lesson of another
// member class (same subject and teacher), which then shares it.
bool SharedRoomAllows(EntityId room, EntityId subject, EntityId teacher) {
    const GroupRoomList& list = GroupRooms();
    for (int i = 0; i < list.count; ++i) {
        const GroupRoomEntry& entry = list.entries[i];
        if (entry.room != room) continue;
        // The first entry naming the room decides, and entries are only added when allowed, so
        // every entry for one room carries the same subject and teacher.
        return entry.subject == subject && entry.teacher == teacher;
    }
    return true;
}

// A missing home room or room timetable passes with no entry, so FindGroupRoom later gives 0 for
// this part.
bool HomeRoomPart(const ClassTimetable& record, int day, int period, int length, int part,
                  const LessonSlot& content) {
    const RoomTimetable* view = FindRoomTimetable(record.homeRoom);
    if (view == nullptr) return true; // no home room, or one without a room timetable
    if (RoomCellsTaken(*view, day, period, length)) return false;
    return AppendEntry(record.classId, part, content, record.homeRoom);
}

bool SpecialisedRoomPart(const ClassTimetable& record, int day, int period, int length, int part,
                         const LessonSlot& content) {
    const EntityId subject = content.subject[part];
    const EntityId teacher = content.teacher[part];
    bool candidates = false;
    EntityId chosen = 0;
    const RecordTable<RoomRecord>& rooms = Data().rooms;
    RoomCandidates walk(subject, teacher);
    for (int at = walk.Next(); at >= 0; at = walk.Next()) {
        const RoomRecord& row = rooms[at];
        const RoomTimetable* view = FindRoomTimetable(row.id);
        if (view == nullptr || !RoomAllowsSubject(row.id, subject) ||
            !RoomAllowsTeacher(row.id, teacher)) {
            continue;
        }
        candidates = true;
        if (!RoomCellsTaken(*view, day, period, length) &&
            SharedRoomAllows(row.id, subject, teacher)) {
            chosen = row.id;
            break;
        }
    }
    // When no room qualifies at all, the part passes and records room 0. It fails only when
    // qualifying rooms exist but all are taken or claimed by another lesson.
    if (candidates && chosen == 0) return false;
    return AppendEntry(record.classId, part, content, chosen);
}

} // namespace

GroupRoomList& GroupRooms() {
    static GroupRoomList list;
    return list;
}

void ClearGroupRoomList() {
    GroupRooms().count = 0;
}

bool TestGroupLesson(const ClassTimetable& record, int day, int period, int length, int parts,
                     const LessonSlot& content) {
    // Entries appended by earlier parts stay in the list when a later check fails; only
    // ClearGroupRoomList removes them.
    if (day < 0 || day >= WeekDays() || !IsValidRun(day, period, length)) return false;
    const LessonSlot* slots = record.slots[day];
    // Nothing may be put into a slot the user blocked.
    for (int p = period; p < period + length; ++p) {
        if (IsOccupied(slots[p]) || (slots[p].flags & SlotBlocked)) return false;
    }
    // The run is empty, so the subject must not be on the day at all.
    const EntityId subject = content.subject[0];
    // The subject is checked against the whole day, not just the run, so the same subject cannot
    // be split into two runs on one day. A part-0 subject of 0 skips this check.
    for (const LessonSlot& slot : record.slots[day]) {
        if (subject != 0 && slot.subject[0] == subject) return false;
    }
    // A larger parts count is clamped so the loops never read past the content's part arrays.
    if (parts > kLessonParts) parts = kLessonParts;
    const bool preferences = Settings().RespectTeacherPreferences;
    for (int part = 0; part < parts; ++part) {
        const EntityId teacher = content.teacher[part];
        // Every teacher is tested before any room is chosen, so a busy teacher fails the call
        // without adding entries.
        if (teacher != 0 && IsTeacherBusy(teacher, day, period, length, preferences)) return false;
    }
    for (int part = 0; part < parts; ++part) {
        if (content.subject[part] == 0) continue;
        bool ok = true;
        switch (content.roomKind[part]) {
        case RoomKindClassRoom:
            ok = HomeRoomPart(record, day, period, length, part, content);
            break;
        case RoomKindSpecialised:
            ok = SpecialisedRoomPart(record, day, period, length, part, content);
            break;
        default:
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Gives 0 when no entry matches, as it does for a part whose room was recorded as 0.
EntityId FindGroupRoom(EntityId classId, EntityId subject, EntityId teacher) {
    const GroupRoomList& list = GroupRooms();
    for (int i = 0; i < list.count; ++i) {
        const GroupRoomEntry& entry = list.entries[i];
        if (entry.classId == classId && entry.subject == subject && entry.teacher == teacher) {
            return entry.room;
        }
    }
    return 0;
}

} // namespace horalis
