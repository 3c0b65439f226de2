// Making room in a class's day: a run is moved to the first empty place of the class that the
// exchange test allows, and a stretch is cleared by moving every run in it that way.
#include "optimise/MoveSupport.h"

namespace horalis {

namespace {

bool StretchInDay(int day, int period, int length) {
    return day >= 0 && day < kMaxDays && length >= 1 && period >= 0 && period + length <= kPeriods;
}

bool StretchEmpty(const ClassTimetable& record, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (OccupiedAt(record, day, p)) return false;
    }
    return true;
}

bool StretchHoldsCombined(const ClassTimetable& record, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (record.slots[day][p].flags & SlotCombined) return true;
    }
    return false;
}

// The empty place (day, period) takes the run when the exchange test allows it.
bool RelocatedTo(ClassTimetable& record, int day, int period, int length, int toPeriod) {
    const int days = WeekDays();
    for (int toDay = 0; toDay < days; ++toDay) {
        if (RunsOverlap(day, period, toDay, toPeriod, length)) continue;
        if (!StretchEmpty(record, toDay, toPeriod, length)) continue;
        if (TryExchange(record, day, period, toDay, toPeriod, length, false)) return true;
    }
    return false;
}

} // namespace

bool RelocateRun(ClassTimetable& record, int day, int period, int length) {
    if (!StretchInDay(day, period, length)) return false;
    if (StretchEmpty(record, day, period, length)) return true;
    if (StretchHoldsCombined(record, day, period, length)) return false;
    const int start = ShiftStartPeriod(record);
    // The regular periods first, the zero hours only as the last resort.
    for (int to = start; to + length <= kPeriods; ++to) {
        if (RelocatedTo(record, day, period, length, to)) return true;
    }
    for (int to = start - 1; to >= 0; --to) {
        if (RelocatedTo(record, day, period, length, to)) return true;
    }
    return false;
}

bool ClearRunByRelocating(ClassTimetable& record, int day, int period, int length) {
    if (!StretchInDay(day, period, length)) return false;
    if (StretchEmpty(record, day, period, length)) return true;
    if (StretchHoldsCombined(record, day, period, length)) return false;
    const int end = period + length;
    for (int p = period; p < end;) {
        if (!OccupiedAt(record, day, p)) {
            ++p;
            continue;
        }
        // A run reaching out of the stretch would leave part of itself behind.
        const RunPosition run = RunAround(record, day, p);
        if (run.period < period || run.period + run.length > end) return false;
        if (!RelocateRun(record, day, run.period, run.length)) return false;
        p = run.period + run.length;
    }
    return true;
}

} // namespace horalis
