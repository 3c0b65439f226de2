#pragma once
// The daily-load evaluation of one class: what each day holds, which of the daily rules it
// passes and the scores derived from them. Every field is one unsigned byte; the per-day fields
// have one entry for each of the six days (days beyond the school week stay 0).
#include "timetable/TimetableRecords.h"

#include <cstdint>

namespace horalis {

struct RegulationRecord {
    uint8_t daysWithLessons;         // days holding at least one lesson
    uint8_t totalLessons;            // sum of lessons per day
    uint8_t firstPeriod[kMaxDays];   // first occupied period
    uint8_t endPeriod[kMaxDays];     // last occupied period + 1
    uint8_t lessons[kMaxDays];       // occupied slots from first to end
    uint8_t hoursRule[kMaxDays];     // 1: counted hours within the maximum, no window
    uint8_t easyRule[kMaxDays];      // 1: easy subjects spread as wanted (junior classes)
    uint8_t difficultRule[kMaxDays]; // 1: no more difficult runs than the limit
    uint8_t easyLessonsTotal;
    uint8_t easyRunsTotal;
    uint8_t easyLessons[kMaxDays];
    uint8_t easyRuns[kMaxDays];
    uint8_t difficultLimit; // 2 for junior classes, 3 otherwise
    uint8_t difficultLessonsTotal;
    uint8_t difficultRunsTotal;
    uint8_t difficultLessons[kMaxDays];
    uint8_t difficultRuns[kMaxDays];
    uint8_t dayScore[kMaxDays]; // 0..100
    uint8_t otherLessonsTotal;  // lessons of subjects that are not difficult
    uint8_t otherRunsTotal;
    uint8_t otherLessons[kMaxDays];
    uint8_t otherRuns[kMaxDays];
    uint8_t dailyMaximum;             // MaxDailyHoursOfClass of the class
    uint8_t countedLessons[kMaxDays]; // lessons of subjects that are not special
    uint8_t extraRule[kMaxDays];      // 1: the day passes additional requirements 2 and 3
    uint8_t extraRequirementsMet;     // 1: every enabled additional requirement passes
    uint8_t averageDayScore;          // rounded mean over the days with lessons
    uint8_t score;                    // the class's overall score, 0..100
};

// Four counts over all classes with a class timetable. A failing day is a day with lessons
// that does not pass all three daily rules (the additional requirements do not count here).
struct RegulationCounts {
    int classes = 0;
    int failingClasses = 0;
    int days = 0;
    int failingDays = 0;
};

} // namespace horalis
