#pragma once
// The measures the teacher optimisation window shows and keeps its best variant by: the totals
// of the teacher statistics over the teacher table and the classes and days that fail the
// daily-load rules, the classes' windows, and the rule that decides whether the current timetable
// is a new best.
namespace horalis {

// H, V, W, F, K and D of the window.
struct TeacherTotals {
    int hoursOver = 0;           // H: lessons above the teachers' daily maximum
    int violatedPreferences = 0; // V: lessons in periods the teachers marked as unwanted
    int windows = 0;             // W
    int freeDays = 0;            // F
    int failingClasses = 0;      // K: classes with a day that fails the daily rules
    int failingDays = 0;         // D: days with lessons that fail them
    int classes = 0;             // classes with a timetable
    int days = 0;                // days with lessons
    int teachers = 0;            // teachers in the teacher table
    int classWindows = 0;        // the classes' weekly gaps, summed: the class side kept
};

// The statistics of every teacher of the teacher table (in table order) summed, the daily-load
// counts over every class timetable and the classes' windows (their day statistics refreshed).
TeacherTotals ComputeTeacherTotals();

// Is `current` better than `best` under the settings (see TakeBetterTeacherVariant)? A variant
// with more class windows than the best is never better: the teacher side is improved without
// giving up the class side.
bool IsBetterTeacherVariant(const TeacherTotals& current, const TeacherTotals& best);
// Is `current` better than `best` under the settings (RespectRegulation10, ExtraRequirementsOn,
// MaxTeacherDailyHours, RespectTeacherPreferences for the window's preferences check box,
// MinimiseTeacherWindows, MaximiseFreeDays)? When it is, best takes the current values, since the
// caller then saves the current timetable as the best variant.
bool TakeBetterTeacherVariant(TeacherTotals& best, const TeacherTotals& current);

} // namespace horalis
