// One pass over the 6 x 16 slots of a class collects the runs of part 0 with their subject
// kinds; the rules are judged on those counts. Nothing here allocates: the per-call tables live
// on the stack and the subject lookups go through a small per-thread cache of table positions.
#include "regulation/ClassLoad.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/TimetableModel.h"

#include <bit>
#include <cstring>

namespace horalis {

namespace {

constexpr int kJuniorGradeLimit = 8; // grades below 8 are junior classes

uint8_t KindOfRecord(const SubjectRecord& row) {
    uint8_t kind = 0;
    if (row.easy) kind |= SubjectEasy;
    if (row.competenceGroup != 0) kind |= SubjectDifficult;
    if (row.special) kind |= SubjectSpecial;
    return kind;
}

uint8_t KindOfSubject(const RecordTable<SubjectRecord>& subjects, EntityId subject) {
    if (subject == 0) return 0;
    // Position + 1 of the subject's row as last found, by the low byte of the id; checked
    // against the table on every use, so an edited or reordered table is simply searched again.
    thread_local uint16_t cachedRow[256] = {};
    uint16_t& cached = cachedRow[subject & 0xFF];
    if (cached != 0 && cached <= subjects.Count() && subjects[cached - 1].id == subject) {
        return KindOfRecord(subjects[cached - 1]);
    }
    const int row = FindSubject(subject);
    if (row < 0) return 0;
    cached = static_cast<uint16_t>(row + 1);
    return KindOfRecord(subjects[row]);
}

// The subjects taught in the week, their kinds (looked up once per evaluation) and the days
// each is taught on (bit d = day d). A week has at most 96 runs, so the 128 places never fill;
// the places taken are listed, so the requirements walk only those.
struct WeekSubjects {
    static constexpr unsigned kSize = 128;
    EntityId ids[kSize];
    uint8_t kinds[kSize];
    uint8_t days[kSize];
    uint8_t taken[kSize];
    unsigned count = 0;
    const RecordTable<SubjectRecord>* table = nullptr;

    void Clear() {
        std::memset(ids, 0, sizeof ids);
        count = 0;
        table = &Data().subjects;
    }
    // Marks the subject as taught on the day and returns its kind.
    uint8_t Mark(EntityId subject, int day) {
        unsigned at = (subject * 37u) & (kSize - 1);
        while (ids[at] != 0 && ids[at] != subject) at = (at + 1) & (kSize - 1);
        if (ids[at] == 0) {
            ids[at] = subject;
            kinds[at] = KindOfSubject(*table, subject);
            days[at] = 0;
            taken[count++] = static_cast<uint8_t>(at);
        }
        days[at] = static_cast<uint8_t>(days[at] | (1u << day));
        return kinds[at];
    }
};

// What the additional requirements need beyond the day counts.
struct WeekScan {
    WeekSubjects subjects;
    uint8_t easyPair[kMaxDays]; // 1: an easy run directly followed by another easy run
};

// Walks the runs of part 0 of one day into the record's day counts.
void ScanDay(const LessonSlot* slots, int day, RegulationRecord& result, WeekScan& scan) {
    int lessons = 0;
    int endOfEasyRun = -1;
    for (int p = 0; p < kPeriods;) {
        const EntityId subject = slots[p].subject[0];
        if (subject == 0) {
            ++p;
            continue;
        }
        const int start = p;
        while (p < kPeriods && slots[p].subject[0] == subject) ++p;
        const int length = p - start;
        if (lessons == 0) result.firstPeriod[day] = static_cast<uint8_t>(start);
        result.endPeriod[day] = static_cast<uint8_t>(p);
        lessons += length;

        const uint8_t kind = scan.subjects.Mark(subject, day);
        if (kind & SubjectEasy) {
            result.easyLessons[day] += length;
            result.easyRuns[day] += 1;
            if (endOfEasyRun == start) scan.easyPair[day] = 1;
            endOfEasyRun = p;
        }
        if (kind & SubjectDifficult) {
            result.difficultLessons[day] += length;
            result.difficultRuns[day] += 1;
        } else {
            result.otherLessons[day] += length;
            result.otherRuns[day] += 1;
        }
        if (!(kind & SubjectSpecial)) result.countedLessons[day] += length;
    }
    if (lessons == 0) return;
    result.lessons[day] = static_cast<uint8_t>(lessons);
    result.daysWithLessons += 1;
    result.totalLessons += lessons;
    result.easyLessonsTotal += result.easyLessons[day];
    result.easyRunsTotal += result.easyRuns[day];
    result.difficultLessonsTotal += result.difficultLessons[day];
    result.difficultRunsTotal += result.difficultRuns[day];
    result.otherLessonsTotal += result.otherLessons[day];
    result.otherRunsTotal += result.otherRuns[day];
}

// The counts of every school day; the rule flags of those days start at 1.
void ScanWeek(const ClassTimetable& record, RegulationRecord& result, WeekScan& scan) {
    scan.subjects.Clear();
    std::memset(scan.easyPair, 0, sizeof scan.easyPair);
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        result.hoursRule[day] = 1;
        result.easyRule[day] = 1;
        result.difficultRule[day] = 1;
        result.extraRule[day] = 1;
        ScanDay(record.slots[day], day, result, scan);
    }
}

// With fewer easy lessons in the week than days with lessons, a day may hold one at most;
// with enough of them, every day needs one.
bool EasyDayPasses(const RegulationRecord& result, int day) {
    const int easy = result.easyLessons[day];
    if (result.easyLessonsTotal < result.daysWithLessons) return easy <= 1;
    return easy >= 1;
}

// Rounded to the nearest whole number, halves upwards.
int RoundedQuotient(int numerator, int denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

// Requirement 1: a subject of two or three days must leave a day free between two of them.
bool SubjectDaysSpread(const WeekSubjects& subjects, int weekDays) {
    for (unsigned i = 0; i < subjects.count; ++i) {
        const unsigned days = subjects.days[subjects.taken[i]];
        if (days == 0) continue;
        const int first = std::countr_zero(days);
        if (first > weekDays - 2) continue;
        const int taught = std::popcount(days);
        const int span = std::bit_width(days) - first;
        if ((taught == 2 || taught == 3) && span == taught) return false;
    }
    return true;
}

void JudgeExtraRequirements(RegulationRecord& result, const WeekScan& scan, EntityId classId) {
    result.extraRequirementsMet = 1;
    std::memset(result.extraRule, 1, sizeof result.extraRule);
    const ArrangementSettings& settings = Settings();
    const unsigned mask = settings.ExtraRequirementsMask;
    if (!settings.ExtraRequirementsOn || mask == 0) return;
    const int weekDays = WeekDays();
    if (mask & ExtraNoEasyPair) {
        for (int day = 0; day < weekDays; ++day) {
            if (result.lessons[day] != 0 && scan.easyPair[day]) result.extraRule[day] = 0;
        }
    }
    if ((mask & ExtraNoConsecutiveDays) && !SubjectDaysSpread(scan.subjects, weekDays)) {
        result.extraRequirementsMet = 0;
    }
    if ((mask & ExtraSeniorEasyRule) && classId / 100 >= kJuniorGradeLimit) {
        for (int day = 0; day < weekDays; ++day) {
            if (result.lessons[day] != 0 && !EasyDayPasses(result, day)) result.extraRule[day] = 0;
        }
    }
    for (int day = 0; day < kMaxDays; ++day) {
        if (result.extraRule[day] == 0) result.extraRequirementsMet = 0;
    }
}

} // namespace

uint8_t SubjectKindOf(EntityId subject) {
    return KindOfSubject(Data().subjects, subject);
}

RegulationRecord EvaluateClassLoad(const ClassTimetable& record) {
    RegulationRecord result{};
    WeekScan scan;
    result.dailyMaximum = static_cast<uint8_t>(MaxDailyHoursOfClass(record.classId));
    const bool junior = record.classId / 100 < kJuniorGradeLimit;
    result.difficultLimit = junior ? 2 : 3;
    ScanWeek(record, result, scan);

    for (int day = 0; day < kMaxDays; ++day) {
        if (result.lessons[day] == 0) continue;
        if (result.difficultRuns[day] > result.difficultLimit) result.difficultRule[day] = 0;
        if (junior && !EasyDayPasses(result, day)) result.easyRule[day] = 0;
        // A window is an empty period between the first and the last lesson of the day.
        const bool window = result.lessons[day] < result.endPeriod[day] - result.firstPeriod[day];
        if (result.countedLessons[day] > result.dailyMaximum || window) result.hoursRule[day] = 0;
    }
    JudgeExtraRequirements(result, scan, record.classId);

    int sum = 0;
    for (int day = 0; day < kMaxDays; ++day) {
        if (result.lessons[day] == 0) continue;
        result.dayScore[day] =
            static_cast<uint8_t>(50 * result.hoursRule[day] + 30 * result.easyRule[day] +
                                 20 * result.difficultRule[day]);
        sum += result.dayScore[day];
    }
    if (result.daysWithLessons != 0) {
        result.averageDayScore = static_cast<uint8_t>(RoundedQuotient(sum, result.daysWithLessons));
    }
    int score = result.averageDayScore;
    const ArrangementSettings& settings = Settings();
    if (settings.ExtraRequirementsOn && settings.ExtraRequirementsMask != 0) {
        // The daily rules weigh 70 points, the additional requirements 30.
        score = RoundedQuotient(70 * score + 3000 * result.extraRequirementsMet, 100);
    }
    result.score = static_cast<uint8_t>(score);
    return result;
}

RegulationRecord EvaluateClassLoad(EntityId classId) {
    const ClassTimetable* record = FindClassTimetable(classId);
    if (record == nullptr) return RegulationRecord{};
    return EvaluateClassLoad(*record);
}

void EvaluateExtraRequirements(RegulationRecord& result, const ClassTimetable& record) {
    RegulationRecord counts{};
    WeekScan scan;
    ScanWeek(record, counts, scan);
    JudgeExtraRequirements(result, scan, record.classId);
}

bool DayRulesMet(const RegulationRecord& result, int day) {
    if (day < 0 || day >= kMaxDays) return false;
    return result.hoursRule[day] && result.easyRule[day] && result.difficultRule[day];
}

bool AllDaysMet(const RegulationRecord& result) {
    for (int day = 0; day < kMaxDays; ++day) {
        if (result.lessons[day] != 0 && !DayRulesMet(result, day)) return false;
    }
    return true;
}

void CountRegulation(const RegulationRecord& result, RegulationCounts& counts) {
    ++counts.classes;
    if (!AllDaysMet(result)) ++counts.failingClasses;
    for (int day = 0; day < kMaxDays; ++day) {
        if (result.lessons[day] == 0) continue;
        ++counts.days;
        if (!DayRulesMet(result, day)) ++counts.failingDays;
    }
}

RegulationCounts RegulationTotals() {
    RegulationCounts counts;
    for (const ClassTimetable& record : Timetable().classes) {
        CountRegulation(EvaluateClassLoad(record), counts);
    }
    return counts;
}

} // namespace horalis
