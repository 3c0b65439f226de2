// The cross-check of the class timetables with the teacher and room views: every part must be
// in its teacher's and room's cell, and every occupied cell must come from a class slot.
#include "timetable/TimetableModel.h"

#include <cstddef>
#include <cstring>

namespace horalis {

namespace {

template <size_t N> bool Contains(const EntityId (&values)[N], EntityId value) {
    for (EntityId candidate : values) {
        if (candidate == value) return true;
    }
    return false;
}

// True when no part names a subject, teacher or room (the 36 id bytes are all zero).
bool HoldsNoIds(const LessonSlot& slot) {
    static_assert(offsetof(LessonSlot, roomKind) - offsetof(LessonSlot, subject) == 36);
    uint64_t words[4];
    uint32_t last;
    std::memcpy(words, slot.subject, sizeof words);
    std::memcpy(&last, reinterpret_cast<const char*>(slot.subject) + sizeof words, sizeof last);
    return (words[0] | words[1] | words[2] | words[3] | last) == 0;
}

// The part's entry in a teacher's or room's view: the class (or the combined number), the
// subject and the partner (room for a teacher, teacher for a room). So two lessons in one room or
// one teacher in two lessons leave one of them without its entry. A combined lesson is one
// lesson in every member class: its number, subject and teacher are the same in each, while a
// member may hold it in its own home room, so the room of a teacher's combined cell is not
// compared.
bool PartMatchesCell(const OccupancyTimetable* view, bool roomView, int day, int period,
                     EntityId classId, const LessonSlot& slot, EntityId subject,
                     EntityId partner) {
    if (view == nullptr) return false;
    const OccupancyCell& cell = view->cells[day][period];
    const int combined = CombinedNumberOf(slot);
    if (combined != 0) {
        return (cell.flags & CellCombined) && cell.occupant == combined &&
               cell.subject == subject && (!roomView || cell.other == partner);
    }
    return !(cell.flags & CellCombined) && cell.occupant == classId && cell.subject == subject &&
           cell.other == partner;
}

bool ClassesMatchViews(int days) {
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < days; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const LessonSlot& slot = record.slots[day][period];
                if (HoldsNoIds(slot)) continue; // most slots of a week: nothing to compare
                for (int part = 0; part < kLessonParts; ++part) {
                    const EntityId subject = slot.subject[part];
                    const EntityId teacher = slot.teacher[part];
                    const EntityId room = slot.room[part];
                    if (subject == 0) {
                        if (teacher != 0 || room != 0) return false;
                        continue;
                    }
                    if (teacher != 0 &&
                        !PartMatchesCell(FindTeacherTimetable(teacher), false, day, period,
                                         record.classId, slot, subject, room)) {
                        return false;
                    }
                    if (room != 0 && !PartMatchesCell(FindRoomTimetable(room), true, day, period,
                                                      record.classId, slot, subject, teacher)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// Does a member class hold the combined cell's lesson at that time: a part with the cell's
// subject and the view's teacher (and, in a room's view, the view's room and the cell's teacher)?
bool SomeClassHoldsCombined(const OccupancyTimetable& view, const OccupancyCell& cell,
                            bool partnersAreRooms, int day, int period) {
    for (const ClassTimetable& record : Timetable().classes) {
        const LessonSlot& slot = record.slots[day][period];
        if (CombinedNumberOf(slot) != cell.occupant) continue;
        for (int part = 0; part < kLessonParts; ++part) {
            if (slot.subject[part] != cell.subject) continue;
            if (partnersAreRooms ? slot.teacher[part] == view.id
                                 : slot.room[part] == view.id && slot.teacher[part] == cell.other) {
                return true;
            }
        }
    }
    return false;
}

// Occupied cells of teachers (partners are rooms) or of rooms (partners are teachers).
bool ViewsMatchClasses(const std::vector<OccupancyTimetable>& views, bool partnersAreRooms,
                       int days) {
    const ClassTimetable* record = nullptr;
    for (const OccupancyTimetable& view : views) {
        for (int day = 0; day < days; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const OccupancyCell& cell = view.cells[day][period];
                if (cell.occupant == 0) continue;
                if (cell.flags & CellCombined) {
                    if (!SomeClassHoldsCombined(view, cell, partnersAreRooms, day, period)) {
                        return false;
                    }
                    continue;
                }
                // A teacher's lessons of one class often follow each other: keep the last one.
                if (record == nullptr || record->classId != cell.occupant) {
                    record = FindClassTimetable(cell.occupant);
                    if (record == nullptr) return false;
                }
                const LessonSlot& slot = record->slots[day][period];
                if (!Contains(slot.subject, cell.subject)) return false;
                if (!Contains(partnersAreRooms ? slot.room : slot.teacher, cell.other)) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

bool CheckTimetableConsistency() {
    TimetableModel& model = Timetable();
    const int days = WeekDays();
    model.inconsistent = false;
    model.inconsistent = !ClassesMatchViews(days) ||
                         !ViewsMatchClasses(model.teachers, true, days) ||
                         !ViewsMatchClasses(model.rooms, false, days);
    return model.inconsistent;
}

} // namespace horalis
