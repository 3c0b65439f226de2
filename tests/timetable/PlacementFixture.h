#pragma once
// The small school of the timetable tests with what the placement tests need on top: lessons
// built as slot contents, room links and home-room owners, closed periods, and combined lessons
// put into several classes.
#include "TimetableFixture.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace horalis::testing {

// A lesson with a second part (a class split into two groups).
inline LessonSlot TwoGroupLesson(EntityId subject, EntityId teacher, EntityId room, uint8_t kind,
                                 EntityId subject2, EntityId teacher2, EntityId room2,
                                 uint8_t kind2) {
    LessonSlot slot = Lesson(subject, teacher, room, kind);
    slot.subject[1] = subject2;
    slot.teacher[1] = teacher2;
    slot.room[1] = room2;
    slot.roomKind[1] = kind2;
    return slot;
}

class PlacementTest : public SmallSchoolTest {
public:
    // 10 а owns room A in the morning; nothing else is linked.
    void SetUp() override {
        SmallSchoolTest::SetUp();
        RoomRow(kRoomA).morningClass = kMorningClass;
    }

    RoomRecord& RoomRow(EntityId room) {
        for (RoomRecord& row : Data().rooms) {
            if (row.id == room) return row;
        }
        ADD_FAILURE() << "no room " << room;
        return Data().rooms[0];
    }
    static void LinkSubjects(EntityId room, std::initializer_list<EntityId> subjects) {
        for (EntityId subject : subjects) Data().roomSubjects.Append(RoomLink{room, subject});
    }
    static void LinkTeachers(EntityId room, std::initializer_list<EntityId> teachers) {
        for (EntityId teacher : teachers) Data().roomTeachers.Append(RoomLink{room, teacher});
    }

    static OccupancyCell& TeacherCell(EntityId id, int day, int period) {
        return FindTeacherTimetable(id)->cells[day][period];
    }
    static OccupancyCell& RoomCell(EntityId id, int day, int period) {
        return FindRoomTimetable(id)->cells[day][period];
    }
    static void CloseTeacher(EntityId id, int day, int period) {
        TeacherCell(id, day, period).flags |= CellUnavailable;
    }
    static void CloseRoom(EntityId id, int day, int period) {
        RoomCell(id, day, period).flags |= CellUnavailable;
    }

    // Puts the content into the store through PutLesson.
    void Put(EntityId classId, int day, int period, int count, const LessonSlot& content) {
        PutLesson(Class(classId), day, period, count, content);
    }
    // Books a room or a teacher for a lesson of another class (the small class 5 а).
    void BusyTeacher(EntityId teacher, int day, int period, EntityId subject = kArt) {
        Put(kSmallClass, day, period, 1, Lesson(subject, teacher));
    }
    void BusyRoom(EntityId room, int day, int period, EntityId subject = kArt) {
        Put(kSmallClass, day, period, 1, Lesson(subject, 0, room, RoomKindSpecialised));
    }

    const LessonSlot& Slot(EntityId classId, int day, int period) {
        return Class(classId).slots[day][period];
    }
    static bool SameSlot(const LessonSlot& a, const LessonSlot& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

// The store agrees with its views after an operation.
#define EXPECT_STORE_CONSISTENT() EXPECT_FALSE(CheckTimetableConsistency())

} // namespace horalis::testing
