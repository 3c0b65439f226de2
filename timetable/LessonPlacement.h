#pragma once
// Putting a lesson into a run of slots and removing it, keeping the teacher and room views in
// step, and the checks that come before: may a lesson be placed, moved or relocated there.
// The checks allocate nothing and change nothing but the refusal reason of the store.
#include "timetable/TimetableRecords.h"

namespace horalis {

// Why the last CanPlaceLesson or CanMoveLesson refused (Timetable().placementRefusal).
enum PlacementRefusal : int {
    RefusedNone = 0,
    RefusedSubjectTwice = 1, // the subject is already taught that day
    RefusedTeachersBusy = 2,
    RefusedNoFreeRoom = 3,
    RefusedCombinedTarget = 4, // the target run holds a combined group's lesson
};

PlacementRefusal LastPlacementRefusal();

// A run of count periods from period lies inside one day of the week arrays.
inline bool IsValidRun(int day, int period, int count) {
    return day >= 0 && day < kMaxDays && period >= 0 && count >= 1 && period + count <= kPeriods;
}

// 1 + the highest part with a subject; 0 for a slot without any subject.
int PartCount(const LessonSlot& content);

// Copies the content into the count slots of the run and writes the cells of every part's
// teacher and room. Checks nothing (callers check first); a run outside the week does nothing.
void PutLesson(ClassTimetable& record, int day, int period, int count, const LessonSlot& content);

// Clears the teacher's cell unless another class still holds the combined lesson there with
// this teacher (combined 0: always cleared).
void ReleaseTeacherCell(EntityId teacher, int day, int period, int combined);
// The same for a room shared by the member classes of a combined lesson.
void ReleaseRoomCell(EntityId room, int day, int period, int combined);

// Clears, in the count cells from period, only the cells this class (or, for a combined lesson,
// the same combined lesson: number, subject and teacher) holds, so another lesson is never
// wiped out.
void ReleaseOwnTeacherCells(EntityId teacher, int day, int period, int count, EntityId classId,
                            int combined, EntityId subject);
void ReleaseOwnRoomCells(EntityId room, int day, int period, int count, EntityId classId,
                         int combined, EntityId subject, EntityId teacher);

// Empties the run of the class (SlotBlocked stays). With wholeGroup a combined lesson goes from
// every member class; without it the emptied slot stays reserved for the group.
void RemoveLessons(EntityId classId, int day, int period, int count, bool wholeGroup);

// May the content go into the run? On success the rooms of the content are filled in (a busy
// room is replaced by the home room or the first free allowed room); on refusal the content is
// unchanged and the reason is kept in the store.
bool CanPlaceLesson(EntityId classId, LessonSlot& content, int day, int period, int count,
                    bool respectTeacherPreferences, bool respectRoomRestrictions,
                    bool refuseSubjectTwice, bool refuseCombinedTarget);
// The room step of CanPlaceLesson: every part with a subject and a room keeps it when it is
// free for the run, else takes the home room (ClassRoom) or the first free room the links allow
// (SpecialisedRoom), or none. False when the home room, or every allowed room, is busy.
bool ChooseFreeRooms(const ClassTimetable& record, LessonSlot& content, int day, int period,
                     int count, bool respectRoomRestrictions);
// May the lesson at the source run go to the target run? A combined lesson is tested in every
// member class, whose target runs must be empty.
bool CanMoveLesson(EntityId classId, int fromDay, int fromPeriod, int toDay, int toPeriod,
                   int count, bool respectTeacherPreferences, bool respectRoomRestrictions,
                   bool refuseSubjectTwice);
// True when the run holds no combined group's lesson (nor a slot reserved for one) and every
// teacher and room of it is free at the target periods.
bool CanRelocateRun(const ClassTimetable& record, int day, int period, int toDay, int toPeriod,
                    int count, bool respectTeacherPreferences, bool respectRoomRestrictions);

} // namespace horalis
