#pragma once
// The teacher-side measures of the timetable: windows (empty periods between a teacher's first
// and last lesson of a day), free days, lessons in periods the teacher marked as unwanted, and
// hours above the chosen daily maximum. The teacher optimisation compares them for the teachers
// of two runs before and after their exchange. Nothing here allocates.
#include "timetable/TimetableRecords.h"

#include <cstdint>

namespace horalis {

// The four measures of one teacher over the days of the school week.
struct TeacherStatistics {
    int windows = 0;             // empty cells between the first and last lesson of each day
    int freeDays = 0;            // days without lessons; 0 for a teacher without any lesson
    int violatedPreferences = 0; // occupied cells the teacher marked as unavailable
    int hoursOver = 0;           // sum of the lessons above MaxTeacherDailyHours (0 when it is 0)

    TeacherStatistics() = default;
    // The measures of the teacher's timetable; all 0 for a teacher without one. A cell held by a
    // combined group's lesson counts like any other lesson.
    explicit TeacherStatistics(EntityId teacher);
};

// The measures of one teacher's week given as occupied and unavailable periods per day
// (bit p = period p).
TeacherStatistics StatisticsOfWeek(const uint16_t occupied[kMaxDays],
                                   const uint16_t unavailable[kMaxDays]);

// One teacher of a set, with the measures in the widths the set keeps them.
struct TeacherStatisticsEntry {
    EntityId teacher = 0;
    uint16_t windows = 0;
    uint16_t freeDays = 0;
    uint16_t violatedPreferences = 0;
    uint8_t hoursOver = 0;
};

// Up to six distinct teachers of two runs of a class (run A slot by slot and part by part, then
// run B), each with its measures, and the totals over them.
struct TeacherStatisticsSet {
    static constexpr int kCapacity = 6;
    TeacherStatisticsEntry entries[kCapacity];
    int count = 0;
    int totalWindows = 0;
    int totalFreeDays = 0;
    int totalViolatedPreferences = 0;
};

// The set of the teachers of runs A and B of the class as the timetable stands, or, with
// afterExchange, as it would stand once the two runs are exchanged (the teachers' cells moved
// with their lessons).
TeacherStatisticsSet CollectTeacherStatistics(const ClassTimetable& record, int dayA, int periodA,
                                              int dayB, int periodB, int length,
                                              bool afterExchange);

// May the timetable go from `before` to `after`? The teachers are matched by id. In order: fewer
// hours over accepts and more refuses (when a daily maximum is set); fewer violated preferences
// accept; fewer free days refuse (when they are maximised); windows that do not grow accept (or
// when they are not minimised); otherwise a teacher whose windows grow beyond the allowed number
// refuses.
bool CompareTeacherStatistics(const TeacherStatisticsSet& before,
                              const TeacherStatisticsSet& after);

} // namespace horalis
