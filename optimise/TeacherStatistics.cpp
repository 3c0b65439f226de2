/*
 * Computes each teacher's windows, free days, lessons in unavailable periods and hours over the
 * daily maximum from per-day 16-bit masks of the teacher's timetable view.
 * CollectTeacherStatistics gathers the distinct teachers of two runs of a class and builds each
 * one's masks from the view. It can shift those bits as the exchange would, then measures the week
 * with StatisticsOfWeek. CompareTeacherStatistics matches a before set and an after set by teacher
 * id and decides on hours over, violated preferences, free days and windows, in that order.
 */
#include "optimise/TeacherStatistics.h"

#include "data/ArrangementSettings.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <bit>

namespace horalis {

namespace {

// The occupied and unavailable periods of a teacher's view, one bit per period and day.
struct WeekMasks {
    uint16_t occupied[kMaxDays] = {};
    uint16_t unavailable[kMaxDays] = {};
};

// Scans all kMaxDays days, not only the week's days; StatisticsOfWeek reads only the first
// WeekDays() of them. A nonzero occupant sets the occupied bit and the CellUnavailable flag sets
// the unavailable bit independently, so a cell can carry both.
WeekMasks MasksOfView(const TeacherTimetable& view) {
    WeekMasks masks;
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            const OccupancyCell& cell = view.cells[day][period];
            const uint16_t bit = static_cast<uint16_t>(1u << period);
            if (cell.occupant != 0) masks.occupied[day] |= bit;
            if (cell.flags & CellUnavailable) masks.unavailable[day] |= bit;
        }
    }
    return masks;
}

bool TeachesIn(const LessonSlot& slot, EntityId teacher) {
    for (EntityId part : slot.teacher) {
        if (part == teacher) return true;
    }
    return false;
}

void SetBit(uint16_t& mask, int period, bool on) {
    const uint16_t bit = static_cast<uint16_t>(1u << period);
    mask = static_cast<uint16_t>(on ? (mask | bit) : (mask & ~bit));
}

// Moves the teacher's lessons of the two runs to where the exchange takes them: a period gets
// the teacher when the run coming to it holds him, and loses him when only the leaving run did.
void ApplyExchange(WeekMasks& masks, EntityId teacher, const ClassTimetable& record, int dayA,
                   int periodA, int dayB, int periodB, int length) {
    for (int i = 0; i < length; ++i) {
        const bool inA = TeachesIn(record.slots[dayA][periodA + i], teacher);
        const bool inB = TeachesIn(record.slots[dayB][periodB + i], teacher);
        // Periods where the teacher is in neither run keep their bit, so a lesson the teacher has
        // with another class at that time is untouched. Teaching only at A+i clears bit A+i and
        // sets B+i; teaching in both keeps both set.
        if (inA || inB) {
            SetBit(masks.occupied[dayA], periodA + i, inB);
            SetBit(masks.occupied[dayB], periodB + i, inA);
        }
    }
}

void AddTeacher(TeacherStatisticsSet& set, EntityId teacher) {
    // The id 0 (an empty part) and duplicates are skipped; once six teachers are held, further
    // ones are dropped silently and are neither measured nor compared.
    if (teacher == 0 || set.count == TeacherStatisticsSet::kCapacity) return;
    for (int i = 0; i < set.count; ++i) {
        if (set.entries[i].teacher == teacher) return;
    }
    set.entries[set.count++].teacher = teacher;
}

void AddRunTeachers(TeacherStatisticsSet& set, const ClassTimetable& record, int day, int period,
                    int length) {
    // Parts are added slot by slot in period order, which fixes the entry order: run A first, then
    // run B.
    for (int i = 0; i < length; ++i) {
        for (EntityId teacher : record.slots[day][period + i].teacher) AddTeacher(set, teacher);
    }
}

// Linear search by id; null when the teacher is not in the set, and the callers then skip that
// teacher.
const TeacherStatisticsEntry* FindEntry(const TeacherStatisticsSet& set, EntityId teacher) {
    for (int i = 0; i < set.count; ++i) {
        if (set.entries[i].teacher == teacher) return &set.entries[i];
    }
    return nullptr;
}

} // namespace

TeacherStatistics StatisticsOfWeek(const uint16_t occupied[kMaxDays],
                                   const uint16_t unavailable[kMaxDays]) {
    const int days = WeekDays();
    const int maximum = Settings().MaxTeacherDailyHours;
    TeacherStatistics result;
    int daysWithLessons = 0;
    for (int day = 0; day < days; ++day) {
        const unsigned lessons = occupied[day];
        // An empty day adds nothing and is not counted among the days with lessons.
        if (lessons == 0) continue;
        ++daysWithLessons;
        // The windows of a day are the span from the lowest to the highest set bit minus the
        // lessons in it: lessons at periods 1, 2 and 5 give 5 - 1 + 1 - 3 = 2.
        const int count = std::popcount(lessons);
        const int first = std::countr_zero(lessons);
        const int last = 31 - std::countl_zero(lessons);
        result.windows += last - first + 1 - count;
        result.violatedPreferences += std::popcount(lessons & unavailable[day]);
        // With a maximum of 6 and 8 lessons on a day, hoursOver grows by 2; only occupied periods
        // count toward the unavailable total above.
        if (maximum != 0 && count > maximum) result.hoursOver += count - maximum;
    }
    // With 5 days and lessons on 3 of them, freeDays is 2; a teacher with no lessons at all gets 0
    // rather than the whole week.
    result.freeDays = daysWithLessons == 0 ? 0 : days - daysWithLessons;
    return result;
}

TeacherStatistics::TeacherStatistics(EntityId teacher) {
    const TeacherTimetable* view = FindTeacherTimetable(teacher);
    if (view == nullptr) return;
    const WeekMasks masks = MasksOfView(*view);
    *this = StatisticsOfWeek(masks.occupied, masks.unavailable);
}

TeacherStatisticsSet CollectTeacherStatistics(const ClassTimetable& record, int dayA, int periodA,
                                              int dayB, int periodB, int length,
                                              bool afterExchange) {
    TeacherStatisticsSet set;
    // An invalid run yields an empty set with zero totals; two empty sets pass every test of
    // CompareTeacherStatistics and are accepted.
    if (!IsValidRun(dayA, periodA, length) || !IsValidRun(dayB, periodB, length)) return set;
    AddRunTeachers(set, record, dayA, periodA, length);
    AddRunTeachers(set, record, dayB, periodB, length);
    for (int i = 0; i < set.count; ++i) {
        TeacherStatisticsEntry& entry = set.entries[i];
        const TeacherTimetable* view = FindTeacherTimetable(entry.teacher);
        // A teacher without a view stays in the set with zero measures and adds nothing to the
        // totals.
        if (view == nullptr) continue;
        WeekMasks masks = MasksOfView(*view);
        // The exchange is simulated on the local masks only; neither the record nor the teacher's
        // view is changed.
        if (afterExchange) {
            ApplyExchange(masks, entry.teacher, record, dayA, periodA, dayB, periodB, length);
        }
        const TeacherStatistics measures = StatisticsOfWeek(masks.occupied, masks.unavailable);
        entry.windows = static_cast<uint16_t>(measures.windows);
        entry.freeDays = static_cast<uint16_t>(measures.freeDays);
        entry.violatedPreferences = static_cast<uint16_t>(measures.violatedPreferences);
        // hoursOver is clamped at 255 so it cannot wrap in its 8-bit field; the other measures are
        // cast as they are.
        entry.hoursOver = static_cast<uint8_t>(std::min(measures.hoursOver, 255));
        set.totalWindows += entry.windows;
        set.totalFreeDays += entry.freeDays;
        set.totalViolatedPreferences += entry.violatedPreferences;
    }
    return set;
}

bool CompareTeacherStatistics(const TeacherStatisticsSet& before,
                              const TeacherStatisticsSet& after) {
    const ArrangementSettings& settings = Settings();
    if (settings.MaxTeacherDailyHours != 0) {
        // The hours over are already the excess above the daily maximum; they are summed as they
        // are (comparing them with the maximum once more would let almost any excess pass).
        int hoursBefore = 0;
        int hoursAfter = 0;
        // Only teachers found in both sets add to the hour sums, so a rise refuses and a fall
        // accepts whatever the other measures do.
        for (int i = 0; i < before.count; ++i) {
            const TeacherStatisticsEntry* matched = FindEntry(after, before.entries[i].teacher);
            if (matched == nullptr) continue;
            hoursBefore += before.entries[i].hoursOver;
            hoursAfter += matched->hoursOver;
        }
        if (hoursBefore < hoursAfter) return false;
        if (hoursBefore > hoursAfter) return true;
    }
    // Fewer violated preferences accept even when free days fall or windows grow; more of them do
    // not refuse by themselves but fall through to the later tests.
    if (after.totalViolatedPreferences < before.totalViolatedPreferences) return true;
    if (settings.MaximiseFreeDays && after.totalFreeDays < before.totalFreeDays) return false;
    if (!settings.MinimiseTeacherWindows || after.totalWindows <= before.totalWindows) return true;
    // The total grew: refuse only when some teacher's windows grew and now exceed
    // AllowedTeacherWindows. With 2 allowed, a teacher going from 1 to 3 refuses; one going from 0
    // to 2 does not.
    for (int i = 0; i < before.count; ++i) {
        const TeacherStatisticsEntry* matched = FindEntry(after, before.entries[i].teacher);
        if (matched != nullptr && matched->windows > before.entries[i].windows &&
            matched->windows > settings.AllowedTeacherWindows) {
            return false;
        }
    }
    return true;
}

} // namespace horalis
