#include "optimise/TeacherMoves.h"

#include "optimise/MoveSupport.h"
#include "optimise/Random.h"
#include "timetable/TimetableModel.h"

#include <bit>
#include <cstdint>

namespace horalis {

namespace {

// The first and last occupied period of the teacher's day; first = -1 for a free day.
struct TeacherDay {
    int first = -1;
    int last = -1;
};

TeacherDay TeacherDayOf(const TeacherTimetable& teacher, int day) {
    TeacherDay result;
    for (int period = 0; period < kPeriods; ++period) {
        if (teacher.cells[day][period].occupant == 0) continue;
        if (result.first < 0) result.first = period;
        result.last = period;
    }
    return result;
}

// Fills the window (day, period) with the first or the last lesson of one of the teacher's days.
bool FillTeacherWindow(TeacherTimetable& teacher, int day, int period, int days) {
    for (int k = 0; k < days; ++k) {
        const TeacherDay lessons = TeacherDayOf(teacher, k);
        if (lessons.first < 0) continue;
        if (MoveTeacherLessonTo(teacher, k, lessons.first, day, period) ||
            MoveTeacherLessonTo(teacher, k, lessons.last, day, period)) {
            return true;
        }
    }
    return false;
}

// The occupied periods of the class's day as bits (bit p: period p holds a lesson).
uint32_t DayMask(const ClassTimetable& record, int day) {
    uint32_t mask = 0;
    for (int period = 0; period < kPeriods; ++period) {
        if (IsOccupied(record.slots[day][period])) mask |= 1u << period;
    }
    return mask;
}

// The windows of a day as the day statistics count them: the free periods from the shift start
// (or the first lesson, when earlier) up to the last lesson.
int DayWindows(uint32_t mask, int shiftStart) {
    if (mask == 0) return 0;
    const int first = std::countr_zero(mask);
    const int end = 32 - std::countl_zero(mask);
    const int leading = shiftStart < first ? first - shiftStart : 0;
    return leading + (end - first - std::popcount(mask));
}

// The bits of `length` periods from `from` of one mask moved to `to` of the other.
uint32_t RunBits(uint32_t mask, int from, int length) {
    return (mask >> from) & ((1u << length) - 1u);
}

// Would exchanging the runs raise this class's windows on the two days?
bool ClassWindowsRise(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                      int length) {
    const int shiftStart = ShiftStartPeriod(record);
    const uint32_t runMask = (1u << length) - 1u;
    const uint32_t maskA = DayMask(record, dayA);
    if (dayA == dayB) {
        const uint32_t runA = RunBits(maskA, periodA, length);
        const uint32_t runB = RunBits(maskA, periodB, length);
        uint32_t after = maskA & ~(runMask << periodA) & ~(runMask << periodB);
        after |= (runB << periodA) | (runA << periodB);
        return DayWindows(after, shiftStart) > DayWindows(maskA, shiftStart);
    }
    const uint32_t maskB = DayMask(record, dayB);
    const uint32_t runA = RunBits(maskA, periodA, length);
    const uint32_t runB = RunBits(maskB, periodB, length);
    const uint32_t afterA = (maskA & ~(runMask << periodA)) | (runB << periodA);
    const uint32_t afterB = (maskB & ~(runMask << periodB)) | (runA << periodB);
    return DayWindows(afterA, shiftStart) + DayWindows(afterB, shiftStart) >
           DayWindows(maskA, shiftStart) + DayWindows(maskB, shiftStart);
}

// The first combined number in the run; 0 when it holds none.
int GroupInRun(const ClassTimetable& record, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (const int group = CombinedNumberOf(record.slots[day][p])) return group;
    }
    return 0;
}

} // namespace

bool ExchangeRaisesClassWindows(const ClassTimetable& record, int dayA, int periodA, int dayB,
                                int periodB, int length) {
    if (length <= 0 || length >= kPeriods) return false;
    if (ClassWindowsRise(record, dayA, periodA, dayB, periodB, length)) return true;
    // A combined lesson moves in every member class: their windows count as well.
    const int groupA = GroupInRun(record, dayA, periodA, length);
    const int groupB = GroupInRun(record, dayB, periodB, length);
    if (groupA == 0 && groupB == 0) return false;
    for (const ClassTimetable& member : Timetable().classes) {
        if (member.classId == record.classId) continue;
        const int memberA = GroupInRun(member, dayA, periodA, length);
        const int memberB = GroupInRun(member, dayB, periodB, length);
        const bool holds = (memberA != 0 && (memberA == groupA || memberA == groupB)) ||
                           (memberB != 0 && (memberB == groupA || memberB == groupB));
        if (holds && ClassWindowsRise(member, dayA, periodA, dayB, periodB, length)) return true;
    }
    return false;
}

bool TeacherExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int length) {
    // The teacher side is improved without giving up the class side: no new class windows.
    if (kTeacherStepsKeepClassWindows &&
        ExchangeRaisesClassWindows(record, dayA, periodA, dayB, periodB, length)) {
        return false;
    }
    if (TestExchange(record, dayA, periodA, dayB, periodB, length, true) != ExchangeOk) {
        return false;
    }
    if (!ExchangeQualityAccepts(record, dayA, periodA, dayB, periodB, length, ScoreRule::NotWorse,
                                0, true)) {
        return false;
    }
    return ExchangeRuns(record, dayA, periodA, dayB, periodB, length);
}

bool TeacherRandomExchange(ClassTimetable& record) {
    RunPosition source;
    RunPosition target;
    return PickRandomPair(record, source, target) &&
           TeacherExchange(record, source.day, source.period, target.day, target.period,
                           source.length);
}

bool CloseTeacherWindows(TeacherTimetable& teacher) {
    const int days = WeekDays();
    const int b = random(days);
    for (int k = 1; k < days; ++k) {
        const int day = (b + k) % days;
        const TeacherDay lessons = TeacherDayOf(teacher, day);
        // A day spanning fewer than three periods has no window.
        if (lessons.first < 0 || lessons.last + 1 - lessons.first < 3) continue;
        for (int period = lessons.first + 1; period < lessons.last; ++period) {
            const OccupancyCell& cell = teacher.cells[day][period];
            if (cell.occupant != 0 || (cell.flags & CellUnavailable)) continue;
            if (FillTeacherWindow(teacher, day, period, days)) return true;
        }
    }
    return false;
}

bool MoveTeacherLessonTo(TeacherTimetable& teacher, int day, int period, int targetDay,
                         int targetPeriod) {
    if (day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods || targetDay < 0 ||
        targetDay >= kMaxDays || targetPeriod < 0 || targetPeriod >= kPeriods) {
        return false;
    }
    const OccupancyCell& cell = teacher.cells[day][period];
    if (cell.flags & CellCombined) return false;
    ClassTimetable* owner = FindClassTimetable(cell.occupant);
    if (owner == nullptr || !OccupiedAt(*owner, targetDay, targetPeriod)) return false;
    const RunPosition from = RunAround(*owner, day, period);
    const RunPosition to = RunAround(*owner, targetDay, targetPeriod);
    if (from.length != to.length) return false;
    return TeacherExchange(*owner, from.day, from.period, to.day, to.period, from.length);
}

int CloseWindowsOfAllTeachers() {
    int changed = 0;
    for (TeacherTimetable& teacher : Timetable().teachers) {
        if (CloseTeacherWindows(teacher)) ++changed;
    }
    return changed;
}

} // namespace horalis
