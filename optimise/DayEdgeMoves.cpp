// Lessons that want the first or last hour of their day (a group lesson taught by the teacher of
// the first group alone) are exchanged with the first or last run of a day; blocks are shifted
// inside their day to vary the order of the lessons.
#include "optimise/MoveSupport.h"

#include "optimise/Random.h"
#include "timetable/LessonMoves.h"
#include "timetable/LessonPlacement.h"

namespace horalis {

namespace {

// The edge runs of day l that the day-edge run may change places with, in order: the last run,
// the last two single lessons, the first run, the first two single lessons.
bool ExchangeWithEdgeOf(ClassTimetable& record, const RunPosition& run, int l, bool repair) {
    const DayBounds bounds = BoundsOfDay(record, l);
    if (!bounds.HasLessons()) return false;
    const int length = run.length;
    auto free = [&](int period, int count) { return !HasDayEdgeInRun(record, l, period, count); };
    auto twoSingles = [&](int period) {
        return length == 2 && period >= bounds.first && period + 1 < bounds.end &&
               SingleLessonAt(record, l, period) && SingleLessonAt(record, l, period + 1) &&
               free(period, 2);
    };
    // On the run's own day only what lies after it counts as its end.
    const int after = l == run.day ? run.period + run.length : 0;
    const RunPosition last = LastRunOfDay(record, l);
    if (last.length == length && last.period >= after && free(last.period, length) &&
        TryRun(record, run, l, last.period, repair)) {
        return true;
    }
    if (twoSingles(bounds.end - 2) && bounds.end - 2 >= after &&
        TryRun(record, run, l, bounds.end - 2, repair)) {
        return true;
    }
    const RunPosition first = FirstRunOfDay(record, l);
    if (first.length == length && free(first.period, length) &&
        TryRun(record, run, l, first.period, repair)) {
        return true;
    }
    return twoSingles(bounds.first) && TryRun(record, run, l, bounds.first, repair);
}

// The first non-fixed day-edge lesson strictly inside the day, as its run; length 0 when none
// stands away from both edges of the day.
RunPosition InnerDayEdgeRun(const ClassTimetable& record, int day) {
    const DayBounds bounds = BoundsOfDay(record, day);
    for (int period = bounds.first + 1; period < bounds.end - 1; ++period) {
        const LessonSlot& slot = record.slots[day][period];
        if (!IsOccupied(slot) || !(slot.flags & SlotDayEdge) || (slot.flags & SlotFixed)) continue;
        const RunPosition run = RunAround(record, day, period);
        if (run.period == bounds.first || run.period + run.length == bounds.end) break;
        return run;
    }
    return RunPosition{day, 0, 0};
}

bool RunHoldsBlocked(const ClassTimetable& record, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (record.slots[day][p].flags & SlotBlocked) return true;
    }
    return false;
}

// The short run at shortPeriod changes places with the end of the block that it passes. A slot
// the user closed stays where it is.
bool ShiftShortRun(ClassTimetable& record, int day, int blockPart, int shortPeriod, int length) {
    return !RunHoldsBlocked(record, day, shortPeriod, length) &&
           CanSwapWithinDay(record, day, blockPart, shortPeriod, length) &&
           AcceptExchange(record, day, blockPart, day, shortPeriod, length);
}

} // namespace

bool MoveDayEdgeLessons(ClassTimetable& record) {
    const int days = WeekDays();
    for (bool repair : {false, true}) {
        for (int j = 0; j < days; ++j) {
            const RunPosition run = InnerDayEdgeRun(record, j);
            if (run.length == 0) continue;
            if (ExchangeWithEdgeOf(record, run, j, repair)) return true;
            for (int l = 0; l < days; ++l) {
                if (l != j && ExchangeWithEdgeOf(record, run, l, repair)) return true;
            }
        }
    }
    return false;
}

bool ShiftBlockInDay(ClassTimetable& record) {
    const int days = WeekDays();
    const int b = random(days);
    RunPosition block;
    DayBounds bounds;
    for (int k = 1; k < days && block.length == 0; ++k) {
        const int day = (b + k) % days;
        bounds = BoundsOfDay(record, day);
        for (int p = bounds.first; p < bounds.end;) {
            const RunPosition run = RunAround(record, day, p);
            p = run.period + run.length;
            if (run.length >= 2 && OccupiedAt(record, day, run.period) &&
                !HasFixedInRun(record, day, run.period, run.length)) {
                block = run;
                break;
            }
        }
    }
    if (block.length == 0) return false;
    const int day = block.day;
    const int p = block.period;
    const int length = block.length;
    // A shorter run right after the block moves in front of it.
    if (p + length < bounds.end) {
        const RunPosition after = RunAround(record, day, p + length);
        if (after.length < length && ShiftShortRun(record, day, p, after.period, after.length)) {
            return true;
        }
    }
    // A shorter run right before the block moves behind it.
    if (p - 1 >= bounds.first) {
        const RunPosition before = RunAround(record, day, p - 1);
        if (before.length < length &&
            ShiftShortRun(record, day, p + length - before.length, before.period, before.length)) {
            return true;
        }
    }
    return false;
}

bool AcceptExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                    int length) {
    if (!IsValidRun(dayA, periodA, length) || !IsValidRun(dayB, periodB, length) ||
        RunsOverlap(dayA, periodA, dayB, periodB, length)) {
        return false;
    }
    if (!ExchangeQualityAccepts(record, dayA, periodA, dayB, periodB, length, ScoreRule::NotWorse,
                                0, InTeacherMode())) {
        return false;
    }
    // The images then hold each lesson's own rooms, which SwapRuns gives it at its new place.
    CopyRunsCrossed(record, dayA, periodA, dayB, periodB, length);
    SwapRuns(record, dayA, periodA, dayB, periodB, length);
    return true;
}

} // namespace horalis
