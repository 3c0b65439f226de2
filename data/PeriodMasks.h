#pragma once
// The two period-mask tables: teacher preferences (TeachersPreferences.bin) and room
// restrictions (RoomsRestrictions.bin), at most one record per teacher or room, in id order.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <string>

namespace horalis {

std::string TeacherPreferencesPath();
std::string RoomRestrictionsPath();

// Id 0: nothing. A new record is inserted in id order, an existing one with other bytes is
// overwritten; the file is written when anything changed. A failure names the file.
[[nodiscard]] WriteResult StoreTeacherPreference(const TeacherPreferenceRecord& record);
[[nodiscard]] WriteResult StoreRoomRestriction(const RoomRestrictionRecord& record);
// Removes every record of the id; writes the file when any was removed.
[[nodiscard]] WriteResult RemoveTeacherPreference(EntityId teacher);
[[nodiscard]] WriteResult RemoveRoomRestriction(EntityId room);

// Index of the record of the id, -1 when none.
int FindTeacherPreference(EntityId teacher);
int FindRoomRestriction(EntityId room);

// Reads both files and drops the records whose teacher or room is not in its table.
void LoadPeriodMaskTables();

} // namespace horalis
