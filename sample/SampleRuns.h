#pragma once
// The primitives of the sample week of a class: runs of part-0 subjects written, closed up,
// tested and exchanged on a private class timetable. Only the part-0 subject of a slot is ever
// written; every other slot field stays 0. Days and periods outside the grid are ignored.
#include "timetable/TimetableRecords.h"

namespace horalis {

// The part-0 subject of a slot, 0 outside the grid.
EntityId SampleSubjectAt(const ClassTimetable& sample, int day, int period);
// Last occupied period + 1 of the day, 0 for an empty day.
int SampleDayEnd(const ClassTimetable& sample, int day);
// Occupied periods of the day.
int SampleDayLessons(const ClassTimetable& sample, int day);
// Length of the stretch of equal part-0 subjects from period onwards (not looking back).
int SampleRunLength(const ClassTimetable& sample, int day, int period);

// Writes length slots of the subject from period, stopping at period 15.
void PutSampleRun(ClassTimetable& sample, int day, int period, EntityId subject, int length);

// Removes count periods at period: the later subjects of the day move up and period 15 is
// cleared, once per removed period.
void CloseSampleGap(ClassTimetable& sample, int day, int period, int count);

// True when the length periods from period are whole runs: the run at period starts there and
// the runs from it add up to exactly length before dayEnd or an empty slot.
bool IsWholeRuns(const ClassTimetable& sample, int day, int dayEnd, int period, int length);

// True when the two runs of length periods may change places: both lie within the day, they do
// not overlap, neither is continued by its own subject just before or just after it, and, on
// different days, no subject of one run is taught on the other run's day outside that run.
bool CanExchangeSampleRuns(const ClassTimetable& sample, int dayA, int periodA, int dayB,
                           int periodB, int length);
// Swaps the part-0 subjects of the two runs slot by slot (no tests).
void ExchangeSampleRuns(ClassTimetable& sample, int dayA, int periodA, int dayB, int periodB,
                        int length);

// Order of subjects within a sample day: difficult first, other subjects next, easy last, and
// a subject without a record after all of them. Negative, 0 or positive.
int CompareSubjectKinds(EntityId a, EntityId b);

} // namespace horalis
