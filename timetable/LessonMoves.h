#pragma once
// Moving lessons inside the store: a combined group's lesson in all its classes, the lesson that
// stands in the way of a dropped one, and the exchange of two equally long runs of one class
// with the two scratch day images the optimisers try exchanges in.
// Every record passed here must be the store's own (the operations reach it again by id).
#include "timetable/TimetableRecords.h"

namespace horalis {

// Moves the combined lesson from the source run to the target run in every class whose source
// slot carries the combined number. Callers check with CanMoveLesson first. A room that is busy
// at the target is replaced as CanPlaceLesson replaces it.
void MoveCombinedLesson(int combined, int fromDay, int fromPeriod, int toDay, int toPeriod,
                        int count);

// Empties the run by moving what stands there to the first free run of the class that passes
// CanRelocateRun (blocked slots take nothing). True when the run is empty afterwards.
bool MakeRoomByMoving(ClassTimetable& record, int day, int period, int count,
                      bool respectTeacherPreferences, bool respectRoomRestrictions,
                      bool refuseSubjectTwice);

// Two one-day images of 16 slots, A for the day of run A and B for the day of run B. Only one
// arrangement or optimisation step may use them at a time.
struct ScratchDayImages {
    LessonSlot dayA[kPeriods];
    LessonSlot dayB[kPeriods];
};
ScratchDayImages& ScratchImages();

// Run A into image A and run B into image B, each at its own periods.
void SaveRunsToScratch(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                       int count);
// Images back into the runs (slot contents only).
void RestoreRunsFromScratch(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                            int count);
// Saves both runs, then writes image B's run into run A and image A's run into run B (slot
// contents only; the views are not touched).
void ExchangeRunsRaw(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int count);
// Run B into image A at run A's periods and run A into image B at run B's periods: each image
// then holds its day's run as it would be after the exchange, rooms included.
void CopyRunsCrossed(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int count);

// The rooms each run would have at the other's place, written with the crossed contents into
// the images (CopyRunsCrossed). True only when both directions found their rooms.
bool ComputeSwapRooms(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                      int count);
// The same answer, but it stops at the first direction without rooms; the images are then only
// partly written and must not be used.
bool SwapRoomsFound(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                    int count);
// Exchanges the two runs, giving each slot the rooms and kinds of the images at its new place,
// and moves the teacher and room cells with them.
void SwapRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB, int count);

// True when neither run of the day holds a fixed or combined lesson and every teacher and room
// that differs between the paired slots is free at the other slot's period.
bool CanSwapWithinDay(const ClassTimetable& record, int day, int periodA, int periodB, int count);

} // namespace horalis
