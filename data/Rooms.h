#pragma once
// Rooms, their teacher and subject links, and the home-room owners derived from the classes.
// (The room restrictions are in data/PeriodMasks.h.)
#include "data/PeriodMasks.h"
#include "data/Records.h"
#include "data/UpdateResult.h"
#include "platform/WriteResult.h"

#include <vector>

namespace horalis {

// Gives the record the largest id + 1, inserts it after the last room whose number text compares
// lower and writes Rooms.csv. Returns the new id, 0 when the table cannot take it.
EntityId AddRoom(const RoomRecord& record);
UpdateResult UpdateRoom(const RoomRecord& record);
// Removes the room and its teacher and subject links (the restriction record stays for the
// caller to remove); classes lose it as home room.
bool DeleteRoom(EntityId id);

// Replace all links of the room by one link per id (ids not in their table, repeated ids and a
// room not in the room table are refused); a list equal to the current run changes nothing. The
// file is written when save is set and anything changed; a failure names the file.
[[nodiscard]] WriteResult ReplaceRoomTeachers(EntityId room, const std::vector<EntityId>& ids,
                                              bool save);
[[nodiscard]] WriteResult ReplaceRoomSubjects(EntityId room, const std::vector<EntityId>& ids,
                                              bool save);

// The morning and afternoon class of every room from the classes' home rooms; a class whose home
// room is missing or already taken in its shift loses it (in memory).
void AssignHomeRooms();

} // namespace horalis
