#pragma once
// The overview editors' model of the whole school's week: which periods a shift shows, the
// lines (day, period) of the grid, the indicator of the places a picked lesson may go to, and
// placing a picked lesson in its class (a combined lesson in every member class; the lesson
// standing at the target moved to the nearest free line).
#include "timetable/TimetableRecords.h"

#include <vector>

namespace horalis {

enum class OverviewShift { Morning, Afternoon, Both };

// The classes of a shift in class-table order (both shifts: every class).
std::vector<EntityId> OverviewClasses(OverviewShift shift);
// True when the class table holds a class of the shift.
bool HasShiftClass(OverviewShift shift);

// The half-open range of periods [first, end) shown on every day.
struct ShiftPeriods {
    int first = 0;
    int end = kPeriods;
};
// Morning: from 0 to the later of the afternoon start and the end of every day of every morning
// class. Afternoon: to 16, from the earlier of the afternoon start - 1 and the first lesson of
// every day of every afternoon class (an empty day counts as period 0). Both: all 16 periods.
ShiftPeriods OverviewPeriods(OverviewShift shift);

// One line of the grid: a day and a period.
struct OverviewLine {
    int day = 0;
    int period = 0;
};

// The lines of a range for every school day, day by day; fixed storage, so that the editors
// keep one and the indicator walks it without allocating.
struct OverviewLines {
    OverviewLine lines[kMaxDays * kPeriods];
    int count = 0;

    // Index of the line of (day, period), or -1 when the grid has none.
    int IndexOf(int day, int period) const;
};
OverviewLines MakeOverviewLines(const ShiftPeriods& range, int days);

// For every line, true when the lesson at (day, period) of the class may not go there (the
// source line itself is allowed). Written into the caller's array of at least lines.count flags;
// allocates nothing.
void ComputeIndicator(EntityId classId, int day, int period, const OverviewLines& lines,
                      bool* refused);

// What placing a picked lesson did.
enum class PlaceOutcome {
    Unchanged,           // the source itself was clicked
    Refused,             // CanMoveLesson refused; the reason is the store's placement refusal
    NoPlaceForDisplaced, // the lesson at the target found no free line: all was put back
    Moved,
};
// A class cell the placing changed.
struct ChangedCell {
    EntityId classId = 0;
    int day = 0;
    int period = 0;
};
struct PlaceResult {
    PlaceOutcome outcome = PlaceOutcome::Unchanged;
    std::vector<ChangedCell> changed;
};

// Places the lesson of the class at the source line at the target line (one period; teacher
// preferences, room restrictions and the subject-twice rule are not tested). A combined lesson
// moves in every class carrying its number at the source. Otherwise the picked lesson leaves
// the source, and a lesson standing at the target is moved to the first free line of the class
// found next to the target, alternately towards the start and towards the end of the lines
// (the emptied source counts); when there is none, everything is put back. The moved classes'
// day statistics are refreshed.
PlaceResult PlaceOverviewLesson(EntityId classId, OverviewLine source, OverviewLine target,
                                const OverviewLines& lines);

} // namespace horalis
