#pragma once
// The weekly hours of the classes (class-hours rows), the user-defined hour blocks, and the
// values derived from them: class totals and combined numbers.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <vector>

namespace horalis {

// The weekly hours of a class-hours row in term 1 or 2 (any other term counts as 1).
inline int TermHours(const ClassHoursRecord& row, int term) {
    return term == 2 ? row.term2Hours : row.term1Hours;
}
// The same in the current term of the school settings.
int CurrentTermHours(const ClassHoursRecord& row);

// Adds one class-hours row in (class, block, subject position) order. Refused when class or
// subject is 0, both terms are 0, the subject is not in the subject table, or the class already
// has a row for the subject. Block 0 becomes the class's largest block + 1. Writes nothing.
bool AddClassHoursRow(EntityId classId, EntityId subject, uint8_t term1Hours, uint8_t term2Hours,
                      uint8_t groups, uint8_t block, const uint8_t (&letters)[kLetterSetSize],
                      uint8_t layout, uint8_t roomKind);
// The same with the fields of a parsed row (its derived teachers and combined number are not
// taken over).
bool AddClassHoursRow(const ClassHoursRecord& row);

// Replaces every row of the class by the given rows (the class taken from the argument), writes
// ClassesHours.csv when anything was removed or added, and brings the derived values up to date.
// A failure names the file that could not be written.
[[nodiscard]] WriteResult ReplaceClassHours(EntityId classId,
                                            const std::vector<ClassHoursRecord>& rows);

// Replaces the class's hour blocks; an identical run changes nothing. Writes UserHourBlocks.csv
// when anything changed; a failure names the file that could not be written.
[[nodiscard]] WriteResult ReplaceClassBlocks(EntityId classId,
                                             const std::vector<HourBlockRecord>& rows);

// Term totals of the class: every run of rows with one block number counts once, with the hours
// of its first row.
void RecomputeClassTotals(EntityId classId);
void RecomputeAllClassTotals();

// Combined numbers and letters of the class-hours rows from the combined teacher assignments.
void AssignCombinedNumbers();

} // namespace horalis
