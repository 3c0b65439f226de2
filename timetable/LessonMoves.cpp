// Moves, exchanges and the scratch images. The exchange helpers run inside the optimisers'
// loops and allocate nothing; the cells of the teacher and room views are cleared only where
// they belong to the slot being moved, so a lesson of another class is never wiped out.
#include "timetable/LessonMoves.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableModel.h"

#include <cstring>

namespace horalis {

namespace {

bool ValidPair(int dayA, int periodA, int dayB, int periodB, int count) {
    return IsValidRun(dayA, periodA, count) && IsValidRun(dayB, periodB, count);
}

void CopySlots(LessonSlot* to, const LessonSlot* from, int count) {
    std::memcpy(to, from, sizeof(LessonSlot) * static_cast<size_t>(count));
}

// Clears the teacher and room cells that the slot's lesson holds at (day, period), where the
// lesson stands or where it is about to go.
void ReleaseSlotCells(EntityId classId, const LessonSlot& slot, int day, int period) {
    const int combined = CombinedNumberOf(slot);
    for (int part = 0; part < kLessonParts; ++part) {
        if (slot.teacher[part] != 0) {
            ReleaseOwnTeacherCells(slot.teacher[part], day, period, 1, classId, combined,
                                   slot.subject[part]);
        }
        if (slot.room[part] != 0) {
            ReleaseOwnRoomCells(slot.room[part], day, period, 1, classId, combined,
                                slot.subject[part], slot.teacher[part]);
        }
    }
}

// After a successful check no room can be busy; should one be, the part goes without it rather
// than overwrite another lesson's booking.
void DropBusyRooms(const ClassTimetable& record, LessonSlot& content, int day, int period) {
    const int combined = CombinedNumberOf(content);
    for (int part = 0; part < kLessonParts; ++part) {
        if (content.room[part] != 0 &&
            !IsRoomFreeFor(content.room[part], day, period, 1, record.classId, combined,
                           content.subject[part], content.teacher[part], false)) {
            content.room[part] = 0;
        }
    }
}

void MoveMemberLesson(ClassTimetable& member, int fromDay, int fromPeriod, int toDay, int toPeriod,
                      int count) {
    LessonSlot saved[kPeriods];
    LessonSlot* source = &member.slots[fromDay][fromPeriod];
    CopySlots(saved, source, count);
    for (int i = 0; i < count; ++i) {
        source[i] = LessonSlot{};
        source[i].flags = saved[i].flags & SlotBlocked;
    }
    for (int i = 0; i < count; ++i) {
        ReleaseSlotCells(member.classId, saved[i], fromDay, fromPeriod + i);
        ReleaseSlotCells(member.classId, saved[i], toDay, toPeriod + i);
    }
    for (int i = 0; i < count; ++i) {
        LessonSlot content = saved[i];
        // The check allowed the move without room restrictions; it is repeated here because a
        // room busy at the target must be replaced, not double-booked.
        if (!ChooseFreeRooms(member, content, toDay, toPeriod + i, 1, false)) {
            DropBusyRooms(member, content, toDay, toPeriod + i);
        }
        PutLesson(member, toDay, toPeriod + i, 1, content);
    }
}

bool RunEmpty(const LessonSlot* slots, int count) {
    for (int i = 0; i < count; ++i) {
        if (IsOccupied(slots[i])) return false;
    }
    return true;
}

bool DayHoldsRunSubject(const ClassTimetable& record, int day, const LessonSlot* run, int count) {
    for (int p = 0; p < kPeriods; ++p) {
        const EntityId subject = record.slots[day][p].subject[0];
        if (subject == 0) continue;
        for (int i = 0; i < count; ++i) {
            if (run[i].subject[0] == subject) return true;
        }
    }
    return false;
}

// Can the run of (day, period) go to (toDay, toPeriod)?
bool RelocationTarget(const ClassTimetable& record, int day, int period, int toDay, int toPeriod,
                      int count, bool respectPreferences, bool respectRestrictions,
                      bool refuseSubjectTwice) {
    if (toPeriod < 0 || toPeriod + count > kPeriods) return false;
    if (toDay == day && toPeriod > period - count && toPeriod < period + count) return false;
    const LessonSlot* target = &record.slots[toDay][toPeriod];
    for (int i = 0; i < count; ++i) {
        if (IsOccupied(target[i]) || (target[i].flags & SlotBlocked)) return false;
    }
    if (refuseSubjectTwice && toDay != day &&
        DayHoldsRunSubject(record, toDay, &record.slots[day][period], count)) {
        return false;
    }
    return CanRelocateRun(record, day, period, toDay, toPeriod, count, respectPreferences,
                          respectRestrictions);
}

void RelocateRun(ClassTimetable& record, int day, int period, int toDay, int toPeriod, int count) {
    for (int i = 0; i < count; ++i) {
        const LessonSlot saved = record.slots[day][period + i];
        RemoveLessons(record.classId, day, period + i, 1, true);
        if (IsOccupied(saved)) PutLesson(record, toDay, toPeriod + i, 1, saved);
    }
}

bool RoomInEverySlot(const LessonSlot* slots, int count, EntityId room) {
    for (int i = 0; i < count; ++i) {
        bool found = false;
        for (EntityId used : slots[i].room) found = found || used == room;
        if (!found) return false;
    }
    return true;
}

bool RoomUsedBeforeInStretch(const LessonSlot* slots, int count, int part, EntityId room) {
    for (int i = 0; i < count; ++i) {
        if (RoomUsedBeforePart(slots[i], part, room)) return true;
    }
    return false;
}

// Are the cells of the stretch free of other lessons, and also open? (Both answers at once, so
// that one walk over the rooms serves the search with and without the restrictions.)
void ViewFreedom(const RoomTimetable& view, int day, int period, int length, EntityId classId,
                 int combined, EntityId subject, EntityId teacher, bool& free, bool& open) {
    free = true;
    open = true;
    for (int p = period; p < period + length; ++p) {
        const OccupancyCell& cell = view.cells[day][p];
        if (CellHeldByOther(cell, classId, combined, subject, teacher)) {
            free = false;
            return;
        }
        if (cell.flags & CellUnavailable) open = false;
    }
}

// The first fitting room with a view, unused by the earlier parts and free (and, with the
// restrictions respected, open) for the stretch; with the restrictions respected and no such
// room, the first one free but closed, so that the lesson keeps a room. `fitted` tells whether
// any room fitted at all.
EntityId FirstFreeFittingRoom(const ClassTimetable& record, const LessonSlot* moved, int length,
                              int part, int day, int period, bool respectRestrictions,
                              bool& fitted) {
    const LessonSlot& slot = moved[0];
    const bool afternoon = record.flags & TimetableAfternoon;
    const int combined = CombinedNumberOf(slot);
    fitted = false;
    const bool validRun = IsValidRun(day, period, length);
    EntityId closedButFree = 0;
    const RecordTable<RoomRecord>& rooms = Data().rooms;
    const std::vector<RoomTimetable>& views = Timetable().rooms;
    int positionRows = 0;
    const int* positions = RoomViewPositions(positionRows);
    RoomCandidates candidates(slot.subject[part], slot.teacher[part]);
    for (int at = candidates.Next(); at >= 0; at = candidates.Next()) {
        const RoomRecord& row = rooms[at];
        const RoomTimetable* view = nullptr;
        const int position = at < positionRows ? positions[at] : -1;
        if (position >= 0 && position < static_cast<int>(views.size()) &&
            views[static_cast<size_t>(position)].id == row.id) {
            view = &views[static_cast<size_t>(position)];
        } else {
            view = FindRoomTimetable(row.id);
        }
        if (view == nullptr) continue;
        const bool fits = candidates.LinksChecked()
                              ? RoomOwnerAllows(record.classId, row, afternoon)
                              : RoomFitsLesson(record.classId, slot.subject[part],
                                               slot.teacher[part], row, afternoon);
        if (!fits) continue;
        fitted = true;
        if (!validRun || RoomUsedBeforeInStretch(moved, length, part, row.id)) continue;
        bool free = false;
        bool open = false;
        ViewFreedom(*view, day, period, length, record.classId, combined, slot.subject[part],
                    slot.teacher[part], free, open);
        if (!free) continue;
        if (!respectRestrictions || open) return row.id;
        if (closedButFree == 0) closedButFree = row.id;
    }
    return closedButFree;
}

struct PartRoom {
    EntityId room;
    uint8_t kind;
    bool ok;
};

// The room of one part of a stretch of the moving run at the target stretch. A cell of the
// target held by this class belongs to the run that leaves, so it counts as free.
PartRoom RoomAtTarget(const ClassTimetable& record, const LessonSlot* moved,
                      const LessonSlot* target, int length, int part, int day, int period) {
    const LessonSlot& slot = moved[0];
    const EntityId room = slot.room[part];
    const uint8_t kind = slot.roomKind[part];
    // A room the target already holds stays, unless an earlier part of the moving lesson has
    // just been given it: two parts of one slot never share a room.
    if (RoomInEverySlot(target, length, room) &&
        !RoomUsedBeforeInStretch(moved, length, part, room)) {
        return {room, kind, true};
    }
    const bool respect = Settings().RespectRoomRestrictions;
    if (kind == RoomKindClassRoom) {
        const EntityId home = record.homeRoom;
        if (home == 0 || RoomUsedBeforeInStretch(moved, length, part, home) ||
            FindRoomTimetable(home) == nullptr) {
            return {0, 0, true};
        }
        if (!IsRoomFreeFor(home, day, period, length, record.classId, CombinedNumberOf(slot),
                           slot.subject[part], slot.teacher[part], respect)) {
            return {0, kind, false};
        }
        return {home, kind, true};
    }
    if (kind == RoomKindSpecialised) {
        bool fitted = false;
        const EntityId chosen =
            FirstFreeFittingRoom(record, moved, length, part, day, period, respect, fitted);
        return {chosen, kind, chosen != 0 || !fitted};
    }
    return {0, kind, true};
}

// Rooms of the moving run (already copied into the image at the target's periods) at the place
// of the target run, stretch by stretch of equal part-0 subject.
bool RoomsAtPlace(const ClassTimetable& record, LessonSlot* moved, const LessonSlot* target,
                  int day, int period, int count) {
    bool ok = true;
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && moved[end].subject[0] == moved[start].subject[0]) ++end;
        const int length = end - start;
        const LessonSlot& first = moved[start];
        unsigned searched = 0;
        for (int part = 0; part < kLessonParts; ++part) {
            if (first.subject[part] != 0 && first.room[part] != 0) searched |= 1u << part;
        }
        // Every other part ends without a room. It is cleared first: the search of a part only
        // looks at the rooms of the earlier parts, which by then are final either way.
        for (int i = start; i < end; ++i) {
            LessonSlot& slot = moved[i];
            for (int part = 0; part < kLessonParts; ++part) {
                if (!(searched & (1u << part)) &&
                    (slot.subject[part] == 0 || slot.room[part] != 0)) {
                    slot.room[part] = 0;
                    slot.roomKind[part] = 0;
                }
            }
        }
        for (int part = 0; part < kLessonParts; ++part) {
            if (!(searched & (1u << part))) continue;
            const PartRoom result = RoomAtTarget(record, moved + start, target + start, length,
                                                 part, day, period + start);
            ok = ok && result.ok;
            for (int i = start; i < end; ++i) {
                LessonSlot& slot = moved[i];
                if (slot.subject[part] == 0) {
                    slot.room[part] = 0;
                    slot.roomKind[part] = 0;
                } else if (slot.room[part] != 0) {
                    slot.room[part] = result.room;
                    slot.roomKind[part] = result.kind;
                }
            }
        }
        start = end;
    }
    return ok;
}

} // namespace

void MoveCombinedLesson(int combined, int fromDay, int fromPeriod, int toDay, int toPeriod,
                        int count) {
    if (combined == 0 || !ValidPair(fromDay, fromPeriod, toDay, toPeriod, count)) return;
    if (RunsOverlap(fromDay, fromPeriod, toDay, toPeriod, count)) return;
    for (ClassTimetable& member : Timetable().classes) {
        if (CombinedNumberOf(member.slots[fromDay][fromPeriod]) != combined) continue;
        MoveMemberLesson(member, fromDay, fromPeriod, toDay, toPeriod, count);
    }
}

bool MakeRoomByMoving(ClassTimetable& record, int day, int period, int count,
                      bool respectTeacherPreferences, bool respectRoomRestrictions,
                      bool refuseSubjectTwice) {
    if (!IsValidRun(day, period, count)) return false;
    if (RunEmpty(&record.slots[day][period], count)) return true;
    const int start = ShiftStartPeriod(record);
    const int days = WeekDays();
    auto relocated = [&](int p) {
        for (int k = 0; k < days; ++k) {
            if (!RelocationTarget(record, day, period, k, p, count, respectTeacherPreferences,
                                  respectRoomRestrictions, refuseSubjectTwice)) {
                continue;
            }
            RelocateRun(record, day, period, k, p, count);
            return true;
        }
        return false;
    };
    // From the shift start upwards, then from the period before it down to 0.
    for (int p = start; p + count <= kPeriods; ++p) {
        if (relocated(p)) return true;
    }
    for (int p = start - 1; p >= 0; --p) {
        if (relocated(p)) return true;
    }
    return false;
}

ScratchDayImages& ScratchImages() {
    static ScratchDayImages images;
    return images;
}

void SaveRunsToScratch(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                       int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return;
    ScratchDayImages& images = ScratchImages();
    CopySlots(&images.dayA[periodA], &record.slots[dayA][periodA], count);
    CopySlots(&images.dayB[periodB], &record.slots[dayB][periodB], count);
}

void RestoreRunsFromScratch(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                            int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return;
    const ScratchDayImages& images = ScratchImages();
    CopySlots(&record.slots[dayA][periodA], &images.dayA[periodA], count);
    CopySlots(&record.slots[dayB][periodB], &images.dayB[periodB], count);
}

void ExchangeRunsRaw(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return;
    SaveRunsToScratch(record, dayA, periodA, dayB, periodB, count);
    const ScratchDayImages& images = ScratchImages();
    CopySlots(&record.slots[dayA][periodA], &images.dayB[periodB], count);
    CopySlots(&record.slots[dayB][periodB], &images.dayA[periodA], count);
}

void CopyRunsCrossed(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return;
    ScratchDayImages& images = ScratchImages();
    CopySlots(&images.dayA[periodA], &record.slots[dayB][periodB], count);
    CopySlots(&images.dayB[periodB], &record.slots[dayA][periodA], count);
}

bool ComputeSwapRooms(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                      int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return false;
    CopyRunsCrossed(record, dayA, periodA, dayB, periodB, count);
    ScratchDayImages& images = ScratchImages();
    // Run A at the place of run B, then run B at the place of run A.
    const bool toB = RoomsAtPlace(record, &images.dayB[periodB], &record.slots[dayB][periodB], dayB,
                                  periodB, count);
    const bool toA = RoomsAtPlace(record, &images.dayA[periodA], &record.slots[dayA][periodA], dayA,
                                  periodA, count);
    return toB && toA;
}

bool SwapRoomsFound(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                    int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return false;
    CopyRunsCrossed(record, dayA, periodA, dayB, periodB, count);
    ScratchDayImages& images = ScratchImages();
    return RoomsAtPlace(record, &images.dayB[periodB], &record.slots[dayB][periodB], dayB, periodB,
                        count) &&
           RoomsAtPlace(record, &images.dayA[periodA], &record.slots[dayA][periodA], dayA, periodA,
                        count);
}

void SwapRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB, int count) {
    if (!ValidPair(dayA, periodA, dayB, periodB, count)) return;
    if (RunsOverlap(dayA, periodA, dayB, periodB, count)) return;
    const ScratchDayImages& images = ScratchImages();
    for (int i = 0; i < count; ++i) {
        LessonSlot& a = record.slots[dayA][periodA + i];
        LessonSlot& b = record.slots[dayB][periodB + i];
        ReleaseSlotCells(record.classId, a, dayA, periodA + i);
        ReleaseSlotCells(record.classId, b, dayB, periodB + i);
        LessonSlot toA = b;
        LessonSlot toB = a;
        const LessonSlot& roomsA = images.dayA[periodA + i];
        const LessonSlot& roomsB = images.dayB[periodB + i];
        std::memcpy(toA.room, roomsA.room, sizeof toA.room);
        std::memcpy(toA.roomKind, roomsA.roomKind, sizeof toA.roomKind);
        std::memcpy(toB.room, roomsB.room, sizeof toB.room);
        std::memcpy(toB.roomKind, roomsB.roomKind, sizeof toB.roomKind);
        PutLesson(record, dayA, periodA + i, 1, toA);
        PutLesson(record, dayB, periodB + i, 1, toB);
    }
}

bool CanSwapWithinDay(const ClassTimetable& record, int day, int periodA, int periodB, int count) {
    if (!ValidPair(day, periodA, day, periodB, count)) return false;
    const bool preferences = Settings().RespectTeacherPreferences;
    const bool restrictions = Settings().RespectRoomRestrictions;
    for (int i = 0; i < count; ++i) {
        const int pa = periodA + i;
        const int pb = periodB + i;
        const LessonSlot& a = record.slots[day][pa];
        const LessonSlot& b = record.slots[day][pb];
        if ((a.flags | b.flags) & (SlotFixed | SlotCombined)) return false;
        for (int part = 0; part < kLessonParts; ++part) {
            if (a.teacher[part] != b.teacher[part] &&
                (IsTeacherBusy(a.teacher[part], day, pb, 1, preferences) ||
                 IsTeacherBusy(b.teacher[part], day, pa, 1, preferences))) {
                return false;
            }
            if (a.room[part] != b.room[part] &&
                (IsRoomBusy(a.room[part], day, pb, 1, restrictions) ||
                 IsRoomBusy(b.room[part], day, pa, 1, restrictions))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace horalis
