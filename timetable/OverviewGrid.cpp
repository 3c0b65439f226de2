/*
 * Builds the overview grid of the school week and moves single lessons on it. OverviewPeriods and
 * MakeOverviewLines turn a shift into a list of (day, period) lines, which the editors keep.
 * ComputeIndicator and PlaceOverviewLesson both take that list: the first marks the lines a picked
 * lesson may not move to, and the second walks outward along it to find a free line for a lesson
 * standing at the target. Placing writes to the store's class timetables directly. Every failure
 * after it has begun changing them puts the removed lessons back before returning.
 */
#include "timetable/OverviewGrid.h"

#include "data/AfternoonStart.h"
#include "data/SchoolData.h"
#include "timetable/LessonMoves.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <algorithm>

namespace horalis {

namespace {

// Shift 0 in the class record is the morning and any other value counts as afternoon; Both, the
// default branch, takes every class.
bool InShift(const ClassRecord& record, OverviewShift shift) {
    switch (shift) {
    case OverviewShift::Morning:
        return record.shift == 0;
    case OverviewShift::Afternoon:
        return record.shift != 0;
    default:
        return true;
    }
}

// A class without a timetable record is skipped.
void UpdateStatistics(EntityId classId) {
    if (ClassTimetable* record = FindClassTimetable(classId)) UpdateDayStatistics(*record);
}

// Puts the content into the class run after choosing free rooms for it there; false (nothing
// put) when the rooms cannot be had.
bool PutWithRooms(EntityId classId, LessonSlot content, OverviewLine at) {
    ClassTimetable* record = FindClassTimetable(classId);
    // Nothing is written unless CanPlaceLesson accepts a one-period run there.
    if (record == nullptr ||
        !CanPlaceLesson(classId, content, at.day, at.period, 1, false, false, false, false))
        return false;
    // The target's blocked mark is carried into the content, so writing the lesson there keeps it.
    const uint8_t blocked = record->slots[at.day][at.period].flags & SlotBlocked;
    content.flags = static_cast<uint8_t>(content.flags | blocked);
    PutLesson(*record, at.day, at.period, 1, content);
    return true;
}

} // namespace

std::vector<EntityId> OverviewClasses(OverviewShift shift) {
    std::vector<EntityId> classes;
    for (const ClassRecord& record : Data().classes) {
        if (InShift(record, shift)) classes.push_back(EntityId{record.id});
    }
    return classes;
}

bool HasShiftClass(OverviewShift shift) {
    for (const ClassRecord& record : Data().classes) {
        if (InShift(record, shift)) return true;
    }
    return false;
}

ShiftPeriods OverviewPeriods(OverviewShift shift) {
    ShiftPeriods range;
    // Both keeps the default range of every period.
    if (shift == OverviewShift::Both) return range;
    const int days = WeekDays();
    // Morning starts as [0, start) and afternoon as [start - 1, kPeriods). With an afternoon start
    // of 7 these are [0, 7) and [6, 16).
    const int start = AfternoonStartPeriod();
    if (shift == OverviewShift::Morning) {
        range.first = 0;
        range.end = start;
    } else {
        range.first = start - 1;
        range.end = kPeriods;
    }
    for (const ClassRecord& data : Data().classes) {
        if (!InShift(data, shift)) continue;
        const ClassTimetable* record = FindClassTimetable(data.id);
        if (record == nullptr) continue;
        for (int day = 0; day < days; ++day) {
            int first = 0;
            int end = 0;
            // Morning only widens the end and afternoon only lowers the first, so the range never
            // shrinks below the shift's default. Example: morning start 7 and a class whose day
            // ends at 9 give [0, 9).
            FindDayBounds(*record, 0, day, first, end);
            if (shift == OverviewShift::Morning)
                range.end = std::max(range.end, end);
            else
                range.first = std::min(range.first, first); // an empty day gives period 0
        }
    }
    return range;
}

// Linear search that returns the first match.
int OverviewLines::IndexOf(int day, int period) const {
    for (int i = 0; i < count; ++i) {
        if (lines[i].day == day && lines[i].period == period) return i;
    }
    return -1;
}

OverviewLines MakeOverviewLines(const ShiftPeriods& range, int days) {
    OverviewLines result;
    // Clamping keeps 0 <= first <= end <= kPeriods, and days is clamped to kMaxDays, so count
    // never exceeds the fixed array; a reversed range yields no lines.
    const int first = std::clamp(range.first, 0, kPeriods);
    const int end = std::clamp(range.end, first, kPeriods);
    // Lines run day by day, each day's periods in order: range [6, 16) over five days gives 50
    // lines, with index 0 = (0, 6) and index 10 = (1, 6).
    for (int day = 0; day < std::clamp(days, 0, kMaxDays); ++day) {
        for (int period = first; period < end; ++period)
            result.lines[result.count++] = OverviewLine{day, period};
    }
    return result;
}

void ComputeIndicator(EntityId classId, int day, int period, const OverviewLines& lines,
                      bool* refused) {
    // Each line is a separate CanMoveLesson query, so the cost grows with lines.count.
    for (int i = 0; i < lines.count; ++i) {
        const OverviewLine& line = lines.lines[i];
        refused[i] =
            !(line.day == day && line.period == period) &&
            !CanMoveLesson(classId, day, period, line.day, line.period, 1, false, false, false);
    }
}

PlaceResult PlaceOverviewLesson(EntityId classId, OverviewLine source, OverviewLine target,
                                const OverviewLines& lines) {
    PlaceResult result;
    // Picking the source itself changes nothing and leaves the outcome Unchanged.
    if (source.day == target.day && source.period == target.period) return result;
    ClassTimetable* record = FindClassTimetable(classId);
    // One move test covers the picked lesson; the displaced lesson's new line is tested separately
    // below.
    if (record == nullptr || !CanMoveLesson(classId, source.day, source.period, target.day,
                                            target.period, 1, false, false, false)) {
        result.outcome = PlaceOutcome::Refused;
        return result;
    }
    // Copied before removal so it can be put back on any failure.
    const LessonSlot picked = record->slots[source.day][source.period];
    const int combined = CombinedNumberOf(picked);
    // For a combined lesson, every class whose source cell carries the same number is recorded
    // with its source and target cells before MoveCombinedLesson moves them together; no
    // displaced-lesson search is done.
    if (combined != 0) {
        for (const ClassTimetable& member : Timetable().classes) {
            if (CombinedNumberOf(member.slots[source.day][source.period]) != combined) continue;
            result.changed.push_back({member.classId, source.day, source.period});
            result.changed.push_back({member.classId, target.day, target.period});
        }
        MoveCombinedLesson(combined, source.day, source.period, target.day, target.period, 1);
        // changed holds source/target pairs, so every second entry names each member class once.
        for (size_t i = 0; i < result.changed.size(); i += 2)
            UpdateStatistics(result.changed[i].classId);
        result.outcome = PlaceOutcome::Moved;
        return result;
    }

    // Removing first frees the source, so the search below may choose it for the displaced lesson.
    RemoveLessons(classId, source.day, source.period, 1, true);
    const LessonSlot displaced = record->slots[target.day][target.period];
    OverviewLine found{-1, -1};
    if (IsOccupied(displaced)) {
        // at is -1 when the target is not a grid line; the loop then does not run and the lesson
        // is put back.
        const int at = lines.IndexOf(target.day, target.period);
        // The search tries at - step before at + step: with at = 3 among six lines the order is 2,
        // 4, 1, 5, 0. It stops at the first accepted line or when both sides have left the list.
        for (int step = 1; at >= 0 && found.day < 0 && (at - step >= 0 || at + step < lines.count);
             ++step) {
            for (const int candidate : {at - step, at + step}) {
                if (candidate < 0 || candidate >= lines.count) continue;
                const OverviewLine line = lines.lines[candidate];
                const LessonSlot& slot = record->slots[line.day][line.period];
                // A blocked period takes no lesson.
                if (IsOccupied(slot) || (slot.flags & SlotBlocked)) continue;
                // The displaced lesson still stands at the target, so the move test is asked from
                // there.
                if (!CanMoveLesson(classId, target.day, target.period, line.day, line.period, 1,
                                   false, false, false))
                    continue;
                found = line;
                break;
            }
        }
        if (found.day < 0) {
            PutLesson(*record, source.day, source.period, 1, picked);
            // The store's refusal reason is cleared so no stale reason goes with this outcome.
            Timetable().placementRefusal = RefusedNone;
            result.outcome = PlaceOutcome::NoPlaceForDisplaced;
            return result;
        }
        // The displaced lesson leaves the target before it is put on the found line; if that
        // fails, both lessons return to where they stood.
        RemoveLessons(classId, target.day, target.period, 1, true);
        if (!PutWithRooms(classId, displaced, found)) {
            PutLesson(*record, target.day, target.period, 1, displaced);
            PutLesson(*record, source.day, source.period, 1, picked);
            Timetable().placementRefusal = RefusedNoFreeRoom;
            result.outcome = PlaceOutcome::Refused;
            return result;
        }
    }
    if (!PutWithRooms(classId, picked, target)) {
        // The rooms were free when the move was checked; should they not be now, all goes back.
        if (found.day >= 0) {
            RemoveLessons(classId, found.day, found.period, 1, true);
            PutLesson(*record, target.day, target.period, 1, displaced);
        }
        PutLesson(*record, source.day, source.period, 1, picked);
        Timetable().placementRefusal = RefusedNoFreeRoom;
        result.outcome = PlaceOutcome::Refused;
        return result;
    }
    // The reported cells are the source, the target and, when a lesson was displaced, its new
    // line; statistics are refreshed once for the class.
    result.changed.push_back({classId, source.day, source.period});
    result.changed.push_back({classId, target.day, target.period});
    if (found.day >= 0) result.changed.push_back({classId, found.day, found.period});
    UpdateStatistics(classId);
    result.outcome = PlaceOutcome::Moved;
    return result;
}

} // namespace horalis
