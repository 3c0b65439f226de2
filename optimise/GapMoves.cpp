// Windows in a class's day (empty periods between lessons, or before a late first lesson) are
// filled with the last run of some day, or with the first run of a day when free first hours
// are allowed; a three-way move fills the gap through a detour when a direct exchange is refused.
#include "optimise/MoveSupport.h"

#include "optimise/Random.h"

namespace horalis {

namespace {

bool PeriodIsGap(const ClassTimetable& record, int day, int period) {
    const LessonSlot& slot = record.slots[day][period];
    return !IsOccupied(slot) && !(slot.flags & SlotBlocked);
}

bool StretchEmpty(const ClassTimetable& record, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (OccupiedAt(record, day, p)) return false;
    }
    return true;
}

// The last run (of one or two periods) of day j into the gap.
bool LastRunIntoGap(ClassTimetable& record, int day, int gapDay, int gap, bool repair) {
    const DayBounds bounds = BoundsOfDay(record, day);
    if (!bounds.HasLessons()) return false;
    const RunPosition last = LastRunOfDay(record, day);
    // A day's only run leaves its day only for the gap of that same day.
    if (last.length > 2 || (day != gapDay && last.period == bounds.first)) return false;
    const int s = last.period;
    // The lesson before the gap may go along when it is not the end of a longer run.
    const bool beforeAlone = gap > 0 && StartsOrStandsAlone(record, gapDay, gap - 1);
    if (last.length == 2) {
        if (day == gapDay && s < gap + 2) return false;
        if (gap + 1 < s && !OccupiedAt(record, gapDay, gap + 1) &&
            TryRun(record, last, gapDay, gap, repair)) {
            return true;
        }
        return beforeAlone && !RunsOverlap(day, s, gapDay, gap - 1, 2) &&
               TryExchange(record, day, s, gapDay, gap - 1, 2, repair);
    }
    if (day == gapDay && s < gap + 1) return false;
    if (TryRun(record, last, gapDay, gap, repair)) return true;
    if (!repair && ThreeWayMove(record, day, s, gapDay, gap, 1)) return true;
    // The single lesson before the last one goes along, into the gap and the lesson before it.
    return beforeAlone && s > 0 && OccupiedAt(record, day, s - 1) &&
           StartsOrStandsAlone(record, day, s - 1) &&
           !RunsOverlap(day, s - 1, gapDay, gap - 1, 2) &&
           TryExchange(record, day, s - 1, gapDay, gap - 1, 2, repair);
}

// With free first hours allowed: the first run of a day that starts at the shift start.
bool FirstRunIntoGap(ClassTimetable& record, int day, int gapDay, int gap, bool repair) {
    const DayBounds bounds = BoundsOfDay(record, day);
    if (!bounds.HasLessons() || bounds.first > ShiftStartPeriod(record)) return false;
    const RunPosition first = FirstRunOfDay(record, day);
    if (first.length == 1) return TryRun(record, first, gapDay, gap, repair);
    if (first.length != 2 || day == gapDay || gap >= kPeriods - 1) return false;
    if (!OccupiedAt(record, gapDay, gap + 1) && TryRun(record, first, gapDay, gap, repair)) {
        return true;
    }
    // A lesson after the gap goes to the day of the run; a block there would be cut.
    const bool blockAfter = gap + 2 < kPeriods && SubjectAt(record, gapDay, gap + 1) ==
                                                      SubjectAt(record, gapDay, gap + 2);
    return !blockAfter && TryRun(record, first, gapDay, gap, repair);
}

} // namespace

bool FillGaps(ClassTimetable& record) {
    // With free first hours allowed the first period of the shift is no gap.
    const int lower = ShiftStartPeriod(record) + (AllowsFreeFirstHours(record) ? 1 : 0);
    const int days = WeekDays();
    const int b = random(days);
    for (int k = 1; k < days; ++k) {
        const int day = (b + k) % days;
        const DayBounds bounds = BoundsOfDay(record, day);
        if (!bounds.HasLessons()) continue;
        for (int period = lower; period < bounds.first; ++period) {
            if (PeriodIsGap(record, day, period) && FillGap(record, day, period)) return true;
        }
        for (int period = bounds.first; period < bounds.end; ++period) {
            if (PeriodIsGap(record, day, period) && FillGap(record, day, period)) return true;
        }
    }
    return false;
}

bool FillGap(ClassTimetable& record, int gapDay, int gapPeriod) {
    if (gapDay < 0 || gapDay >= kMaxDays || gapPeriod < 0 || gapPeriod >= kPeriods) return false;
    const int days = WeekDays();
    for (bool repair : {false, true}) {
        for (int day = 0; day < days; ++day) {
            if (LastRunIntoGap(record, day, gapDay, gapPeriod, repair)) return true;
        }
    }
    if (!AllowsFreeFirstHours(record)) return false;
    for (bool repair : {false, true}) {
        for (int day = 0; day < days; ++day) {
            if (FirstRunIntoGap(record, day, gapDay, gapPeriod, repair)) return true;
        }
    }
    return false;
}

bool ThreeWayMove(ClassTimetable& record, int day, int period, int targetDay, int targetPeriod,
                  int length) {
    if (length < 1 || day < 0 || day >= kMaxDays || period < 0 || period + length > kPeriods ||
        targetDay < 0 || targetDay >= kMaxDays || targetPeriod < 0 ||
        targetPeriod + length > kPeriods) {
        return false;
    }
    const int days = WeekDays();
    for (int i = 0; i < days; ++i) {
        const DayBounds bounds = BoundsOfDay(record, i);
        for (int p = bounds.first; p < bounds.end;) {
            // A run left standing in the target below has taken it: the move is over.
            if (!StretchEmpty(record, targetDay, targetPeriod, length)) return false;
            const RunPosition run = RunAround(record, i, p);
            p = run.period + run.length;
            if (run.length != length || !OccupiedAt(record, i, run.period) ||
                RunsOverlap(i, run.period, day, period, length) ||
                RunsOverlap(i, run.period, targetDay, targetPeriod, length)) {
                continue;
            }
            if (TestExchange(record, i, run.period, targetDay, targetPeriod, length, true) !=
                    ExchangeOk ||
                !ExchangeRuns(record, i, run.period, targetDay, targetPeriod, length)) {
                continue;
            }
            if (TestExchange(record, day, period, i, run.period, length, true) == ExchangeOk &&
                ExchangeRuns(record, day, period, i, run.period, length)) {
                return true;
            }
            // Back to where it stood, when it can; otherwise it stays in the target.
            if (TestExchange(record, targetDay, targetPeriod, i, run.period, length, true) ==
                ExchangeOk) {
                ExchangeRuns(record, targetDay, targetPeriod, i, run.period, length);
            }
        }
    }
    return false;
}

} // namespace horalis
