#include "optimise/TeacherMoves.h"

#include "optimise/MoveSupport.h"
#include "optimise/Random.h"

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

} // namespace

bool TeacherExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int length) {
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
