// Long days of a class are shortened in favour of short ones: the last run of a long day goes to
// the end of a short day (directly, through a three-way move or by clearing a place first), an
// edge run goes where zero hours or free first hours allow it, or the last run moves onto a run
// of another day.
#include "optimise/MoveSupport.h"

#include <algorithm>

namespace horalis {

namespace {

// What BalanceLongDays knows about one day.
struct DayBalance {
    DayBounds bounds;
    RunPosition last; // the last run; length 0 for an empty day
    int lessons = 0;  // lessons of the day for balancing
    bool lastFixed = false;
    bool blockedBefore = false; // the slot one run-length before the last run is empty and blocked
};

struct WeekBalance {
    DayBalance days[kMaxDays];
    int dayCount = 0;
    int maximum = 0; // the largest count among days whose last run is not fixed
    int minimum = 0; // the smallest count among all days
    int shiftStart = 0;

    bool IsLong(int day) const {
        const DayBalance& d = days[day];
        return d.bounds.HasLessons() && (d.lessons >= maximum || d.blockedBefore);
    }
    // A long day whose last run (of at most 2 periods, without a fixed lesson) may leave it.
    bool CanGiveLastRun(int day) const {
        const DayBalance& d = days[day];
        return IsLong(day) && d.last.length <= 2 && !d.lastFixed;
    }
};

// The zero hours count only when the whole day lies before the shift start.
int LessonsForBalance(const ClassTimetable& record, int day, const DayBounds& bounds,
                      int shiftStart) {
    if (!bounds.HasLessons()) return 0;
    const int from = bounds.end <= shiftStart ? bounds.first : std::max(bounds.first, shiftStart);
    return CountLessonsInRange(record, day, from, bounds.end);
}

WeekBalance MeasureWeek(const ClassTimetable& record) {
    WeekBalance week;
    week.dayCount = WeekDays();
    week.shiftStart = ShiftStartPeriod(record);
    bool anyCounted = false;
    for (int day = 0; day < week.dayCount; ++day) {
        DayBalance& d = week.days[day];
        d.bounds = BoundsOfDay(record, day);
        d.lessons = LessonsForBalance(record, day, d.bounds, week.shiftStart);
        week.minimum = day == 0 ? d.lessons : std::min(week.minimum, d.lessons);
        if (!d.bounds.HasLessons()) continue;
        d.last = LastRunOfDay(record, day);
        d.lastFixed = HasFixedInRun(record, day, d.last.period, d.last.length);
        const int before = d.last.period - d.last.length;
        d.blockedBefore = before >= 0 && !OccupiedAt(record, day, before) &&
                          (record.slots[day][before].flags & SlotBlocked);
        if (!d.lastFixed) {
            week.maximum = anyCounted ? std::max(week.maximum, d.lessons) : d.lessons;
            anyCounted = true;
        }
    }
    return week;
}

bool IsCombinedAt(const ClassTimetable& record, int day, int period) {
    return (record.slots[day][period].flags & SlotCombined) != 0;
}

// Without repair, every period of day h after its end and before the run's own period.
bool TryLaterPositions(ClassTimetable& record, const RunPosition& run, int day, int end) {
    if (IsCombinedAt(record, run.day, run.period)) return false;
    for (int period = end + 1; period < run.period; ++period) {
        if (TryRun(record, run, day, period, false)) return true;
    }
    return false;
}

// Step 1 for one long day c and one shorter day h.
bool GiveLastRunTo(ClassTimetable& record, const WeekBalance& week, int c, int h, bool repair) {
    const DayBalance& from = week.days[c];
    const DayBalance& to = week.days[h];
    const RunPosition& run = from.last;
    if (!to.bounds.HasLessons()) return TryRun(record, run, h, week.shiftStart, repair);
    const int t = to.bounds.end;
    if (run.length == 1) {
        if (t + 1 <= kPeriods && TryRun(record, run, h, t, repair)) return true;
        if (!repair && ThreeWayMove(record, c, run.period, h, t, 1)) return true;
        return repair && TryLaterPositions(record, run, h, t);
    }
    if (from.lessons - 2 < week.maximum && to.lessons + 2 < week.maximum) {
        if (t + 2 > kPeriods) return false;
        if (TryRun(record, run, h, t, repair)) return true;
        if (!repair && t + 3 <= kPeriods && !OccupiedAt(record, h, t + 1) &&
            ThreeWayMove(record, c, run.period, h, t, 2)) {
            return true;
        }
    }
    if (repair && TryLaterPositions(record, run, h, t)) return true;
    // The pair against h's last single lesson and the empty period after it: c loses one lesson
    // and h gains one.
    const RunPosition& single = to.last;
    if (single.length != 1 || single.period + 2 > kPeriods) return false;
    if (from.lessons - 1 >= week.maximum || to.lessons + 1 >= week.maximum) return false;
    if (TryRun(record, run, h, single.period, repair)) return true;
    return repair && SubjectAt(record, c, run.period) != SubjectAt(record, h, single.period) &&
           ContentFitsAt(record, c, run.period, h, single.period, 2, true) &&
           ClearRunByRelocating(record, h, single.period, 2) &&
           TryRun(record, run, h, single.period, false);
}

bool ShortenByExchange(ClassTimetable& record, const WeekBalance& week) {
    for (bool repair : {false, true}) {
        for (int c = 0; c < week.dayCount; ++c) {
            if (!week.CanGiveLastRun(c)) continue;
            for (int h = 0; h < week.dayCount; ++h) {
                const int count = week.days[h].lessons;
                if (h == c || count >= week.maximum || count > week.days[c].lessons - 2) continue;
                if (GiveLastRunTo(record, week, c, h, repair)) return true;
            }
        }
    }
    return false;
}

bool ShortenByEdgeRuns(ClassTimetable& record, const WeekBalance& week) {
    if (!AllowsZeroHours(record) && !AllowsFreeFirstHours(record)) return false;
    for (bool repair : {false, true}) {
        for (int c = 0; c < week.dayCount; ++c) {
            if (!week.IsLong(c)) continue;
            for (int h = 0; h < week.dayCount; ++h) {
                if (h != c && week.days[h].lessons < week.maximum &&
                    MoveEdgeRunToShortDay(record, c, h, repair)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Puts the last run of the day at (day, target) after clearing that stretch.
bool LastRunOnto(ClassTimetable& record, const RunPosition& last, int target, int clearLength) {
    return ContentFitsAt(record, last.day, last.period, last.day, target, last.length, false) &&
           ClearRunByRelocating(record, last.day, target, clearLength) &&
           TryRun(record, last, last.day, target, false);
}

// Step 3: the last run moves onto an earlier run of its own day, whose lessons are relocated
// first (to the first free place of the class, usually the end of a shorter day).
bool ShortenWithinDay(ClassTimetable& record, const WeekBalance& week, int c) {
    const DayBalance& day = week.days[c];
    const RunPosition& last = day.last;
    for (int p = last.period - 1; p >= day.bounds.first;) {
        const RunPosition run = RunAround(record, c, p);
        p = run.period - 1;
        if (run.length > 2) continue;
        const int w = run.period;
        if (last.length == 2) {
            if (run.length == 2 && LastRunOnto(record, last, w, 2)) return true;
            if (w - 1 >= day.bounds.first && SingleLessonAt(record, c, w - 1) &&
                LastRunOnto(record, last, w - 1, 2)) {
                return true;
            }
            continue;
        }
        const bool fits =
            ContentFitsAt(record, c, last.period, c, w, 1, false) ||
            (run.length == 2 && ContentFitsAt(record, c, last.period, c, w + 1, 1, false));
        if (fits && ClearRunByRelocating(record, c, w, run.length) &&
            TryRun(record, last, c, w, false)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool BalanceLongDays(ClassTimetable& record) {
    const WeekBalance week = MeasureWeek(record);
    if (week.maximum - week.minimum <= 1) return false;
    if (ShortenByExchange(record, week) || ShortenByEdgeRuns(record, week)) return true;
    for (int c = 0; c < week.dayCount; ++c) {
        if (week.CanGiveLastRun(c) && ShortenWithinDay(record, week, c)) return true;
    }
    for (int c = 0; c < week.dayCount; ++c) {
        const RunPosition& last = week.days[c].last;
        if (week.CanGiveLastRun(c) && MoveRunToOtherDay(record, c, last.period, last.length)) {
            return true;
        }
    }
    return false;
}

bool MoveEdgeRunToShortDay(ClassTimetable& record, int longDay, int shortDay, bool repair) {
    if (longDay < 0 || longDay >= kMaxDays || shortDay < 0 || shortDay >= kMaxDays) return false;
    const int shiftStart = ShiftStartPeriod(record);
    const DayBounds target = BoundsOfDay(record, shortDay);
    if (AllowsFreeFirstHours(record)) {
        // The first lesson of the long day after the last lesson of the short day.
        const RunPosition first = FirstRunOfDay(record, longDay);
        const int to = target.HasLessons() ? target.end : shiftStart;
        if (first.length == 1 && to < kPeriods && TryRun(record, first, shortDay, to, repair)) {
            return true;
        }
    }
    if (AllowsZeroHours(record) && CountZeroHourLessons(record) == 0) {
        // The last lesson of the long day before the first of the short day: possibly the one
        // zero hour the class allows.
        const RunPosition last = LastRunOfDay(record, longDay);
        if (last.length != 1) return false;
        if (!target.HasLessons()) return TryRun(record, last, shortDay, shiftStart, repair);
        const int to = target.first - 1;
        return target.first >= shiftStart && to >= 0 && TryRun(record, last, shortDay, to, repair);
    }
    return false;
}

bool MoveRunToOtherDay(ClassTimetable& record, int day, int period, int length) {
    if (length < 1 || length > 2 || day < 0 || day >= kMaxDays || period < 0 ||
        period + length > kPeriods) {
        return false;
    }
    const EntityId subject = SubjectAt(record, day, period);
    const int days = WeekDays();
    for (int i = 0; i < days; ++i) {
        if (i == day) continue;
        const DayBounds bounds = BoundsOfDay(record, i);
        for (int p = bounds.first; p < bounds.end;) {
            const RunPosition run = RunAround(record, i, p);
            p = run.period + run.length;
            if (SubjectAt(record, i, run.period) == subject) continue;
            // A run as long as the source, or two single runs for a pair.
            const bool fits =
                run.length == length || (run.length == 1 && length == 2 && p < bounds.end &&
                                         RunAround(record, i, p).length == 1);
            if (fits && ContentFitsAt(record, day, period, i, run.period, length, true) &&
                ClearRunByRelocating(record, i, run.period, length) &&
                TryExchange(record, day, period, i, run.period, length, false)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace horalis
