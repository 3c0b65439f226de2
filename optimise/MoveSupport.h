#pragma once
// Small questions about a class's days that the optimisation moves share: day bounds, first and
// last runs, the settings they read and the quality measurements of a trial exchange. None of
// them allocates.
#include "optimise/ClassMoves.h"

#include "regulation/RunExchange.h"
#include "data/ArrangementSettings.h"
#include "timetable/TimetableModel.h"

namespace horalis {

// First occupied period and last occupied period + 1; both 0 for an empty day.
struct DayBounds {
    int first = 0;
    int end = 0;
    bool HasLessons() const { return end > 0; }
};

inline DayBounds BoundsOfDay(const ClassTimetable& record, int day) {
    DayBounds bounds;
    FindDayBounds(record, 0, day, bounds.first, bounds.end);
    return bounds;
}

inline EntityId SubjectAt(const ClassTimetable& record, int day, int period) {
    return period >= 0 && period < kPeriods ? record.slots[day][period].subject[0] : 0;
}

inline bool OccupiedAt(const ClassTimetable& record, int day, int period) {
    return SubjectAt(record, day, period) != 0;
}

// The run around (day, period): its start and length (an empty stretch is a run too).
inline RunPosition RunAround(const ClassTimetable& record, int day, int period) {
    RunPosition run{day, period, 0};
    FindRun(record, 0, day, run.period, run.length);
    return run;
}

// The run ending at the day's last lesson and the one starting at its first; length 0 for an
// empty day.
inline RunPosition LastRunOfDay(const ClassTimetable& record, int day) {
    const DayBounds bounds = BoundsOfDay(record, day);
    if (!bounds.HasLessons()) return RunPosition{day, 0, 0};
    return RunAround(record, day, bounds.end - 1);
}
inline RunPosition FirstRunOfDay(const ClassTimetable& record, int day) {
    const DayBounds bounds = BoundsOfDay(record, day);
    if (!bounds.HasLessons()) return RunPosition{day, 0, 0};
    return RunAround(record, day, bounds.first);
}

// An occupied period whose run is one period long.
inline bool SingleLessonAt(const ClassTimetable& record, int day, int period) {
    return OccupiedAt(record, day, period) && RunAround(record, day, period).length == 1;
}

// The lesson at period is not the continuation of a longer run before it.
inline bool StartsOrStandsAlone(const ClassTimetable& record, int day, int period) {
    return period == 0 || SubjectAt(record, day, period) != SubjectAt(record, day, period - 1);
}

inline bool AllowsZeroHours(const ClassTimetable& record) {
    return (record.flags & TimetableZeroHours) != 0;
}
inline bool AllowsFreeFirstHours(const ClassTimetable& record) {
    return (record.flags & TimetableFreeFirstHours) != 0;
}

inline bool RegulationRespected() {
    return Settings().RespectRegulation10 != 0;
}
// The optimisation runs in teacher mode (the teacher window opened last).
bool InTeacherMode();

// The random pair of the random exchanges: PickRandomRun (at most 2 periods) and
// PickRandomTarget, refused when either run holds a day-edge lesson.
bool PickRandomPair(const ClassTimetable& record, RunPosition& source, RunPosition& target);

// "Try the run to a position": the exchange of the source run with the run of equal length at
// the target, with or without repair.
inline bool TryRun(ClassTimetable& record, const RunPosition& run, int day, int period,
                   bool repair) {
    return TryExchange(record, run.day, run.period, day, period, run.length, repair);
}

// Would the content of (fromDay, fromPeriod) be accepted at the run (placement check with the
// settings' respect switches)? Only the copy's rooms are filled in.
bool ContentFitsAt(const ClassTimetable& record, int fromDay, int fromPeriod, int day, int period,
                   int count, bool refuseSubjectTwice);

// The daily-load score of the class with the two runs' contents exchanged in place and put back
// (the views are not touched).
int ScoreAfterExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                       int length);
// The current daily-load score of the class.
int CurrentScore(const ClassTimetable& record);

// The quality test of an exchange: with NotWorse the daily-load score must not go down (when
// Regulation No 10 is respected), with Better it must rise above scoreBefore; with
// checkTeachers, CompareTeacherStatistics must accept the teachers of both runs before and after.
enum class ScoreRule { NotWorse, Better };
bool ExchangeQualityAccepts(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                            int length, ScoreRule rule, int scoreBefore, bool checkTeachers);

} // namespace horalis
