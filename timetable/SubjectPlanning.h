#pragma once
// Planning one subject at chosen days and periods in several classes at once, all or nothing,
// and deleting every lesson of a subject from several classes.
#include "timetable/TimetableRecords.h"

#include <vector>

namespace horalis {

struct PlanCell {
    int day;
    int period;
};

enum class PlanOutcome {
    Planned,     // every class got the lesson at every cell
    TeacherBusy, // `teacher` teaches elsewhere at one of the cells
    NoRoom,      // a part needing a room found none free
};

struct PlanResult {
    PlanOutcome outcome = PlanOutcome::Planned;
    EntityId teacher = 0; // the busy teacher
    EntityId classId = 0; // the class being planned when it stopped
};

// May the teacher take the lesson of the class (or of its combined group `combined` with that
// subject) at the cell? Free, or held by this class, or by the same combined lesson.
bool TeacherFreeForPlan(EntityId teacher, int day, int period, EntityId classId, EntityId subject,
                        int combined);

// The rooms of the group planning for the content at one cell: a home-room part takes the
// class's home room, a specialised part the first room in table order whose links allow its
// subject and teacher; the room must be free there (or held by the same combined lesson) and
// not used by an earlier part. False when the home room, or every allowed room, is taken.
bool ChoosePlanRooms(EntityId classId, LessonSlot& content, int day, int period);

// Plans the subject in every class at every cell: each class's lesson is built from its hours,
// its teachers tested, what stands there removed (with its whole combined group) and the lesson
// put, so a teacher or room given to an earlier class or cell counts as busy for the later ones.
// At the first refusal every change is undone: all classes are planned, or none.
PlanResult PlanSubjectLessons(const std::vector<EntityId>& classes, EntityId subject,
                              const std::vector<PlanCell>& cells, bool useRooms);

// Removes, in every class, every lesson (school days, all periods) with the subject in any part,
// with its whole combined group. Returns the number of slots cleared in these classes.
int DeleteSubjectLessons(const std::vector<EntityId>& classes, EntityId subject);

} // namespace horalis
