#pragma once
// The room distribution: every part of every lesson in the store that needs a room gets one.
// Home rooms go first, so that every class gets its own room wherever it is free; specialised
// rooms are then handed out class by class in id order, each part taking the first free fitting
// room in room-table order. Lessons never move in time.
#include "timetable/TimetableRecords.h"

#include <string>

namespace horalis {

// Clears every planned room of the store and plans them all again. With a report, one line per
// lesson part left without a free room is appended to it (nullptr: no report). Returns the
// number of such parts; the store's hoursLeftUnplanned flag tells whether there was any.
int DistributeRooms(std::string* report);
// Parts left without a room since the last DistributeRooms began.
int RoomShortageCount();

// One class in one pass: the room kinds of its lessons from its class hours rows, then a room
// for every part of the pass's kind (the home room, or a specialised room).
void AssignRoomsForClass(ClassTimetable& record, bool classRoomsPass, bool specialisedRoomsPass,
                         std::string* report);

// A walk over the room table, in table order, through the rooms that fit a lesson part
// (RoomFitsLesson).
struct FittingRoomWalk {
    int position = -1; // row of the last room given, -1 before the first
};
// Restarts the walk at the first room; false when no room fits.
bool FirstFittingRoom(FittingRoomWalk& walk, EntityId subject, EntityId teacher, EntityId classId,
                      bool afternoon, EntityId& room);
// The next fitting room after the previous one; at the end of the table false, and the walk
// starts again at the first room on the next call.
bool NextFittingRoom(FittingRoomWalk& walk, EntityId subject, EntityId teacher, EntityId classId,
                     bool afternoon, EntityId& room);

// Appends "\r\n <class>, <subject>, <teacher>, <day>, <n> ч." for the part at that day and
// period (subject and teacher only when they exist; n counts from the shift's first period).
// Nothing without a report or when the class no longer exists.
void ReportMissingRoom(std::string* report, const ClassTimetable& record, int day, int period,
                       int part);

// "Понеделник" .. "Събота" in Windows-1251 for days 0..5; empty for any other day.
const std::string& WeekDayName(int day);

} // namespace horalis
