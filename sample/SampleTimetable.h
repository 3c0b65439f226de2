#pragma once
// The sample week of a class: while the weekly hours of a class are entered, they are laid out
// on a private class timetable, balanced over the days, improved by a few rounds of simple
// exchanges and ordered by subject kind, so that the daily-load evaluation can tell whether
// the hours can be arranged under the daily rules. The sample never touches the timetable
// store, teachers, rooms or files; only part-0 subjects are written (see SampleRuns.h).
#include "regulation/RegulationRecord.h"
#include "data/Records.h"
#include "sample/SampleRuns.h"
#include "timetable/TimetableRecords.h"

namespace horalis {

constexpr int kSampleRounds = 10; // each improvement step runs at most this many rounds

// The sample stands for the grade's first class: a morning class without header flags.
inline EntityId SampleClassId(int grade) {
    return static_cast<EntityId>(grade * 100 + 1);
}

// The whole construction over the class-hours rows being edited. The record is zeroed first
// except for its class id (set it with SampleClassId). Each block is represented by its first
// row and that row's hours of the term (1 or 2); the three-argument form takes the current
// term of the school settings.
void BuildSampleWeek(ClassTimetable& sample, const ClassHoursRecord* rows, int count, int term);
void BuildSampleWeek(ClassTimetable& sample, const ClassHoursRecord* rows, int count);

// Appends a block of length periods of the subject to the best day: the first empty day at
// period 0, else the day ending earliest that has room and does not teach the subject yet.
// False when no day takes it (the block is dropped).
bool PlaceSampleBlock(ClassTimetable& sample, EntityId subject, int length);

// The improvement steps; each returns true when it changed the record.
// Moves one run from a day above the even share of lessons to a day with room under it.
bool BalanceSampleDays(ClassTimetable& sample);
// Tries the runs of the day, in order, on the other days with at most limit lessons afterwards:
// a whole run goes to the end of such a day, or a longer run trades places with a single lesson.
bool MoveRunsFromDay(ClassTimetable& sample, int day, int limit);
// Trades one easy run of a day with several of them for an equally long run of a subject that
// is not easy on a day without easy subjects.
bool SpreadSampleEasySubjects(ClassTimetable& sample);
// Keeps the first exchange of a run with whole runs of another day that raises the score.
bool ImproveSampleByExchanges(ClassTimetable& sample);
// Orders the runs of the day by CompareSubjectKinds; runs of equal key keep their order.
void SortSampleDay(ClassTimetable& sample, int day);

// Runs the step while it changes something, at most kSampleRounds times; returns the number of
// rounds that changed the record.
using SampleStep = bool (*)(ClassTimetable&);
int RepeatSampleStep(ClassTimetable& sample, SampleStep step);

// The verdict of the class dialog: the daily rules can be met unless the week holds more runs of
// difficult subjects than the school days times the evaluation's difficult limit.
bool SampleRulesCanBeMet(const RegulationRecord& result);

} // namespace horalis
