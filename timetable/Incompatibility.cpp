// The subject group rows are kept ordered by class, group and subject, so the rows of a class
// are found by bisection; the tests allocate nothing (they run inside the exchange test).
#include "timetable/Incompatibility.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"

#include <algorithm>
#include <cstdint>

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

// The class's rows folded once per test: for each subject the set of groups (bit i = the i-th
// stretch of rows of one group) that hold it, so a pair of subjects is judged by one AND instead
// of a walk over the rows. Classes with more subjects or groups than the bits hold fall back to
// the walk.
struct GroupSets {
    static constexpr int kCapacity = 64;
    int count = 0;
    bool complete = true;
    EntityId subjects[kCapacity];
    uint64_t groups[kCapacity];

    uint64_t Of(EntityId subject) const {
        for (int i = 0; i < count; ++i) {
            if (subjects[i] == subject) return groups[i];
        }
        return 0;
    }
};

void FoldGroups(RowSpan rows, GroupSets& sets) {
    int stretch = -1;
    uint8_t group = 0;
    for (const SubjectGroupRecord* row = rows.first; row != rows.end; ++row) {
        if (stretch < 0 || row->group != group) {
            group = row->group;
            ++stretch;
        }
        if (stretch >= GroupSets::kCapacity) {
            sets.complete = false;
            return;
        }
        int at = 0;
        while (at < sets.count && sets.subjects[at] != row->subject) ++at;
        if (at == sets.count) {
            if (sets.count == GroupSets::kCapacity) {
                sets.complete = false;
                return;
            }
            sets.subjects[sets.count] = row->subject;
            sets.groups[sets.count] = 0;
            ++sets.count;
        }
        sets.groups[at] |= uint64_t{1} << stretch;
    }
}

bool Incompatible(const ClassTimetable& record, const GroupSets& sets, EntityId moving,
                  uint64_t movingGroups, EntityId there) {
    if (there == 0 || there == moving) return false;
    if (!sets.complete) return SubjectsIncompatible(record.classId, moving, there);
    return (sets.Of(there) & movingGroups) != 0;
}

// Does a part-0 subject of the moving run meet an incompatible subject on the target day, as the
// day would be after the exchange (outside the target run; where the moving run itself lies on
// that day, the other run's subjects take its place)?
bool MeetsIncompatible(const ClassTimetable& record, const GroupSets& sets, int fromDay,
                       int fromPeriod, int toDay, int toPeriod, int count) {
    const LessonSlot* from = record.slots[fromDay];
    const LessonSlot* to = record.slots[toDay];
    for (int i = 0; i < count; ++i) {
        const EntityId moving = from[fromPeriod + i].subject[0];
        if (moving == 0) continue;
        const uint64_t movingGroups = sets.complete ? sets.Of(moving) : ~uint64_t{0};
        if (movingGroups == 0) continue; // in no group: compatible with everything
        for (int p = 0; p < kPeriods; ++p) {
            if (RunHolds(toPeriod, count, p)) continue;
            EntityId there = to[p].subject[0];
            if (fromDay == toDay && RunHolds(fromPeriod, count, p)) {
                there = to[toPeriod + p - fromPeriod].subject[0];
            }
            if (Incompatible(record, sets, moving, movingGroups, there)) return true;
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
    GroupSets sets;
    FoldGroups(rows, sets);
    return MeetsIncompatible(record, sets, dayA, periodA, dayB, periodB, count) ||
           MeetsIncompatible(record, sets, dayB, periodB, dayA, periodA, count);
}

} // namespace horalis
