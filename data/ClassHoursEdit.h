#pragma once
// The rules of the class dialog's working hours: their order, block numbers, the choice of
// subjects, totals, and the texts of hour layouts and user-defined blocks.
#include "data/Records.h"

#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// By block, then by the position of the subject in the subject table.
void SortWorkingHours(std::vector<ClassHoursRecord>& rows);
// Runs of consecutive rows with one block number get the numbers 1, 2, 3, ...
void RenumberBlocks(std::vector<ClassHoursRecord>& rows);
// The rows after a choice of subjects: rows of subjects no longer chosen go, the blocks are
// renumbered, every new subject gets a row of its own block (all counts 0) in subject order,
// then the blocks are renumbered again and the rows sorted.
void ChooseSubjects(std::vector<ClassHoursRecord>& rows, EntityId classId,
                    const std::vector<EntityId>& chosen);
// The weekly hours of both terms; a block counts once, with the hours of its first row.
struct TermTotals {
    int term1 = 0;
    int term2 = 0;
};
TermTotals WorkingTotals(const std::vector<ClassHoursRecord>& rows);

// "2 x 2, 1 x 1": the blocks the arrangement makes of the hours by the layout, equal sizes
// counted together in the order they first occur.
std::string LayoutText(int hours, int days, int layout);
// The user-defined blocks as "count x size" pairs joined by ", ".
std::string HourBlocksText(const HourBlockRecord& blocks);
// Reads up to five pairs of whole numbers, count then size, any run of non-digits between them.
// False for a zero count or size, a sixth pair or a count without a size.
bool ParseHourBlocks(std::string_view text, HourBlockRecord& blocks);
int HourBlocksHours(const HourBlockRecord& blocks);
int HourBlocksCount(const HourBlockRecord& blocks);

} // namespace horalis
