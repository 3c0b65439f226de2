/*
 * Counts what the final timetable store holds and prints the two sets of optimisation measures.
 * CountTimetable walks every class timetable over the WeekDays days, counting occupied slots,
 * their fixed and combined flags, and the parts that have a subject and a room, then records the
 * consistency check result. Both print functions write a single line without a newline, which the
 * caller adds.
 */
#include "cli/BatchMeasures.h"

#include "timetable/TimetableModel.h"

namespace horalis {

TimetableCounts CountTimetable() {
    TimetableCounts counts;
    const int days = WeekDays();
    for (const ClassTimetable& record : Timetable().classes) {
        ++counts.classes;
        for (int day = 0; day < days; ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                // Unoccupied slots add nothing; parts of an occupied slot count only when their
                // subject is nonzero.
                if (!IsOccupied(slot)) continue;
                ++counts.lessons;
                if (slot.flags & SlotFixed) ++counts.fixedLessons;
                if (slot.flags & SlotCombined) ++counts.combinedLessons;
                for (int part = 0; part < kLessonParts; ++part) {
                    if (slot.subject[part] == 0) continue;
                    ++counts.parts;
                    if (slot.room[part] != 0) ++counts.partsWithRoom;
                }
            }
        }
    }
    // CheckTimetableConsistency returns nonzero on a problem, hence the negation.
    counts.consistent = !CheckTimetableConsistency();
    return counts;
}

void PrintClassSide(std::ostream& out, const ClassSideMeasures& measures) {
    out << "windows " << measures.variant.windows << ", max lessons "
        << measures.variant.maxLessonsTotal << ", failing classes "
        << measures.counts.failingClasses << " of " << measures.counts.classes << ", failing days "
        << measures.counts.failingDays << " of " << measures.counts.days << ", score "
        << measures.variant.scoreSum;
}

void PrintTeacherSide(std::ostream& out, const TeacherTotals& totals) {
    out << "hours over " << totals.hoursOver << ", violated preferences "
        << totals.violatedPreferences << ", windows " << totals.windows << ", free days "
        << totals.freeDays << ", class windows " << totals.classWindows;
}

} // namespace horalis
