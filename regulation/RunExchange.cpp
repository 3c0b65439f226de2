#include "regulation/RunExchange.h"

#include "regulation/FreeTeacher.h"
#include "data/ArrangementSettings.h"
#include "timetable/Incompatibility.h"
#include "timetable/LessonMoves.h"
#include "timetable/RoomSearch.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// What one pass over a run finds: a longer lesson cut at its first or last slot, a fixed or
// blocked slot, and the combined number folded across the runs scanned (mixed when two
// different ones meet).
struct RunShape {
    bool cut = false;
    bool locked = false;
    bool mixed = false;
    int group = 0;
};

void ScanRun(const LessonSlot* slots, int period, int length, RunShape& shape) {
    const LessonSlot* run = slots + period;
    const LessonSlot* stop = run + length;
    const EntityId first = run->subject[0];
    const EntityId last = stop[-1].subject[0];
    if ((first != 0 && period > 0 && run[-1].subject[0] == first) ||
        (last != 0 && period + length < kPeriods && stop->subject[0] == last)) {
        shape.cut = true;
    }
    // Kept in locals: the slot bytes could alias the shape's fields.
    uint8_t flags = 0;
    bool mixed = shape.mixed;
    int group = shape.group;
    for (const LessonSlot* slot = run; slot != stop; ++slot) {
        flags |= slot->flags;
        const int number = CombinedNumberOf(*slot);
        if (number == 0) continue;
        if (group != 0 && group != number) {
            mixed = true;
        } else {
            group = number;
        }
    }
    if (flags & (SlotFixed | SlotBlocked)) shape.locked = true;
    shape.mixed = mixed;
    shape.group = group;
}

// Folds the combined numbers of a run into group; false when two different ones meet.
bool FoldGroups(const LessonSlot* slots, int period, int length, int& group) {
    for (int p = period; p < period + length; ++p) {
        const int number = CombinedNumberOf(slots[p]);
        if (number == 0) continue;
        if (group != 0 && group != number) return false;
        group = number;
    }
    return true;
}

// The common combined number of both runs (0 when none); false when they hold different ones.
bool CommonGroup(const ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                 int length, int& group) {
    group = 0;
    return FoldGroups(record.slots[dayA], periodA, length, group) &&
           FoldGroups(record.slots[dayB], periodB, length, group);
}

bool SubjectOutsideRun(const LessonSlot* slots, int period, int length, EntityId subject) {
    // The whole day in one unrolled walk; the run itself is rarely hit, so it is only checked
    // on a hit.
#pragma GCC unroll 16
    for (int p = 0; p < kPeriods; ++p) {
        if (slots[p].subject[0] == subject && (p < period || p >= period + length)) return true;
    }
    return false;
}

// IsTeacherBusy for one period already known to lie inside the week.
bool TeacherBusyAt(EntityId teacher, int day, int period, bool preferences) {
    const TeacherTimetable* view = FindTeacherTimetable(teacher);
    if (view == nullptr) return false;
    const OccupancyCell& cell = view->cells[day][period];
    return cell.occupant != 0 || (preferences && (cell.flags & CellUnavailable));
}

// Steps of the test on the slots paired one by one: the subjects on the other day, then the
// teachers that change at each period.
ExchangeResult TestSlotPairs(const ClassTimetable& record, int dayA, int periodA, int dayB,
                             int periodB, int length) {
    const bool preferences = Settings().RespectTeacherPreferences;
    const LessonSlot* daySlotsA = record.slots[dayA];
    const LessonSlot* daySlotsB = record.slots[dayB];
    // A subject already found alone on the other day need not be looked for again: the runs
    // are mostly one lesson repeated.
    EntityId clearA = 0;
    EntityId clearB = 0;
    for (int i = 0; i < length; ++i) {
        const LessonSlot& a = daySlotsA[periodA + i];
        const LessonSlot& b = daySlotsB[periodB + i];
        if (dayA != dayB) {
            const EntityId subjectA = a.subject[0];
            const EntityId subjectB = b.subject[0];
            if ((subjectA != 0 && subjectA != clearA &&
                 SubjectOutsideRun(daySlotsB, periodB, length, subjectA)) ||
                (subjectB != 0 && subjectB != clearB &&
                 SubjectOutsideRun(daySlotsA, periodA, length, subjectB))) {
                return ExchangeSubjectTwice;
            }
            clearA = subjectA;
            clearB = subjectB;
        }
        for (int part = 0; part < kLessonParts; ++part) {
            const EntityId teacherA = a.teacher[part];
            const EntityId teacherB = b.teacher[part];
            if (teacherA == teacherB) continue;
            if ((teacherA != 0 && TeacherBusyAt(teacherA, dayB, periodB + i, preferences)) ||
                (teacherB != 0 && TeacherBusyAt(teacherB, dayA, periodA + i, preferences))) {
                return ExchangeTeacherBusy;
            }
        }
    }
    return ExchangeOk;
}

bool RunHoldsGroup(const LessonSlot* slots, int period, int length, int group) {
    for (int p = period; p < period + length; ++p) {
        if (CombinedNumberOf(slots[p]) == group) return true;
    }
    return false;
}

// Another class holding the combined group's lesson in one of the two runs.
bool IsMember(const ClassTimetable& other, const ClassTimetable& record, int dayA, int periodA,
              int dayB, int periodB, int length, int group) {
    return other.classId != record.classId &&
           (RunHoldsGroup(other.slots[dayA], periodA, length, group) ||
            RunHoldsGroup(other.slots[dayB], periodB, length, group));
}

ExchangeResult TestMembers(const ClassTimetable& record, int dayA, int periodA, int dayB,
                           int periodB, int length, int group) {
    for (const ClassTimetable& member : Timetable().classes) {
        if (!IsMember(member, record, dayA, periodA, dayB, periodB, length, group)) continue;
        int memberGroup = 0;
        if (!CommonGroup(member, dayA, periodA, dayB, periodB, length, memberGroup) ||
            memberGroup != group) {
            return ExchangeStructure;
        }
        if (TestExchange(member, dayA, periodA, dayB, periodB, length, false) != ExchangeOk) {
            return ExchangeStructure;
        }
    }
    return ExchangeOk;
}

} // namespace

ExchangeResult TestExchange(const ClassTimetable& record, int dayA, int periodA, int dayB,
                            int periodB, int length, bool includeMembers) {
    const int days = WeekDays();
    if (length < 1 || dayA < 0 || dayA >= days || dayB < 0 || dayB >= days || periodA < 0 ||
        periodB < 0 || periodA + length > kPeriods || periodB + length > kPeriods ||
        RunsOverlap(dayA, periodA, dayB, periodB, length)) {
        return ExchangeOutOfRange;
    }
    // One pass over each run; the refusals keep their order (a cut before an incompatibility
    // before a locked slot or mixed groups).
    RunShape shape;
    ScanRun(record.slots[dayA], periodA, length, shape);
    ScanRun(record.slots[dayB], periodB, length, shape);
    if (shape.cut) return ExchangeStructure;
    if (MoveBreaksIncompatibility(record, dayA, periodA, dayB, periodB, length)) {
        return ExchangeIncompatible;
    }
    if (shape.locked || shape.mixed) return ExchangeStructure;
    const int group = shape.group;
    const ExchangeResult pairs = TestSlotPairs(record, dayA, periodA, dayB, periodB, length);
    if (pairs != ExchangeOk) return pairs;
    if (!SwapRoomsFound(record, dayA, periodA, dayB, periodB, length)) return ExchangeRoomsFail;
    if (!includeMembers || group == 0) return ExchangeOk;

    const ExchangeResult members = TestMembers(record, dayA, periodA, dayB, periodB, length, group);
    if (members != ExchangeOk) return members;
    // The member tests used the scratch images; the class's own rooms go back into them.
    if (!SwapRoomsFound(record, dayA, periodA, dayB, periodB, length)) return ExchangeRoomsFail;
    return ExchangeOk;
}

namespace {

unsigned exchangesMade = 0;

// ExchangeRuns once the images hold the class's rooms at the new places.
bool SwapWithImageRooms(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                        int length) {
    int group = 0;
    if (!CommonGroup(record, dayA, periodA, dayB, periodB, length, group)) return false;
    ++exchangesMade;
    SwapRuns(record, dayA, periodA, dayB, periodB, length);
    if (group == 0) return true;
    for (ClassTimetable& member : Timetable().classes) {
        if (!IsMember(member, record, dayA, periodA, dayB, periodB, length, group)) continue;
        // The lesson must move in every member class, so a member whose rooms cannot all be
        // found moves too, leaving the part without a room.
        ComputeSwapRooms(member, dayA, periodA, dayB, periodB, length);
        SwapRuns(member, dayA, periodA, dayB, periodB, length);
    }
    return true;
}

} // namespace

unsigned ExchangesMade() {
    return exchangesMade;
}

bool ExchangeRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                  int length) {
    if (RunsOverlap(dayA, periodA, dayB, periodB, length)) return false;
    if (!ComputeSwapRooms(record, dayA, periodA, dayB, periodB, length)) return false;
    return SwapWithImageRooms(record, dayA, periodA, dayB, periodB, length);
}

bool ExchangeTestedRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                        int length) {
    if (RunsOverlap(dayA, periodA, dayB, periodB, length)) return false;
    return SwapWithImageRooms(record, dayA, periodA, dayB, periodB, length);
}

bool TryExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB, int length,
                 bool repair) {
    if (RunsOverlap(dayA, periodA, dayB, periodB, length)) return false;
    const ExchangeResult result = TestExchange(record, dayA, periodA, dayB, periodB, length, true);
    if (result == ExchangeOk)
        return ExchangeTestedRuns(record, dayA, periodA, dayB, periodB, length);
    if (!repair) return false;

    auto passesNow = [&] {
        return TestExchange(record, dayA, periodA, dayB, periodB, length, true) == ExchangeOk;
    };
    // A freeing that moved nothing leaves the refusal as it was, so the test is only repeated
    // after an exchange.
    unsigned testedAt = ExchangesMade();
    auto passesAfterFreeing = [&] {
        if (ExchangesMade() == testedAt) return false;
        testedAt = ExchangesMade();
        return passesNow();
    };
    const LessonSlot& firstA = record.slots[dayA][periodA];
    const LessonSlot& firstB = record.slots[dayB][periodB];
    if (result == ExchangeTeacherBusy) {
        // The teacher of each run must be free at the other run's place.
        const EntityId teacherB = firstB.teacher[0];
        if (teacherB != 0 && FreeTeacherAt(teacherB, dayA, periodA, record.classId) &&
            passesAfterFreeing()) {
            return ExchangeTestedRuns(record, dayA, periodA, dayB, periodB, length);
        }
        const EntityId teacherA = firstA.teacher[0];
        if (teacherA != 0 && FreeTeacherAt(teacherA, dayB, periodB, record.classId) &&
            passesAfterFreeing()) {
            return ExchangeTestedRuns(record, dayA, periodA, dayB, periodB, length);
        }
        return false;
    }
    if (result == ExchangeRoomsFail) {
        auto specialised = [](const LessonSlot& slot) {
            return slot.room[0] != 0 && slot.roomKind[0] == RoomKindSpecialised;
        };
        if (specialised(firstB) && ReassignRoomsForRun(record, dayB, periodB, length) &&
            passesNow()) {
            return ExchangeTestedRuns(record, dayA, periodA, dayB, periodB, length);
        }
        if (specialised(firstA) && ReassignRoomsForRun(record, dayA, periodA, length) &&
            passesNow()) {
            return ExchangeTestedRuns(record, dayA, periodA, dayB, periodB, length);
        }
    }
    return false;
}

} // namespace horalis
