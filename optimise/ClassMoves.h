#pragma once
// The small local moves of the class optimisation. Each move returns whether it changed the
// timetable of the class; every change of a lesson's position is an exchange of two equally long
// runs of the class that passed the exchange test (or, for the shift inside a day, the
// within-day swap test), so a move never cuts a lesson, never moves a fixed one and never puts a
// teacher or room in two places. The auxiliary moves that make room before a final try
// (ClearRunByRelocating, ThreeWayMove, the repairs of TryExchange) keep their relocations even
// when the final try fails; those relocations are valid exchanges themselves.
//
// Every record passed here must be the store's own. Nothing here allocates.
#include "timetable/TimetableRecords.h"

namespace horalis {

// A run of one class: day, first period and length.
struct RunPosition {
    int day = 0;
    int period = 0;
    int length = 0;
};

// The moves of the improvement step, in the order the step tries them.
bool MoveZeroHourLessons(ClassTimetable& record);
bool FillGaps(ClassTimetable& record);
bool BalanceLongDays(ClassTimetable& record);
bool MoveDayEdgeLessons(ClassTimetable& record);
bool RandomExchange(ClassTimetable& record);
bool ShiftBlockInDay(ClassTimetable& record);
// The daily-load moves; each does nothing while Regulation No 10 is not respected.
bool RelieveOverfullDay(ClassTimetable& record);
bool SpreadEasySubjects(ClassTimetable& record);
bool ImproveRegulationScore(ClassTimetable& record);
bool SpreadDifficultSubjects(ClassTimetable& record);
// Gives a random run another specialised room; changes rooms only.
bool RefreshRooms(ClassTimetable& record);

// Fills the empty period (gapDay, gapPeriod) with the last run of a day (or, with free first
// hours allowed, the first run of a day).
bool FillGap(ClassTimetable& record, int gapDay, int gapPeriod);
// Moves the run of length at (day, period) into the empty target by first moving some other run
// of the class into the target and then the source into that run's old place.
bool ThreeWayMove(ClassTimetable& record, int day, int period, int targetDay, int targetPeriod,
                  int length);
// Moves the run (of at most 2 periods) at (day, period) to a later place: empty periods later in
// the same day, the end or the start of another day.
bool MoveRunLater(ClassTimetable& record, int day, int period);
// Moves the single lesson at (day, period) onto a later run of its day (of at most 2 periods),
// relocating that run first.
bool MoveSingleOntoLaterRun(ClassTimetable& record, int day, int period);
// The edge runs that zero hours or free first hours allow to move from a long to a short day.
bool MoveEdgeRunToShortDay(ClassTimetable& record, int longDay, int shortDay, bool repair);
// Moves the run of length (at most 2) at (day, period) onto a run of another day, relocating
// that run first.
bool MoveRunToOtherDay(ClassTimetable& record, int day, int period, int length);
// Moves the run at (day, period) of length to the first empty place of the class (shift start
// upwards, then the zero hours downwards) that the exchange test allows. True at once for an
// empty run; false for a combined group's lesson.
bool RelocateRun(ClassTimetable& record, int day, int period, int length);
// Empties the stretch by relocating every run in it; a run reaching out of the stretch, or a
// combined group's lesson, cannot be cleared.
bool ClearRunByRelocating(ClassTimetable& record, int day, int period, int length);

// A random run of at most maxLength periods without fixed slots (five tries).
bool PickRandomRun(const ClassTimetable& record, int maxLength, RunPosition& run);
// A random run of the source's length to exchange the source with (five tries).
bool PickRandomTarget(const ClassTimetable& record, const RunPosition& source, RunPosition& target);
// Swaps two runs of one day that the within-day test allowed, keeping each lesson's rooms, unless
// the daily-load score goes down or, in teacher mode, the teacher statistics refuse.
bool AcceptExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                    int length);
// Exchanges the run with the first stretch of whole runs of the same length whose exchange
// raises the daily-load score above scoreBefore (and, in teacher mode, passes the teacher
// statistics).
bool TryBetterExchange(ClassTimetable& record, int day, int period, int length, int scoreBefore);

} // namespace horalis
