#pragma once
// Lesson contents for the timetable fixtures: one part with its teacher and room, and the
// same content as a lesson of a combined group.
#include "timetable/TimetableRecords.h"

#include <cstdint>

namespace horalis::testing {

// A one-part lesson in a slot.
inline void SetLesson(LessonSlot& slot, EntityId subject, EntityId teacher = 0, EntityId room = 0,
                      uint8_t roomKind = 0) {
    slot.subject[0] = subject;
    slot.teacher[0] = teacher;
    slot.room[0] = room;
    slot.roomKind[0] = roomKind;
}

// A one-part lesson content.
inline LessonSlot Lesson(EntityId subject, EntityId teacher = 0, EntityId room = 0,
                         uint8_t roomKind = 0) {
    LessonSlot slot{};
    SetLesson(slot, subject, teacher, room, roomKind);
    return slot;
}

// The same content marked as the lesson of combined group `number`.
inline LessonSlot Combined(LessonSlot slot, uint8_t number) {
    slot.flags |= SlotCombined;
    slot.combinedNumber = number;
    return slot;
}

} // namespace horalis::testing
