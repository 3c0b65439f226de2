/*
 * Sums the teacher measures over the teacher table, the class windows and the daily-load counts
 * into one TeacherTotals, and ranks a current total against the best kept so far.
 * ComputeTeacherTotals refreshes each class's day statistics before reading its gaps.
 * IsBetterTeacherVariant applies the settings' tests in order, and TakeBetterTeacherVariant copies
 * the whole current total into the best when it wins.
 */
#include "optimise/TeacherTotals.h"

#include "regulation/ClassLoad.h"
#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "optimise/TeacherStatistics.h"
#include "timetable/TimetableModel.h"

namespace horalis {

bool IsBetterTeacherVariant(const TeacherTotals& current, const TeacherTotals& best) {
    // Class windows act as a bar here; fewer of them only count as the last tie-breaker at the
    // end.
    if (current.classWindows > best.classWindows) return false;
    const ArrangementSettings& settings = Settings();
    if (settings.RespectRegulation10) {
        // With extra requirements on, failing days are compared; otherwise failing classes.
        if (settings.ExtraRequirementsOn ? current.failingDays > best.failingDays
                                         : current.failingClasses > best.failingClasses) {
            return false;
        }
    }
    // When a maximum is set and hours over differ, they decide outright, ahead of preferences,
    // windows and free days.
    if (settings.MaxTeacherDailyHours != 0 && current.hoursOver != best.hoursOver) {
        return current.hoursOver < best.hoursOver;
    }
    if (settings.RespectTeacherPreferences) {
        if (current.violatedPreferences > best.violatedPreferences) return false;
        if (current.violatedPreferences < best.violatedPreferences) return true;
    }
    if ((settings.MinimiseTeacherWindows && current.windows > best.windows) ||
        (settings.MaximiseFreeDays && current.freeDays < best.freeDays)) {
        return false;
    }
    // Reached when no setting-controlled measure got worse: any single improvement wins, so totals
    // equal in every field are not better and the best is kept.
    return current.windows < best.windows || current.freeDays > best.freeDays ||
           current.failingClasses < best.failingClasses || current.failingDays < best.failingDays ||
           current.classWindows < best.classWindows;
}

TeacherTotals ComputeTeacherTotals() {
    TeacherTotals totals;
    for (const TeacherRecord& teacher : Data().teachers) {
        const TeacherStatistics measures(teacher.id);
        totals.hoursOver += measures.hoursOver;
        totals.violatedPreferences += measures.violatedPreferences;
        totals.windows += measures.windows;
        totals.freeDays += measures.freeDays;
        ++totals.teachers;
    }
    for (ClassTimetable& record : Timetable().classes) {
        // Refreshed first so that totalGaps matches the current slots before it is summed.
        UpdateDayStatistics(record);
        totals.classWindows += record.totalGaps;
    }
    const RegulationCounts counts = RegulationTotals();
    totals.failingClasses = counts.failingClasses;
    totals.failingDays = counts.failingDays;
    totals.classes = counts.classes;
    totals.days = counts.days;
    return totals;
}

bool TakeBetterTeacherVariant(TeacherTotals& best, const TeacherTotals& current) {
    if (!IsBetterTeacherVariant(current, best)) return false;
    // Every remembered value describes the saved variant, the violated preferences included
    // (a better variant by hours over would otherwise keep an older, lower count).
    best = current;
    return true;
}

} // namespace horalis
