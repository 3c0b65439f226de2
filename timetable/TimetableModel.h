#pragma once
// The process-wide timetable store: the class timetables (the stored form) and the teacher and
// room views derived from them, each array sorted by ascending id. Records move only when one
// is inserted (on load and reset), so a pointer to a record stays valid until the next load.
// No operation here allocates except the insertions; none takes a lock (the worker's lock
// guards the store).
#include "timetable/TimetableRecords.h"

#include <vector>

namespace horalis {

struct TimetableModel {
    std::vector<ClassTimetable> classes;
    std::vector<TeacherTimetable> teachers;
    std::vector<RoomTimetable> rooms;
    int loadedKind = NoTimetable;    // TimetableKind of the loaded timetable
    bool inconsistent = false;       // set by CheckTimetableConsistency
    bool hasTeachers = false;        // a non-fixed lesson with a teacher exists (on load)
    bool hasRooms = false;           // a non-fixed lesson with a room exists (on load)
    bool hoursLeftUnplanned = false; // some lesson found no place (automatic placement)
    int placementRefusal = 0;        // PlacementRefusal of the last placement or move check
};

TimetableModel& Timetable();
// Empties the store completely, flags and loaded kind included, and forgets what earlier loads
// of the timetable files found (start of a test, a fresh program folder).
void ClearTimetableStore();

// Number of school days of the week (the arrangement setting, 4..6).
int WeekDays();

// A slot holds a lesson when its part 0 has a subject.
inline bool IsOccupied(const LessonSlot& slot) {
    return slot.subject[0] != 0;
}
// The slot's combined number when it carries SlotCombined, else 0.
inline int CombinedNumberOf(const LessonSlot& slot) {
    return (slot.flags & SlotCombined) ? slot.combinedNumber : 0;
}

// Lookups by bisection; -1 / nullptr for id 0 and ids without a record.
int IndexOfClassTimetable(EntityId id);
int IndexOfTeacherTimetable(EntityId id);
int IndexOfRoomTimetable(EntityId id);
ClassTimetable* FindClassTimetable(EntityId id);
TeacherTimetable* FindTeacherTimetable(EntityId id);
RoomTimetable* FindRoomTimetable(EntityId id);

// Replaces the record with the same id or inserts it at its sorted place, then refreshes its
// header. A class that is not in the class table is not stored. Returns the position or -1.
int StoreClassTimetable(const ClassTimetable& record);
// Replace or insert in id order, without an existence check. Returns the position (-1: id 0).
int StoreTeacherTimetable(const TeacherTimetable& record);
int StoreRoomTimetable(const RoomTimetable& record);
// One empty record for every class, teacher and room of the school data.
void ResetTimetableModel();
// Shift, class options and home room from the ClassRecord, then the day statistics.
void RefreshClassHeader(EntityId classId);
void UpdateDayStatistics(ClassTimetable& record);

// Views.
void RebuildTeacherViews();
void RegisterClassTeachers(ClassTimetable& record);
void RebuildRoomViews();
void RegisterClassRooms(ClassTimetable& record);
void ClearPlannedRooms();
// Writes a copy of cell (or zeroes, when cell is nullptr) into count cells from period;
// CellUnavailable keeps its value. An id without a record: nothing.
void SetTeacherCells(EntityId teacher, int day, int period, int count, const OccupancyCell* cell);
void SetRoomCells(EntityId room, int day, int period, int count, const OccupancyCell* cell);
// The cell a lesson part writes into its teacher's and its room's view.
OccupancyCell MakeTeacherCell(EntityId classId, const LessonSlot& slot, int part);
OccupancyCell MakeRoomCell(EntityId classId, const LessonSlot& slot, int part);

// Occupancy tests. A run outside periods 0..15 (or a day outside 0..5) is busy; an id without
// a record is never busy.
bool IsTeacherBusy(EntityId teacher, int day, int period, int count, bool respectUnavailable);
bool IsRoomBusy(EntityId room, int day, int period, int count, bool respectUnavailable);

// Run queries on a class timetable.
int ShiftStartPeriod(const ClassTimetable& record);
// Widens period to the start of the run of equal part subjects around it; returns the length
// and stores it in length.
int FindRun(const ClassTimetable& record, int part, int day, int& period, int& length);
void FindDayBounds(const ClassTimetable& record, int part, int day, int& first, int& end);
int CountLessonsInRange(const ClassTimetable& record, int day, int from, int to);
bool HasFixedInRun(const ClassTimetable& record, int day, int period, int count);
bool HasDayEdgeInRun(const ClassTimetable& record, int day, int period, int count);
int CountZeroHourLessons(const ClassTimetable& record);
inline bool RunsOverlap(int dayA, int periodA, int dayB, int periodB, int length) {
    return length > 0 && dayA == dayB && periodA < periodB + length && periodB < periodA + length;
}

// Cross-checks the class records with both views; sets Timetable().inconsistent and returns
// true when an inconsistency was found.
bool CheckTimetableConsistency();

} // namespace horalis
