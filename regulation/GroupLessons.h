#pragma once
// The test of a combined group's lesson in one member class, and the rooms its parts take,
// shared between the member classes through the GroupRoomList.
#include "timetable/TimetableRecords.h"

namespace horalis {

// One part of one member's lesson and the room chosen for it.
struct GroupRoomEntry {
    EntityId classId;
    uint8_t part; // 0..5
    EntityId subject;
    EntityId teacher;
    EntityId room; // 0: none
};

// The rooms chosen while one day and period is tried for a combined group. A group's members
// are parallel classes of one grade (16 letters at most), each with at most six parts.
struct GroupRoomList {
    static constexpr int kCapacity = 16 * kLessonParts;
    GroupRoomEntry entries[kCapacity];
    int count = 0;
};

// The process-wide list of the combined-group phase; only one arrangement runs at a time.
GroupRoomList& GroupRooms();
void ClearGroupRoomList();

// May the member's lesson (the first `parts` parts of content, with subjects, teachers and room
// kinds) stand at (day, period) for length periods? The run must be empty and not blocked, the
// subject not yet on the day, every teacher free, and every part needing a room must get one
// (recorded in the GroupRoomList). A refused test may leave entries of earlier parts behind;
// the caller clears the list before every trial.
bool TestGroupLesson(const ClassTimetable& record, int day, int period, int length, int parts,
                     const LessonSlot& content);

// The room of the first list entry of the class with that subject and teacher; 0 if none.
EntityId FindGroupRoom(EntityId classId, EntityId subject, EntityId teacher);

} // namespace horalis
