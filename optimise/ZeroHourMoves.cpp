// Lessons before the start of the shift are pulled into the regular periods: later in their own
// day, to the end or the start of another day, or onto a later run of their day.
#include "optimise/MoveSupport.h"

namespace horalis {

namespace {

// Step (1) of MoveRunLater: the empty periods later in the run's own day.
bool MoveLaterInDay(ClassTimetable& record, const RunPosition& run, bool repair) {
    // Tries each start from just after the run up to the last start where the run still fits,
    // keeping the first empty stretch that TryRun accepts. A run of length 2 at period 0 tries
    // period 2 first.
    for (int to = run.period + run.length; to + run.length <= kPeriods; ++to) {
        bool empty = true;
        for (int i = 0; i < run.length; ++i) empty = empty && !OccupiedAt(record, run.day, to + i);
        if (empty && TryRun(record, run, run.day, to, repair)) return true;
    }
    return false;
}

// Step (2): after the last lesson or before the first lesson of another day.
bool MoveToOtherDays(ClassTimetable& record, const RunPosition& run, bool repair) {
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        if (day == run.day) continue;
        const DayBounds bounds = BoundsOfDay(record, day);
        // Days without lessons are skipped, as are days where the run would not fit after the last
        // lesson; such a day is not tried before its first lesson either.
        if (!bounds.HasLessons() || bounds.end + run.length > kPeriods) continue;
        if (TryRun(record, run, day, bounds.end, repair)) return true;
        // The three-way move is tried only for a single lesson and only in the pass without
        // repair.
        if (!repair && run.length == 1 &&
            ThreeWayMove(record, run.day, run.period, day, bounds.end, 1)) {
            return true;
        }
        const int before = bounds.first - run.length;
        // Before the first lesson is taken only when that start is later than the run's current
        // period, so the lesson still moves later.
        if (before >= 0 && run.period < before && TryRun(record, run, day, before, repair)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool MoveZeroHourLessons(ClassTimetable& record) {
    const int zeroHours = CountZeroHourLessons(record);
    // Nothing is done without zero-hour lessons, or when the class is allowed them and has at most
    // one.
    if (zeroHours == 0 || (AllowsZeroHours(record) && zeroHours <= 1)) return false;
    const int start = ShiftStartPeriod(record);
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        const DayBounds bounds = BoundsOfDay(record, day);
        if (!bounds.HasLessons() || bounds.first >= start) continue;
        // A fixed first lesson skips the whole day.
        if (record.slots[day][bounds.first].flags & SlotFixed) continue;
        for (int period = bounds.first; period < start; ++period) {
            const LessonSlot& slot = record.slots[day][period];
            if (!IsOccupied(slot) || (slot.flags & SlotFixed)) continue;
            // Returns after the first lesson that moved, so one call makes at most one change.
            if (MoveRunLater(record, day, period) || MoveSingleOntoLaterRun(record, day, period)) {
                return true;
            }
        }
    }
    return false;
}

bool MoveRunLater(ClassTimetable& record, int day, int period) {
    if (day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods) return false;
    const RunPosition run = RunAround(record, day, period);
    // Runs of more than two periods are not moved.
    if (!OccupiedAt(record, day, run.period) || run.length > 2) return false;
    if (MoveLaterInDay(record, run, false)) return true;
    // Attempts run from least to most invasive: later in the day without repair, other days
    // without and then with repair, then later in the day with repair.
    if (MoveToOtherDays(record, run, false) || MoveToOtherDays(record, run, true)) return true;
    return MoveLaterInDay(record, run, true);
}

bool MoveSingleOntoLaterRun(ClassTimetable& record, int day, int period) {
    if (day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods) return false;
    const RunPosition source = RunAround(record, day, period);
    if (!OccupiedAt(record, day, period) || source.length != 1) return false;
    const DayBounds bounds = BoundsOfDay(record, day);
    for (int q = period + 1; q < bounds.end;) {
        const RunPosition target = RunAround(record, day, q);
        // q jumps past each run, so each run after the lesson is tried once as a target.
        q = target.period + target.length;
        if (!OccupiedAt(record, day, target.period) || target.length > 2) continue;
        // The lesson must fit the target's start and the target run must be cleared by relocating
        // it before the lesson is placed there; the first target passing all three wins.
        if (ContentFitsAt(record, day, period, day, target.period, 1, false) &&
            ClearRunByRelocating(record, day, target.period, target.length) &&
            TryRun(record, source, day, target.period, false)) {
            return true;
        }
    }
    return false;
}

} // namespace horalis
