#pragma once
// One attempt of the initial automatic arrangement: the lessons planned by hand in the start
// timetable are fixed where they stand, every other block of the class hours is placed phase by
// phase (blocks of three or more hours, combined groups, blocks of two, single hours), the
// improvement step tidies each class and the eight before it as they are placed, and a consistent
// result is stored as the final timetable. Blocks that find no place are listed in "Horalis.log".
#include "platform/WriteResult.h"
#include "timetable/TimetableRecords.h"

#include <functional>

namespace horalis {

// What an ArrangementProgress call reports.
enum ArrangementProgressKind : int {
    ProgressPlacementPhase = 1, // value 3: blocks of three or more hours, 2: of two, 1: single
    ProgressGroupPhase = 2,     // the combined groups are placed (value 0)
    ProgressCheck = 3,          // the consistency check starts (value 0)
    ProgressClass = 11,         // value: the id of the class about to be placed
};

// Called on the arranging thread with (kind, value); may be empty.
using ArrangementProgress = std::function<void(int kind, int value)>;

struct [[nodiscard]] ArrangementAttempt {
    int unplaced = 0;    // blocks left unplaced
    WriteResult written; // the first failed write of the log, the final timetable or the snapshot
};

// One attempt. Lessons take teachers only with useTeachers and room kinds only with useRooms.
// Afterwards either the final timetable is loaded and stored (the store was consistent; also when
// hours were left unplanned) or the start timetable is loaded again (inconsistent: the attempt is
// discarded); Timetable().inconsistent and Timetable().hoursLeftUnplanned tell which. The log
// lists each block left unplaced once (a combined group's block once per member class) and
// nothing else: blocks that failed in an earlier phase and found a place in the last one are not
// listed. A final timetable that could not be written stays loaded; `written` names the file.
ArrangementAttempt RunInitialArrangement(bool useTeachers, bool useRooms,
                                         const ArrangementProgress& progress);

// The blocks of the class whose day blocks are at least threshold hours long (0: every block
// still missing), then one improvement step on the class and on each of the eight classes before
// it in the array. Combined groups' rows are left to PlaceCombinedGroup. The record must be the
// store's. Returns the number of blocks that found no place.
int PlaceClassBlocks(ClassTimetable& record, int threshold, bool useTeachers, bool useRooms);

// Places the lesson of combined group `group` in every member class, block by block of the day
// pattern of its first class-hours row. -1 when no class-hours row carries the group; otherwise
// the number of blocks left unplaced, counted once per member class.
int PlaceCombinedGroup(int group);

} // namespace horalis
