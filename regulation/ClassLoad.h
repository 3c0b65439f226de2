#pragma once
// The daily-load rules of Regulation No 10 ("Наредба No 10") and the additional quality
// requirements, judged day by day over one class timetable, with the class's score of 0..100.
// The evaluation changes nothing and allocates nothing: the optimisers run it before and after
// every candidate move.
#include "regulation/RegulationRecord.h"
#include "data/ArrangementSettings.h" // MaxDailyHoursOfClass
#include "timetable/TimetableRecords.h"

namespace horalis {

// Kinds of a subject as the daily rules see them; a subject id without a record has none.
enum SubjectKindBits : uint8_t {
    SubjectEasy = 1,      // a relieving (easy) subject
    SubjectDifficult = 2, // competence group not 0
    SubjectSpecial = 4,   // does not count towards the daily maximum
};
uint8_t SubjectKindOf(EntityId subject);

// Bits of ExtraRequirementsMask.
constexpr uint16_t ExtraNoConsecutiveDays = 1; // a subject of 2 or 3 days skips a day between
constexpr uint16_t ExtraSeniorEasyRule = 2;    // the easy-subject rule for grades 8 and above
constexpr uint16_t ExtraNoEasyPair = 4;        // no two easy subjects one after the other

// The evaluation of the class timetable.
RegulationRecord EvaluateClassLoad(const ClassTimetable& record);
// The same for a class id; a class without a class timetable gives an all-zero record.
RegulationRecord EvaluateClassLoad(EntityId classId);

// The additional requirements of the settings' mask (part of EvaluateClassLoad): sets the extra
// rule flags and extraRequirementsMet of a record whose day counts are already filled in.
void EvaluateExtraRequirements(RegulationRecord& result, const ClassTimetable& record);

// Does the day pass the hours, easy and difficult rules? False for a day outside 0..5.
bool DayRulesMet(const RegulationRecord& result, int day);
// DayRulesMet for every day with lessons.
bool AllDaysMet(const RegulationRecord& result);

// Adds one evaluated class to the counts: the class, whether a day fails, its days with lessons
// and the failing ones.
void CountRegulation(const RegulationRecord& result, RegulationCounts& counts);
// Evaluates every class timetable in array order and counts classes and days.
RegulationCounts RegulationTotals();

// The acceptance tests of the optimisers: a move is not worse when the score after it is at
// least the score before it, and better when it is strictly higher.
inline bool ScoreNotWorse(int before, int after) {
    return after >= before;
}
inline bool ScoreBetter(int before, int after) {
    return after > before;
}

} // namespace horalis
