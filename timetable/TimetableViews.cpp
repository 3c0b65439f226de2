// The teacher and room views: rebuilt from the class timetables after a load, and kept in step
// cell by cell by the lesson operations.
#include "timetable/TimetableModel.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"

#include <algorithm>
#include <cstring>

namespace horalis {

namespace {

// Scans the whole table linearly, and the first row with the id wins. Returns nullptr when no row
// has the id, which leaves the view without unavailable cells.
const PeriodMaskRecord* MaskOf(const RecordTable<PeriodMaskRecord>& table, EntityId id) {
    for (const PeriodMaskRecord& row : table) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Everything but the id zeroed; CellUnavailable from the period mask, when there is one.
void ClearView(OccupancyTimetable& view, const PeriodMaskRecord* mask) {
    // The id is saved across the memset so that the view can still be found in its sorted array.
    const EntityId id = view.id;
    std::memset(&view, 0, sizeof view);
    view.id = id;
    if (mask == nullptr) return;
    for (int period = 0; period < kPeriods; ++period) {
        for (int day = 0; day < kMaxDays; ++day) {
            // Each mask entry covers one period, and bit n stands for day n. For example,
            // periods[3] == 5 (binary 101) marks days 0 and 2 as unavailable at period 3. All six
            // days are set, even those beyond the week.
            if (mask->periods[period] & (1u << day)) {
                view.cells[day][period].flags = CellUnavailable;
            }
        }
    }
}

// The register step of a rebuild: flags are added to what the cell holds, the rest is
// overwritten.
void RegisterCell(OccupancyCell& cell, EntityId classId, const LessonSlot& slot, EntityId subject,
                  EntityId other) {
    // Flags are OR'ed in so that the CellUnavailable bit from ClearView survives. This relies on
    // the rebuild having zeroed the cell first.
    if (slot.flags & SlotFixed) cell.flags |= CellFixed;
    const int combined = CombinedNumberOf(slot);
    if (combined != 0) {
        cell.flags |= CellCombined;
        cell.occupant = static_cast<EntityId>(combined);
    } else {
        cell.occupant = classId;
    }
    cell.subject = subject;
    cell.other = other;
}

// Clips the run to periods 0..kPeriods-1, so period -1 with count 3 writes periods 0 and 1. A zero
// or negative count, a day outside 0..5 or a null view writes nothing.
void SetCells(OccupancyTimetable* view, int day, int period, int count, const OccupancyCell* cell) {
    if (view == nullptr || day < 0 || day >= kMaxDays) return;
    const int from = std::max(period, 0);
    const int to = std::min(period + count, kPeriods);
    for (int p = from; p < to; ++p) {
        OccupancyCell& target = view->cells[day][p];
        const uint8_t unavailable = target.flags & CellUnavailable;
        target = cell != nullptr ? *cell : OccupancyCell{};
        // Drops the incoming cell's CellUnavailable bit and keeps the target's, so the
        // availability mask outlives every write.
        target.flags = static_cast<uint8_t>((target.flags & ~CellUnavailable) | unavailable);
    }
}

// Unlike RegisterCell, this never sets CellFixed; the only flag it sets is CellCombined.
OccupancyCell MakeCell(EntityId classId, const LessonSlot& slot, int part, EntityId other) {
    OccupancyCell cell{};
    const int combined = CombinedNumberOf(slot);
    if (combined != 0) {
        cell.flags = CellCombined;
        cell.occupant = static_cast<EntityId>(combined);
    } else {
        cell.occupant = classId;
    }
    cell.subject = slot.subject[part];
    cell.other = other;
    return cell;
}

} // namespace

// Clears every view before any class registers, so cells from an earlier build cannot linger.
void RebuildTeacherViews() {
    TimetableModel& model = Timetable();
    for (TeacherTimetable& view : model.teachers) {
        ClearView(view, MaskOf(Data().teacherPreferences, view.id));
    }
    for (ClassTimetable& record : model.classes) RegisterClassTeachers(record);
}

void RegisterClassTeachers(ClassTimetable& record) {
    // Registers only the days of the current week. Lessons on later days stay in the class record
    // but reach no view.
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            LessonSlot& slot = record.slots[day][period];
            for (int part = 0; part < kLessonParts; ++part) {
                TeacherTimetable* view = nullptr;
                // A part without a subject keeps view at nullptr, so its teacher, room and room
                // kind are zeroed. A part with a subject but no teacher is left untouched. A
                // teacher without a view is dropped from the part together with its room.
                if (slot.subject[part] != 0) {
                    if (slot.teacher[part] == 0) continue;
                    view = FindTeacherTimetable(slot.teacher[part]);
                }
                if (view == nullptr) {
                    slot.teacher[part] = 0;
                    slot.room[part] = 0;
                    slot.roomKind[part] = 0;
                    continue;
                }
                // The teacher's cell stores the part's room in other. A later part with the same
                // teacher in this slot overwrites occupant, subject and other.
                RegisterCell(view->cells[day][period], record.classId, slot, slot.subject[part],
                             slot.room[part]);
            }
        }
    }
}

void RebuildRoomViews() {
    TimetableModel& model = Timetable();
    for (RoomTimetable& view : model.rooms) {
        ClearView(view, MaskOf(Data().roomRestrictions, view.id));
    }
    // With rooms off, every planned room is stripped from the class records instead of being
    // registered.
    if (Settings().UseRooms) {
        for (ClassTimetable& record : model.classes) RegisterClassRooms(record);
    } else {
        ClearPlannedRooms();
    }
}

void RegisterClassRooms(ClassTimetable& record) {
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            LessonSlot& slot = record.slots[day][period];
            for (int part = 0; part < kLessonParts; ++part) {
                // Unlike the teacher pass, this skips an empty part without zeroing its room.
                if (slot.subject[part] == 0 || slot.room[part] == 0) continue;
                RoomTimetable* view = FindRoomTimetable(slot.room[part]);
                if (view == nullptr) {
                    // The teacher's cell named the room too; it must not outlive the part's.
                    TeacherTimetable* teacher = FindTeacherTimetable(slot.teacher[part]);
                    // The room is cleared only while the teacher's cell still names it, so a room
                    // belonging to another lesson is left alone.
                    if (teacher != nullptr &&
                        teacher->cells[day][period].other == slot.room[part]) {
                        teacher->cells[day][period].other = 0;
                    }
                    slot.room[part] = 0;
                    continue;
                }
                RegisterCell(view->cells[day][period], record.classId, slot, slot.subject[part],
                             slot.teacher[part]);
            }
        }
    }
}

// Covers all six days, not just the week. It zeroes every room kind, even where no room is set,
// and zeroes the teacher cell's other without comparing it to the room.
void ClearPlannedRooms() {
    for (ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                LessonSlot& slot = record.slots[day][period];
                for (int part = 0; part < kLessonParts; ++part) {
                    slot.roomKind[part] = 0;
                    if (slot.room[part] == 0) continue;
                    if (TeacherTimetable* view = FindTeacherTimetable(slot.teacher[part])) {
                        view->cells[day][period].other = 0;
                    }
                    slot.room[part] = 0;
                }
            }
        }
    }
}

void SetTeacherCells(EntityId teacher, int day, int period, int count, const OccupancyCell* cell) {
    SetCells(FindTeacherTimetable(teacher), day, period, count, cell);
}

void SetRoomCells(EntityId room, int day, int period, int count, const OccupancyCell* cell) {
    SetCells(FindRoomTimetable(room), day, period, count, cell);
}

// The teacher's cell carries the part's room and the room's cell carries the teacher, the same
// pairing that the rebuild's register step writes.
OccupancyCell MakeTeacherCell(EntityId classId, const LessonSlot& slot, int part) {
    return MakeCell(classId, slot, part, slot.room[part]);
}

OccupancyCell MakeRoomCell(EntityId classId, const LessonSlot& slot, int part) {
    return MakeCell(classId, slot, part, slot.teacher[part]);
}

} // namespace horalis
