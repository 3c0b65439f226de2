#include "regulation/FreeTeacher.h"

#include "regulation/RunExchange.h"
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

// The length of the run starting at each run start of a day (as FindRun gives it), and the
// day's bounds (as FindDayBounds gives them), from one walk over the day.
struct DayRuns {
    int lengths[kPeriods];
    int first = 0;
    int end = 0;

    void Read(const LessonSlot* slots) {
        first = 0;
        end = 0;
        bool found = false;
        for (int p = 0; p < kPeriods;) {
            const EntityId subject = slots[p].subject[0];
            int stop = p + 1;
            while (stop < kPeriods && slots[stop].subject[0] == subject) ++stop;
            lengths[p] = stop - p;
            if (subject != 0) {
                if (!found) first = p;
                found = true;
                end = stop;
            }
            p = stop;
        }
    }
};

// Can run R of the class go to the candidate at (day, period), freeing the teachers in the way
// while the recursion allows it?
bool CandidateTaken(ClassTimetable& owner, EntityId teacher, int runDay, int runStart, int day,
                    int period, int length) {
    // A freeing that moved nothing (the teacher was not held by a lesson there) leaves the
    // refusal as it was, so the test is only repeated after an exchange.
    ExchangeResult last = ExchangeOk;
    unsigned testedAt = 0;
    auto test = [&] {
        if (last == ExchangeOk || ExchangesMade() != testedAt) {
            last = TestExchange(owner, runDay, runStart, day, period, length, true);
            testedAt = ExchangesMade();
        }
        return last;
    };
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
    DayRuns runs;
    for (int j = 0; j < days; ++j) {
        runs.Read(owner->slots[j]);
        const int first = runs.first;
        const int end = runs.end;
        if (first + length > end) continue;
        // While no exchange has been made the walk visits run starts only, which the table
        // holds. A candidate that was refused may still have moved lessons (repairs stay); the
        // rest of the day is then read from the slots as they are, with the bounds of the
        // day's start.
        const unsigned exchanges = ExchangesMade();
        for (int q = first; q < end;) {
            const bool fresh = ExchangesMade() == exchanges;
            const int runLength = fresh ? runs.lengths[q] : RunLengthAt(*owner, j, q);
            const int next = q + runLength;
            auto lengthAt = [&](int p) {
                return fresh ? runs.lengths[p] : RunLengthAt(*owner, j, p);
            };
            // A run as long as R, or a shorter one that together with the next run is.
            const bool candidate =
                !(j == day && q == runStart) &&
                (runLength == length ||
                 (runLength < length && next < kPeriods && lengthAt(next) == length - runLength)) &&
                !TeacherInRun(*owner, j, q, length, teacher);
            if (candidate && CandidateTaken(*owner, teacher, day, runStart, j, q, length)) {
                return ExchangeTestedRuns(*owner, day, runStart, j, q, length);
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
