// Questions about runs of periods: occupancy of teachers and rooms, and the runs, bounds and
// counts of a class's day. None of them allocates or changes anything.
#include "timetable/TimetableModel.h"

#include "data/AfternoonStart.h"

#include <algorithm>

namespace horalis {

namespace {

bool ValidDay(int day) {
    return day >= 0 && day < kMaxDays;
}
bool ValidPart(int part) {
    return part >= 0 && part < kLessonParts;
}

// A null view means the id has no record, so it is free. Cells are indexed without bounds checks,
// so callers must pass a run inside the day. CellUnavailable counts only when respectUnavailable
// is set.
bool IsViewBusy(const OccupancyTimetable* view, int day, int period, int count,
                bool respectUnavailable) {
    if (view == nullptr) return false;
    for (int p = period; p < period + count; ++p) {
        const OccupancyCell& cell = view->cells[day][p];
        if (cell.occupant != 0) return true;
        if (respectUnavailable && (cell.flags & CellUnavailable)) return true;
    }
    return false;
}

bool RunHasSlotFlag(const ClassTimetable& record, int day, int period, int count, uint8_t flag) {
    if (!ValidDay(day)) return false;
    // The run is clamped to the day, so only its inside periods are tested. For example, period -1
    // with count 3 tests periods 0 and 1.
    const int from = std::max(period, 0);
    const int to = std::min(period + count, kPeriods);
    for (int p = from; p < to; ++p) {
        if (record.slots[day][p].flags & flag) return true;
    }
    return false;
}

} // namespace

// A run outside the day is busy even for an id without a record: no lesson can go there.
bool IsTeacherBusy(EntityId teacher, int day, int period, int count, bool respectUnavailable) {
    // The bounds check must come first because IsViewBusy indexes cells unchecked.
    if (!ValidDay(day) || period < 0 || period + count > kPeriods) return true;
    return IsViewBusy(FindTeacherTimetable(teacher), day, period, count, respectUnavailable);
}

bool IsRoomBusy(EntityId room, int day, int period, int count, bool respectUnavailable) {
    if (!ValidDay(day) || period < 0 || period + count > kPeriods) return true;
    return IsViewBusy(FindRoomTimetable(room), day, period, count, respectUnavailable);
}

int ShiftStartPeriod(const ClassTimetable& record) {
    // Records without TimetableAfternoon start at period 1; afternoon records start at
    // AfternoonStartPeriod.
    if (!(record.flags & TimetableAfternoon)) return 1;
    return AfternoonStartPeriod();
}

int FindRun(const ClassTimetable& record, int part, int day, int& period, int& length) {
    length = 0;
    if (!ValidDay(day) || !ValidPart(part) || period < 0 || period >= kPeriods) return 0;
    const LessonSlot* slots = record.slots[day];
    const EntityId subject = slots[period].subject[part];
    while (period > 0 && slots[period - 1].subject[part] == subject) --period;
    length = 1;
    while (period + length < kPeriods && slots[period + length].subject[part] == subject) ++length;
    return length;
}

void FindDayBounds(const ClassTimetable& record, int part, int day, int& first, int& end) {
    first = 0;
    end = 0;
    if (!ValidDay(day) || !ValidPart(part)) return;
    bool found = false;
    for (int period = 0; period < kPeriods; ++period) {
        // first is the first period with a subject in the part, and end is one past the last. Gaps
        // inside count as inside the bounds. An empty day leaves end at 0.
        if (record.slots[day][period].subject[part] == 0) continue;
        if (!found) first = period;
        found = true;
        end = period + 1;
    }
}

int CountLessonsInRange(const ClassTimetable& record, int day, int from, int to) {
    if (!ValidDay(day)) return 0;
    int count = 0;
    // The range is half-open [from, to) and clamped to the day.
    for (int period = std::max(from, 0); period < std::min(to, kPeriods); ++period) {
        if (IsOccupied(record.slots[day][period])) ++count;
    }
    return count;
}

bool HasFixedInRun(const ClassTimetable& record, int day, int period, int count) {
    return RunHasSlotFlag(record, day, period, count, SlotFixed);
}

bool HasDayEdgeInRun(const ClassTimetable& record, int day, int period, int count) {
    return RunHasSlotFlag(record, day, period, count, SlotDayEdge);
}

int CountZeroHourLessons(const ClassTimetable& record) {
    const int shiftStart = ShiftStartPeriod(record);
    const int days = WeekDays();
    int count = 0;
    for (int day = 0; day < days; ++day) {
        int first = 0;
        int end = 0;
        FindDayBounds(record, 0, day, first, end);
        // Empty days and days whose first part-0 lesson is at or after the shift start are
        // skipped. Otherwise every occupied, unblocked slot from that first lesson up to the shift
        // start counts. For example, shiftStart 1 and first 0 count period 0 only.
        if (end == 0 || first >= shiftStart) continue;
        for (int period = first; period < shiftStart; ++period) {
            const LessonSlot& slot = record.slots[day][period];
            if (IsOccupied(slot) && !(slot.flags & SlotBlocked)) ++count;
        }
    }
    return count;
}

} // namespace horalis
