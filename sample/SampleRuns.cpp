/*
 * Reads and writes only the part-0 subject of each slot. A run is a stretch of equal subjects, so
 * two different runs of one subject that touch read as one run. Out-of-grid reads return 0, and
 * that 0 doubles as the empty-slot value. The continuation test and the exchange test rely on
 * this, so runs at the edges of a day never need special cases. CompareSubjectKinds ranks subjects
 * through KindKey for the day ordering.
 */
#include "sample/SampleRuns.h"

#include "regulation/ClassLoad.h"
#include "data/Lookups.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

bool ValidDay(int day) {
    return day >= 0 && day < kMaxDays;
}

bool ValidRun(int day, int period, int length) {
    return ValidDay(day) && length > 0 && period >= 0 && period + length <= kPeriods;
}

// A run is continued when the slot just before it or just after it holds its own subject. An
// empty slot continues nothing, so a run may go into the free end of a day.
bool IsContinued(const ClassTimetable& sample, int day, int period, int length) {
    // Reads outside the grid give 0, so a run at period 0 or ending at the last period is never
    // continued on that side.
    const EntityId first = SampleSubjectAt(sample, day, period);
    const EntityId last = SampleSubjectAt(sample, day, period + length - 1);
    const EntityId before = SampleSubjectAt(sample, day, period - 1);
    const EntityId after = SampleSubjectAt(sample, day, period + length);
    return (before != 0 && before == first) || (after != 0 && after == last);
}

bool TaughtOutsideRun(const ClassTimetable& sample, int day, int period, int length,
                      EntityId subject) {
    for (int p = 0; p < kPeriods; ++p) {
        // The run's own slots are skipped because the exchange moves them away, so a subject that
        // sits only inside the run does not count.
        if (p >= period && p < period + length) continue;
        if (sample.slots[day][p].subject[0] == subject) return true;
    }
    return false;
}

// No subject of the run (day, period) is taught on otherDay outside its run.
bool SubjectsFreeOn(const ClassTimetable& sample, int day, int period, int otherDay,
                    int otherPeriod, int length) {
    for (int p = period; p < period + length; ++p) {
        const EntityId subject = sample.slots[day][p].subject[0];
        if (subject != 0 && TaughtOutsideRun(sample, otherDay, otherPeriod, length, subject)) {
            return false;
        }
    }
    return true;
}

// The ordering key: difficult 0, other 1, easy 2, no subject record 3. A subject marked both
// difficult and easy counts as difficult.
int KindKey(EntityId subject) {
    // The record lookup comes before the kind flags, so an id without a subject record gets key 3
    // whatever its flags would give.
    if (FindSubject(subject) < 0) return 3;
    const uint8_t kind = SubjectKindOf(subject);
    if (kind & SubjectDifficult) return 0;
    if (kind & SubjectEasy) return 2;
    return 1;
}

} // namespace

EntityId SampleSubjectAt(const ClassTimetable& sample, int day, int period) {
    if (!ValidDay(day) || period < 0 || period >= kPeriods) return 0;
    return sample.slots[day][period].subject[0];
}

int SampleDayEnd(const ClassTimetable& sample, int day) {
    int first = 0;
    int end = 0;
    FindDayBounds(sample, 0, day, first, end);
    return end;
}

int SampleDayLessons(const ClassTimetable& sample, int day) {
    return ValidDay(day) ? CountLessonsInRange(sample, day, 0, kPeriods) : 0;
}

int SampleRunLength(const ClassTimetable& sample, int day, int period) {
    if (!ValidDay(day) || period < 0 || period >= kPeriods) return 0;
    const EntityId subject = sample.slots[day][period].subject[0];
    // An empty slot is measured too, as a stretch of subject 0; for subjects A A B at periods
    // 0..2, period 0 gives 2.
    int length = 1;
    while (period + length < kPeriods && sample.slots[day][period + length].subject[0] == subject)
        ++length;
    return length;
}

void PutSampleRun(ClassTimetable& sample, int day, int period, EntityId subject, int length) {
    // A length of 0 or less writes nothing; the loop bound stops writing at the last period.
    if (!ValidDay(day) || period < 0) return;
    for (int p = period; p < period + length && p < kPeriods; ++p) {
        sample.slots[day][p].subject[0] = subject;
    }
}

void CloseSampleGap(ClassTimetable& sample, int day, int period, int count) {
    if (!ValidDay(day) || period < 0 || period >= kPeriods) return;
    LessonSlot* slots = sample.slots[day];
    // Each pass shifts the rest of the day up by one slot; for count 2 at period 3, the subjects
    // from period 5 land at period 3 and the last two periods are cleared.
    for (int removed = 0; removed < count && removed < kPeriods - period; ++removed) {
        for (int p = period; p < kPeriods - 1; ++p) slots[p].subject[0] = slots[p + 1].subject[0];
        slots[kPeriods - 1].subject[0] = 0;
    }
}

bool IsWholeRuns(const ClassTimetable& sample, int day, int dayEnd, int period, int length) {
    if (!ValidRun(day, period, length) || period >= dayEnd) return false;
    const EntityId subject = SampleSubjectAt(sample, day, period);
    // A slot before the start that holds the same subject means the start lies inside a run.
    if (subject == 0 || SampleSubjectAt(sample, day, period - 1) == subject) return false;
    int p = period;
    // Steps run by run; on a day A A B C, period 0 with length 3 reaches p = 3 and passes, while
    // length 1 reaches p = 2 and fails.
    while (p - period < length && p < dayEnd && SampleSubjectAt(sample, day, p) != 0) {
        p += SampleRunLength(sample, day, p);
    }
    return p - period == length;
}

bool CanExchangeSampleRuns(const ClassTimetable& sample, int dayA, int periodA, int dayB,
                           int periodB, int length) {
    if (!ValidRun(dayA, periodA, length) || !ValidRun(dayB, periodB, length)) return false;
    if (RunsOverlap(dayA, periodA, dayB, periodB, length)) return false;
    if (IsContinued(sample, dayA, periodA, length) || IsContinued(sample, dayB, periodB, length))
        return false;
    // On one day the subjects stay on that day, so no subject can end up there twice.
    if (dayA == dayB) return true;
    return SubjectsFreeOn(sample, dayA, periodA, dayB, periodB, length) &&
           SubjectsFreeOn(sample, dayB, periodB, dayA, periodA, length);
}

void ExchangeSampleRuns(ClassTimetable& sample, int dayA, int periodA, int dayB, int periodB,
                        int length) {
    if (!ValidRun(dayA, periodA, length) || !ValidRun(dayB, periodB, length)) return;
    for (int k = 0; k < length; ++k) {
        // Packed fields: no references into the record.
        const EntityId subject = sample.slots[dayA][periodA + k].subject[0];
        sample.slots[dayA][periodA + k].subject[0] = sample.slots[dayB][periodB + k].subject[0];
        sample.slots[dayB][periodB + k].subject[0] = subject;
    }
}

int CompareSubjectKinds(EntityId a, EntityId b) {
    // Keys run from 0 to 3, so the result lies in -3..3; difficult against easy gives -2.
    return KindKey(a) - KindKey(b);
}

} // namespace horalis
