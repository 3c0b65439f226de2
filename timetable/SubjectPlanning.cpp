/*
 * Plans one subject into chosen cells for several classes and deletes a subject's lessons. For
 * each class and cell, the lesson is built from the hours rows, its teachers are tested with
 * TeacherFreeForPlan, the standing lesson is removed, rooms are chosen with ChoosePlanRooms, and
 * the lesson is put. All of this works on the shared timetable model and its teacher and room
 * views. A StoreCheckpoint taken before the first change is restored at the first refusal.
 */
#include "timetable/SubjectPlanning.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/EditHistory.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomRules.h"
#include "timetable/SubjectLesson.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// A room cell the lesson may use: free, or held by the same combined lesson.
bool RoomFreeForPlan(EntityId room, int day, int period, int combined) {
    const RoomTimetable* view = FindRoomTimetable(room);
    // A room without a timetable counts as free. Cells are indexed unchecked, so callers pass only
    // cells that passed IsValidRun.
    if (view == nullptr) return true;
    const OccupancyCell& cell = view->cells[day][period];
    if (cell.occupant == 0) return true;
    return combined != 0 && (cell.flags & CellCombined) && cell.occupant == combined;
}

} // namespace

bool TeacherFreeForPlan(EntityId teacher, int day, int period, EntityId classId, EntityId subject,
                        int combined) {
    const TeacherTimetable* view = FindTeacherTimetable(teacher);
    // A teacher without a view, or a cell outside the grid, counts as free.
    if (view == nullptr || !IsValidRun(day, period, 1)) return true;
    const OccupancyCell& cell = view->cells[day][period];
    if (cell.occupant == 0) return true;
    if (cell.flags & CellCombined) {
        // A combined cell is usable only by the same combined number with the same subject.
        return combined != 0 && cell.occupant == combined && cell.subject == subject;
    }
    // A plain cell held by this class is usable because PlanSubjectLessons removes that lesson
    // before putting the new one. A combined lesson may not take it.
    return combined == 0 && cell.occupant == classId;
}

bool ChoosePlanRooms(EntityId classId, LessonSlot& content, int day, int period) {
    const int combined = CombinedNumberOf(content);
    for (int part = 0; part < kLessonParts; ++part) {
        // Each part's room is reset first, so a skipped part ends up roomless.
        content.room[part] = 0;
        const EntityId subject = content.subject[part];
        const EntityId teacher = content.teacher[part];
        if (subject == 0 || teacher == 0) continue;
        if (content.roomKind[part] == RoomKindClassRoom) {
            const EntityId home = ClassHomeRoom(classId);
            // A class without a home room leaves the part roomless; this is not a refusal.
            if (home == 0) continue;
            if (!RoomFreeForPlan(home, day, period, combined) ||
                RoomUsedBeforePart(content, part, home)) {
                return false;
            }
            content.room[part] = home;
        } else if (content.roomKind[part] == RoomKindSpecialised) {
            bool someAllowed = false;
            for (const RoomRecord& row : Data().rooms) {
                const EntityId room = row.id;
                if (!RoomAllowsSubject(room, subject) || !RoomAllowsTeacher(room, teacher))
                    continue;
                // Rooms without a timetable are skipped and do not count as allowed.
                if (FindRoomTimetable(room) == nullptr) continue;
                someAllowed = true;
                if (RoomFreeForPlan(room, day, period, combined) &&
                    !RoomUsedBeforePart(content, part, room)) {
                    content.room[part] = room;
                    break;
                }
            }
            // When no room allows the subject and teacher, the part stays roomless and planning
            // goes on. Only a room kind that has allowed rooms, all of them taken, refuses. Other
            // room kinds get no room.
            if (someAllowed && content.room[part] == 0) return false;
        }
    }
    return true;
}

PlanResult PlanSubjectLessons(const std::vector<EntityId>& classes, EntityId subject,
                              const std::vector<PlanCell>& cells, bool useRooms) {
    StoreCheckpoint before;
    // The checkpoint is taken before any change, so Restore also undoes earlier classes and cells.
    before.Take();
    PlanResult result;
    for (EntityId classId : classes) {
        ClassTimetable* record = FindClassTimetable(classId);
        if (record == nullptr) continue;
        const auto rows = ClassHoursRows(classId);
        for (const PlanCell& cell : cells) {
            // Cells outside the grid or past the school week are skipped, not refused.
            if (!IsValidRun(cell.day, cell.period, 1) || cell.day >= WeekDays()) continue;
            LessonSlot content{};
            // A class with no hours row for the subject is skipped.
            if (BuildSubjectLesson(rows, subject, content) == 0) continue;
            const int combined = CombinedNumberOf(content);
            for (int part = 0; part < kLessonParts; ++part) {
                const EntityId teacher = content.teacher[part];
                if (content.subject[part] == 0 || teacher == 0) continue;
                if (!TeacherFreeForPlan(teacher, cell.day, cell.period, classId,
                                        content.subject[part], combined)) {
                    before.Restore();
                    return {PlanOutcome::TeacherBusy, teacher, classId};
                }
            }
            // Removal happens after the teacher test but before choosing rooms. This way the
            // class's old lesson (with its combined group) no longer holds the rooms it used.
            RemoveLessons(classId, cell.day, cell.period, 1, true);
            if (useRooms && !ChoosePlanRooms(classId, content, cell.day, cell.period)) {
                before.Restore();
                return {PlanOutcome::NoRoom, 0, classId};
            }
            // The lesson spans one period. Once put, it makes its teachers and rooms busy for the
            // later cells and classes.
            PutLesson(*record, cell.day, cell.period, 1, content);
            UpdateDayStatistics(*record);
        }
    }
    return result;
}

int DeleteSubjectLessons(const std::vector<EntityId>& classes, EntityId subject) {
    // A zero subject would match every empty part.
    if (subject == 0) return 0;
    int cleared = 0;
    for (EntityId classId : classes) {
        ClassTimetable* record = FindClassTimetable(classId);
        if (record == nullptr) continue;
        for (int day = 0; day < WeekDays(); ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const LessonSlot& slot = record->slots[day][period];
                bool holds = false;
                for (int part = 0; part < kLessonParts; ++part)
                    holds |= slot.subject[part] == subject;
                if (!holds) continue;
                // A slot already emptied by an earlier combined-group removal no longer holds the
                // subject, so it is not counted twice.
                RemoveLessons(classId, day, period, 1, true);
                ++cleared;
            }
        }
        // Statistics are updated once per class, after all of its removals.
        UpdateDayStatistics(*record);
    }
    return cleared;
}

} // namespace horalis
