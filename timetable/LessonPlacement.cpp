// Put, remove and the placement checks. The checks run inside the optimisers' loops: they work
// on the records in place and on stack copies of one slot, and allocate nothing.
#include "timetable/LessonPlacement.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

using PartIds = EntityId (LessonSlot::*)[kLessonParts];

// Does some class still hold the combined lesson at (day, period) with the id in one of its
// parts (teachers or rooms)?
bool CombinedLessonKeeps(int combined, int day, int period, EntityId id, PartIds parts) {
    // Every class is scanned, the one being emptied included; RemoveLessons clears that class's
    // slot before releasing, so its old content cannot keep the cell booked.
    for (const ClassTimetable& record : Timetable().classes) {
        const LessonSlot& slot = record.slots[day][period];
        if (CombinedNumberOf(slot) != combined) continue;
        // slot.*parts selects the teacher or room array through the member pointer, and all
        // kLessonParts entries are compared, empty parts included.
        for (EntityId partner : slot.*parts) {
            if (partner == id) return true;
        }
    }
    return false;
}

// Teacher cells are compared by subject only (teacher 0 and roomView false), room cells by
// subject and teacher.
void ReleaseOwnCells(OccupancyTimetable* view, bool roomView, int day, int period, int count,
                     EntityId classId, int combined, EntityId subject, EntityId teacher) {
    // A teacher or room without a view, or a run outside the day, has nothing to release.
    if (view == nullptr || !IsValidRun(day, period, count)) return;
    for (int p = period; p < period + count; ++p) {
        OccupancyCell& cell = view->cells[day][p];
        if (cell.occupant == 0) continue;
        if (roomView ? CellHeldByOther(cell, classId, combined, subject, teacher)
                     : TeacherCellHeldByOther(cell, classId, combined, subject)) {
            continue;
        }
        // Only the CellUnavailable bit of the old flags survives, so a closed period stays closed
        // once the lesson is gone; every other field is zeroed.
        cell = OccupancyCell{static_cast<uint8_t>(cell.flags & CellUnavailable), 0, 0, 0};
    }
}

// The first room of the table that the links allow for the part, has a view, is free for the
// run and is not taken by an earlier part. `allowed` tells whether any room passed the links.
EntityId FirstFreeAllowedRoom(const ClassTimetable& record, const LessonSlot& content, int part,
                              int day, int period, int count, bool respectRestrictions,
                              bool& allowed) {
    allowed = false;
    const int combined = CombinedNumberOf(content);
    const RecordTable<RoomRecord>& rooms = Data().rooms;
    RoomCandidates candidates(content.subject[part], content.teacher[part]);
    // The candidates are table indices handed out until Next returns a negative value.
    for (int at = candidates.Next(); at >= 0; at = candidates.Next()) {
        const RoomRecord& row = rooms[at];
        if (FindRoomTimetable(row.id) == nullptr) continue; // a room without a view takes nothing
        if (!RoomAllowsSubject(row.id, content.subject[part]) ||
            !RoomAllowsTeacher(row.id, content.teacher[part])) {
            continue;
        }
        // Set before the taken and free checks: allowed true with result 0 means some room passes
        // the links but each one is busy or taken, which ChooseFreeRooms treats as failure;
        // allowed false lets the part go without a room.
        allowed = true;
        if (RoomUsedBeforePart(content, part, row.id)) continue;
        if (IsRoomFreeFor(row.id, day, period, count, record.classId, combined,
                          content.subject[part], content.teacher[part],
                          respectRestrictions)) {
            return row.id;
        }
    }
    return 0;
}

// Is any teacher of the content kept from the run by another lesson or by a closed period?
bool TeachersBusyFor(EntityId classId, const LessonSlot& content, int parts, int day, int period,
                     int count, bool respectPreferences) {
    const int combined = CombinedNumberOf(content);
    for (int part = 0; part < parts; ++part) {
        // A part without a subject or without a teacher cannot make the run busy.
        if (content.subject[part] == 0 || content.teacher[part] == 0) continue;
        const TeacherTimetable* view = FindTeacherTimetable(content.teacher[part]);
        if (view == nullptr) continue;
        for (int p = period; p < period + count; ++p) {
            const OccupancyCell& cell = view->cells[day][p];
            // A closed period only blocks when preferences are respected; a cell held by this
            // class or by the same combined lesson with this subject never does.
            if (respectPreferences && (cell.flags & CellUnavailable)) return true;
            if (TeacherCellHeldByOther(cell, classId, combined, content.subject[part])) return true;
        }
    }
    return false;
}

// Only part 0 of each slot is compared, and the periods of the target run itself are skipped, so
// the slots about to be overwritten never count. Example: period 2 and count 2 leave periods 2 and
// 3 out. Subject 0 never matches.
bool SubjectElsewhereOnDay(const ClassTimetable& record, EntityId subject, int day, int period,
                           int count) {
    if (subject == 0) return false;
    for (int p = 0; p < kPeriods; ++p) {
        if (p >= period && p < period + count) continue;
        if (record.slots[day][p].subject[0] == subject) return true;
    }
    return false;
}

} // namespace

PlacementRefusal LastPlacementRefusal() {
    return static_cast<PlacementRefusal>(Timetable().placementRefusal);
}

int PartCount(const LessonSlot& content) {
    // Scans down from the last part, so empty parts below the highest subject still count: a slot
    // whose highest subject is in part 2 gives 3, whatever part 1 holds.
    for (int part = kLessonParts; part > 0; --part) {
        if (content.subject[part - 1] != 0) return part;
    }
    return 0;
}

void PutLesson(ClassTimetable& record, int day, int period, int count, const LessonSlot& content) {
    if (!IsValidRun(day, period, count)) return;
    // Every slot of the run receives the same content, flags and rooms included; CanMoveLesson
    // relies on this when it reads only a run's first slot.
    for (int p = period; p < period + count; ++p) record.slots[day][p] = content;
    for (int part = 0; part < kLessonParts; ++part) {
        if (content.teacher[part] != 0) {
            // One cell per part, written into all count periods of that part's teacher; the room
            // cell follows in the same way.
            const OccupancyCell cell = MakeTeacherCell(record.classId, content, part);
            SetTeacherCells(content.teacher[part], day, period, count, &cell);
        }
        if (content.room[part] != 0) {
            const OccupancyCell cell = MakeRoomCell(record.classId, content, part);
            SetRoomCells(content.room[part], day, period, count, &cell);
        }
    }
}

void ReleaseTeacherCell(EntityId teacher, int day, int period, int combined) {
    if (!IsValidRun(day, period, 1)) return;
    // Only a combined lesson can be kept alive by another class; with combined 0 the cell is
    // cleared at once.
    if (combined != 0 &&
        CombinedLessonKeeps(combined, day, period, teacher, &LessonSlot::teacher)) {
        return;
    }
    SetTeacherCells(teacher, day, period, 1, nullptr);
}

void ReleaseRoomCell(EntityId room, int day, int period, int combined) {
    if (!IsValidRun(day, period, 1)) return;
    if (combined != 0 && CombinedLessonKeeps(combined, day, period, room, &LessonSlot::room)) {
        return;
    }
    SetRoomCells(room, day, period, 1, nullptr);
}

void ReleaseOwnTeacherCells(EntityId teacher, int day, int period, int count, EntityId classId,
                            int combined, EntityId subject) {
    ReleaseOwnCells(FindTeacherTimetable(teacher), false, day, period, count, classId, combined,
                    subject, 0);
}

void ReleaseOwnRoomCells(EntityId room, int day, int period, int count, EntityId classId,
                         int combined, EntityId subject, EntityId teacher) {
    ReleaseOwnCells(FindRoomTimetable(room), true, day, period, count, classId, combined, subject,
                    teacher);
}

void RemoveLessons(EntityId classId, int day, int period, int count, bool wholeGroup) {
    ClassTimetable* record = FindClassTimetable(classId);
    // An unknown class or a run outside the day removes nothing.
    if (record == nullptr || !IsValidRun(day, period, count)) return;
    for (int p = period; p < period + count; ++p) {
        LessonSlot& slot = record->slots[day][p];
        // The old content is copied because the slot is cleared before the releases below, which
        // still need its teachers, rooms and combined number.
        const LessonSlot old = slot;
        const int combined = CombinedNumberOf(old);
        // The slot is cleared before any release so that CombinedLessonKeeps no longer finds it;
        // only SlotBlocked is carried over.
        slot = LessonSlot{};
        slot.flags = old.flags & SlotBlocked;
        for (int part = 0; part < kLessonParts; ++part) {
            if (old.teacher[part] != 0) ReleaseTeacherCell(old.teacher[part], day, p, combined);
            // A room shared by the member classes stays booked while another member keeps it.
            if (old.room[part] != 0) ReleaseRoomCell(old.room[part], day, p, combined);
        }
        if (combined == 0) continue;
        if (!wholeGroup) {
            // The slot stays marked with the group's number and holds nothing else; CanRelocateRun
            // and a placement with refuseCombinedTarget then refuse it.
            slot.flags |= SlotCombined;
            slot.combinedNumber = static_cast<uint8_t>(combined);
            continue;
        }
        // Each member class whose slot at this period carries the same number loses the lesson
        // too. This class is not found again, as its slot has just been cleared.
        for (ClassTimetable& member : Timetable().classes) {
            LessonSlot& other = member.slots[day][p];
            if (CombinedNumberOf(other) != combined) continue;
            // Clearing the flag and number before the recursive call makes the member's slot read
            // there as an ordinary lesson, so its cells are released outright and the recursion
            // stops after one level.
            other.flags &= static_cast<uint8_t>(~SlotCombined);
            other.combinedNumber = 0;
            RemoveLessons(member.classId, day, p, 1, true);
        }
    }
}

bool ChooseFreeRooms(const ClassTimetable& record, LessonSlot& content, int day, int period,
                     int count, bool respectRoomRestrictions) {
    // Parts above the highest subject are never looked at.
    const int parts = PartCount(content);
    const int combined = CombinedNumberOf(content);
    for (int part = 0; part < parts; ++part) {
        const EntityId room = content.room[part];
        // A part without a subject or without a room is left as it is, roomless.
        if (content.subject[part] == 0 || room == 0) continue;
        // A room an earlier part took over is not this part's any more, free or not.
        if (IsRoomFreeFor(room, day, period, count, record.classId, combined,
                          content.subject[part], content.teacher[part],
                          respectRoomRestrictions) &&
            !RoomUsedBeforePart(content, part, room)) {
            continue;
        }
        EntityId replacement = 0;
        // A ClassRoom part falls back to the home room. With no home room it ends with room 0 and
        // the choice still succeeds.
        if (content.roomKind[part] == RoomKindClassRoom) {
            replacement = record.homeRoom;
            if (replacement != 0 &&
                (!IsRoomFreeFor(replacement, day, period, count, record.classId, combined,
                                content.subject[part], content.teacher[part],
                                respectRoomRestrictions) ||
                 RoomUsedBeforePart(content, part, replacement))) {
                // A busy home room, or one an earlier part already holds, fails the whole choice,
                // because ClassRoom parts have no other room to try.
                return false;
            }
        } else if (content.roomKind[part] == RoomKindSpecialised) {
            bool allowed = false;
            replacement = FirstFreeAllowedRoom(record, content, part, day, period, count,
                                               respectRoomRestrictions, allowed);
            if (replacement == 0 && allowed) return false;
        }
        // A part whose kind is neither ClassRoom nor SpecialisedRoom, or which found no allowed
        // room, ends with room 0 instead of its busy room.
        content.room[part] = replacement;
    }
    return true;
}

bool CanPlaceLesson(EntityId classId, LessonSlot& content, int day, int period, int count,
                    bool respectTeacherPreferences, bool respectRoomRestrictions,
                    bool refuseSubjectTwice, bool refuseCombinedTarget) {
    TimetableModel& model = Timetable();
    // The reason is reset on each call, so a false return without a set reason (bad run, unknown
    // class) reads as RefusedNone.
    model.placementRefusal = RefusedNone;
    if (!IsValidRun(day, period, count)) return false;
    const int parts = PartCount(content);
    // Content without any subject is accepted with no checks and is left unchanged.
    if (parts == 0) return true;
    const ClassTimetable* record = FindClassTimetable(classId);
    if (record == nullptr) return false;

    if (refuseCombinedTarget) {
        for (int p = period; p < period + count; ++p) {
            if (record->slots[day][p].flags & SlotCombined) {
                model.placementRefusal = RefusedCombinedTarget;
                return false;
            }
        }
    }
    if (refuseSubjectTwice) {
        // Each reason is stored before its check, so a false return carries it; a passed check
        // leaves it to be overwritten by the next step.
        model.placementRefusal = RefusedSubjectTwice;
        if (SubjectElsewhereOnDay(*record, content.subject[0], day, period, count)) return false;
    }
    model.placementRefusal = RefusedTeachersBusy;
    if (TeachersBusyFor(classId, content, parts, day, period, count, respectTeacherPreferences)) {
        return false;
    }
    model.placementRefusal = RefusedNoFreeRoom;
    LessonSlot placed = content; // the caller's content changes only on success
    if (!ChooseFreeRooms(*record, placed, day, period, count, respectRoomRestrictions)) {
        return false;
    }
    // Reached only when all the checks have passed; the reason is cleared again before the chosen
    // rooms are handed back.
    model.placementRefusal = RefusedNone;
    content = placed;
    return true;
}

bool CanMoveLesson(EntityId classId, int fromDay, int fromPeriod, int toDay, int toPeriod,
                   int count, bool respectTeacherPreferences, bool respectRoomRestrictions,
                   bool refuseSubjectTwice) {
    TimetableModel& model = Timetable();
    model.placementRefusal = RefusedNone;
    const ClassTimetable* record = FindClassTimetable(classId);
    if (record == nullptr || !IsValidRun(fromDay, fromPeriod, count) ||
        !IsValidRun(toDay, toPeriod, count)) {
        return false;
    }
    // A move onto its own place is always allowed and checks nothing.
    if (fromDay == toDay && fromPeriod == toPeriod) return true;
    // The first slot of the source run stands for the whole run, as PutLesson writes the same
    // content into every slot.
    LessonSlot content = record->slots[fromDay][fromPeriod];
    const int combined = CombinedNumberOf(content);
    if (combined == 0) {
        // An ordinary lesson may not land on a run holding or reserved for a combined group.
        return CanPlaceLesson(classId, content, toDay, toPeriod, count, respectTeacherPreferences,
                              respectRoomRestrictions, refuseSubjectTwice, true);
    }
    // Every class carrying the combined number at the source is tested, the calling class
    // included.
    for (const ClassTimetable& member : model.classes) {
        if (CombinedNumberOf(member.slots[fromDay][fromPeriod]) != combined) continue;
        for (int p = toPeriod; p < toPeriod + count; ++p) {
            // Any subject in a member's target run refuses the move with RefusedNone, so the
            // message shows only its opening lines.
            if (PartCount(member.slots[toDay][p]) != 0) {
                model.placementRefusal = RefusedNone;
                return false;
            }
        }
        // Each member is tested with its own slot, so its own teachers and rooms. The rooms filled
        // into this copy are discarded: the result is a check only.
        LessonSlot own = member.slots[fromDay][fromPeriod];
        if (!CanPlaceLesson(member.classId, own, toDay, toPeriod, count, respectTeacherPreferences,
                            respectRoomRestrictions, refuseSubjectTwice, true)) {
            // The reason stays as CanPlaceLesson set it for the first member that failed.
            return false;
        }
    }
    return true;
}

bool CanRelocateRun(const ClassTimetable& record, int day, int period, int toDay, int toPeriod,
                    int count, bool respectTeacherPreferences, bool respectRoomRestrictions) {
    if (!IsValidRun(day, period, count) || !IsValidRun(toDay, toPeriod, count)) return false;
    for (int i = 0; i < count; ++i) {
        const LessonSlot& slot = record.slots[day][period + i];
        // A reserved slot counts as the group's lesson: moving it would take it from the group.
        if (slot.flags & SlotCombined) return false;
        for (int part = 0; part < kLessonParts; ++part) {
            // Each slot is tested at the matching offset of the target run, one period at a time.
            // The target slots' contents, the subject's other lessons that day and the rooms'
            // links are not looked at here.
            if (slot.teacher[part] != 0 && IsTeacherBusy(slot.teacher[part], toDay, toPeriod + i, 1,
                                                         respectTeacherPreferences)) {
                return false;
            }
            if (slot.room[part] != 0 &&
                IsRoomBusy(slot.room[part], toDay, toPeriod + i, 1, respectRoomRestrictions)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace horalis
