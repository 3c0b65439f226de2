/*
 * Keeps the subject-group table sorted by class, group and subject, removes and replaces whole
 * groups, and writes SubjectGroups.csv. StoreSubjectGroup picks a number and drops the group's old
 * rows. It then inserts one row per class and subject pair, and finally sorts and writes.
 */
#include "data/SubjectGroups.h"

#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/LoadRules.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"

#include <algorithm>
#include <tuple>

namespace horalis {

bool AddSubjectGroupRow(const SubjectGroupRecord& record) {
    return InsertLoadedSubjectGroup(record);
}

int RemoveSubjectGroup(int group) {
    return RemoveWhere(Data().subjectGroups,
                       [&](const SubjectGroupRecord& r) { return r.group == group; });
}

void SortSubjectGroups() {
    std::vector<SubjectGroupRecord> rows = Data().subjectGroups.Copy();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return SortKey(a.classId, a.group, a.subject) < SortKey(b.classId, b.group, b.subject);
    });
    Data().subjectGroups.Assign(rows);
}

WriteResult WriteSubjectGroups() {
    SortSubjectGroups();
    return WriteDataFile(DataFile::SubjectGroups);
}

int FreeSubjectGroupNumber() {
    bool used[256] = {};
    // Group is a byte, so every value indexes the 256-entry array; number 0 is never offered.
    for (const SubjectGroupRecord& row : Data().subjectGroups) used[row.group] = true;
    for (int group = 1; group <= 255; ++group)
        if (!used[group]) return group;
    return 0;
}

int StoreSubjectGroup(int group, const std::vector<EntityId>& classes,
                      const std::vector<EntityId>& subjects) {
    // A group needs at least one class and two subjects; numbers above 255 do not fit the byte
    // field.
    if (classes.empty() || subjects.size() < 2 || group < 0 || group > 255) return 0;
    if (group == 0) group = FreeSubjectGroupNumber();
    if (group == 0) return 0;
    RemoveSubjectGroup(group);
    for (EntityId classId : classes)
        for (EntityId subject : subjects)
            AddSubjectGroupRow(SubjectGroupRecord{classId, static_cast<uint8_t>(group), subject});
    NoteDataWrite(WriteSubjectGroups());
    return group;
}

WriteResult DeleteSubjectGroup(int group) {
    RemoveSubjectGroup(group);
    return WriteSubjectGroups();
}

} // namespace horalis
