#pragma once
// The two period-mask tables: teacher preferences (TeachersPreferences.bin) and room
// restrictions (RoomsRestrictions.bin), at most one record per teacher or room, in id order.
#include "data/Records.h"

#include <string>

namespace horalis {

std::string TeacherPreferencesPath();
std::string RoomRestrictionsPath();

// Id 0: nothing. A new record is inserted in id order, an existing one with other bytes is
// overwritten; the file is written when anything changed. False only when that write failed.
bool StoreTeacherPreference(const TeacherPreferenceRecord& record);
bool StoreRoomRestriction(const RoomRestrictionRecord& record);
// Removes every record of the id; writes the file when any was removed. False only when that
// write failed.
bool RemoveTeacherPreference(EntityId teacher);
bool RemoveRoomRestriction(EntityId room);

// Index of the record of the id, -1 when none.
int FindTeacherPreference(EntityId teacher);
int FindRoomRestriction(EntityId room);

// Reads both files and drops the records whose teacher or room is not in its table.
void LoadPeriodMaskTables();

} // namespace horalis
