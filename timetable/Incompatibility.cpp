// The subject group rows are kept ordered by class, group and subject, so the rows of a class
// are found by bisection; the tests allocate nothing (they run inside the exchange test).
#include "timetable/Incompatibility.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"

#include <algorithm>

namespace horalis {

namespace {

struct RowSpan {
    const SubjectGroupRecord* first;
    const SubjectGroupRecord* end;
};

RowSpan RowsOfClass(EntityId classId) {
    const RecordTable<SubjectGroupRecord>& table = Data().subjectGroups;
    const SubjectGroupRecord* first = std::lower_bound(
        table.begin(), table.end(), classId,
        [](const SubjectGroupRecord& row, EntityId id) { return row.classId < id; });
    const SubjectGroupRecord* end = first;
    while (end != table.end() && end->classId == classId) ++end;
    return {first, end};
}

bool RunHolds(int period, int count, int p) {
    return p >= period && p < period + count;
}

// Does a part-0 subject of the moving run meet an incompatible subject on the target day, as the
// day would be after the exchange (outside the target run; where the moving run itself lies on
// that day, the other run's subjects take its place)?
bool MeetsIncompatible(const ClassTimetable& record, int fromDay, int fromPeriod, int toDay,
                       int toPeriod, int count) {
    const LessonSlot* from = record.slots[fromDay];
    const LessonSlot* to = record.slots[toDay];
    for (int i = 0; i < count; ++i) {
        const EntityId moving = from[fromPeriod + i].subject[0];
        if (moving == 0) continue;
        for (int p = 0; p < kPeriods; ++p) {
            if (RunHolds(toPeriod, count, p)) continue;
            EntityId there = to[p].subject[0];
            if (fromDay == toDay && RunHolds(fromPeriod, count, p)) {
                there = to[toPeriod + p - fromPeriod].subject[0];
            }
            if (there != 0 && SubjectsIncompatible(record.classId, moving, there)) return true;
        }
    }
    return false;
}

} // namespace

bool SubjectsIncompatible(EntityId classId, EntityId subjectA, EntityId subjectB) {
    if (subjectA == subjectB || subjectA == 0 || subjectB == 0) return false;
    const RowSpan rows = RowsOfClass(classId);
    // Within the class the rows of one group stand together.
    for (const SubjectGroupRecord* row = rows.first; row != rows.end;) {
        const uint8_t group = row->group;
        bool hasA = false;
        bool hasB = false;
        for (; row != rows.end && row->group == group; ++row) {
            hasA = hasA || row->subject == subjectA;
            hasB = hasB || row->subject == subjectB;
        }
        if (hasA && hasB) return true;
    }
    return false;
}

bool MoveBreaksIncompatibility(const ClassTimetable& record, int dayA, int periodA, int dayB,
                               int periodB, int count) {
    if (!Settings().RespectIncompatibleSubjects) return false;
    if (!IsValidRun(dayA, periodA, count) || !IsValidRun(dayB, periodB, count)) return false;
    const RowSpan rows = RowsOfClass(record.classId);
    if (rows.first == rows.end) return false;
    return MeetsIncompatible(record, dayA, periodA, dayB, periodB, count) ||
           MeetsIncompatible(record, dayB, periodB, dayA, periodA, count);
}

} // namespace horalis
