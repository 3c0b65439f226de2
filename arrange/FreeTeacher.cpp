#include "arrange/FreeTeacher.h"

#include "arrange/RunExchange.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

bool TeacherHasLessonIn(const TeacherTimetable& view, int day, int period, int length) {
    for (int p = period; p < period + length; ++p) {
        if (view.cells[day][p].occupant != 0) return true;
    }
    return false;
}

bool TeacherInRun(const ClassTimetable& record, int day, int period, int length, EntityId teacher) {
    for (int p = period; p < period + length; ++p) {
        if (record.slots[day][p].teacher[0] == teacher) return true;
    }
    return false;
}

int RunLengthAt(const ClassTimetable& record, int day, int period) {
    int length = 0;
    FindRun(record, 0, day, period, length);
    return length;
}

// Can run R of the class go to the candidate at (day, period), freeing the teachers in the way
// while the recursion allows it?
bool CandidateTaken(ClassTimetable& owner, EntityId teacher, int runDay, int runStart, int day,
                    int period, int length) {
    auto test = [&] { return TestExchange(owner, runDay, runStart, day, period, length, true); };
    const ExchangeResult result = test();
    if (result == ExchangeOk) return true;
    if (result != ExchangeTeacherBusy || VisitedClasses().Full()) return false;
    const EntityId candidateTeacher = owner.slots[day][period].teacher[0];
    if (FreeTeacherAt(candidateTeacher, runDay, runStart, owner.classId) && test() == ExchangeOk) {
        return true;
    }
    return FreeTeacherAt(teacher, day, period, owner.classId) && test() == ExchangeOk;
}

// The body of FreeTeacherAt, between the push and the pop of the visited class.
bool MoveLessonOfTeacher(EntityId teacher, int day, int period) {
    if (teacher == 0) return true;
    const TeacherTimetable* view = FindTeacherTimetable(teacher);
    if (view == nullptr) return true;
    if (day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods) return false;
    const OccupancyCell& cell = view->cells[day][period];
    // A combined lesson cannot be moved on behalf of one class.
    if (cell.flags & CellCombined) return false;
    ClassTimetable* owner = FindClassTimetable(cell.occupant);
    if (owner == nullptr) return true;

    int runStart = period;
    int length = 0;
    FindRun(*owner, 0, day, runStart, length);
    if (!TeacherHasLessonIn(*view, day, runStart, length)) return true;

    const int days = WeekDays();
    for (int j = 0; j < days; ++j) {
        int first = 0;
        int end = 0;
        FindDayBounds(*owner, 0, j, first, end);
        if (first + length > end) continue;
        for (int q = first; q < end;) {
            const int runLength = RunLengthAt(*owner, j, q);
            const int next = q + runLength;
            // A run as long as R, or a shorter one that together with the next run is.
            const bool candidate =
                !(j == day && q == runStart) &&
                (runLength == length || (runLength < length && next < kPeriods &&
                                         RunLengthAt(*owner, j, next) == length - runLength)) &&
                !TeacherInRun(*owner, j, q, length, teacher);
            if (candidate && CandidateTaken(*owner, teacher, day, runStart, j, q, length)) {
                return ExchangeRuns(*owner, day, runStart, j, q, length);
            }
            q = next;
        }
    }
    return false;
}

} // namespace

VisitedClassList& VisitedClasses() {
    static VisitedClassList list;
    return list;
}

bool FreeTeacherAt(EntityId teacher, int day, int period, EntityId askingClass) {
    VisitedClassList& visited = VisitedClasses();
    if (visited.Contains(askingClass) || visited.Full()) return false;
    visited.ids[visited.count++] = askingClass;
    const bool freed = MoveLessonOfTeacher(teacher, day, period);
    --visited.count;
    return freed;
}

} // namespace horalis
