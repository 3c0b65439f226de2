#pragma once
// Groups of incompatible subjects: rows (class, group, subject) kept in that order.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <vector>

namespace horalis {

// Adds a row in order; refused when group or subject is 0 or the same row exists.
bool AddSubjectGroupRow(const SubjectGroupRecord& record);
// Removes every row of the group; returns how many. Writes nothing.
int RemoveSubjectGroup(int group);
void SortSubjectGroups();
// Sorts the table and writes SubjectGroups.csv.
[[nodiscard]] WriteResult WriteSubjectGroups();

// The smallest group number from 1 upward that no row uses; 0 when all 255 are taken.
int FreeSubjectGroupNumber();
// Stores a group as the editor closes with OK: group 0 takes FreeSubjectGroupNumber(); every row
// of the group is replaced by one row per class and subject; the file is written. Returns the
// group number, 0 when refused (no class, fewer than two subjects, no free number).
int StoreSubjectGroup(int group, const std::vector<EntityId>& classes,
                      const std::vector<EntityId>& subjects);
// Removes the group and writes the file.
[[nodiscard]] WriteResult DeleteSubjectGroup(int group);

} // namespace horalis
