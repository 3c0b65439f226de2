#pragma once
// A small school in memory for the timetable tests: three classes, five subjects, three
// teachers and three rooms, with the store reset over them and, for file tests, a program
// folder of its own.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace horalis::testing {

constexpr EntityId kMorningClass = 1001;   // 10 а, home room 21
constexpr EntityId kAfternoonClass = 1002; // 10 б, afternoon shift
constexpr EntityId kSmallClass = 501;      // 5 а
constexpr EntityId kMaths = 1, kHistory = 2, kSport = 3, kMusic = 4, kArt = 5;
constexpr EntityId kTeacherA = 11, kTeacherB = 12, kTeacherC = 13;
constexpr EntityId kRoomA = 21, kRoomB = 22, kRoomC = 23;

inline ClassRecord MakeClass(EntityId id, uint8_t shift, EntityId homeRoom) {
    ClassRecord row{};
    row.id = id;
    row.grade = static_cast<uint8_t>(id / 100);
    row.letter = static_cast<uint8_t>(0xE0 + id % 100 - 1);
    row.shift = shift;
    row.homeRoom = homeRoom;
    return row;
}

// Fills the school tables (classes deliberately out of id order) and resets the store.
inline void BuildSmallSchool() {
    ResetSchoolData();
    SchoolData& data = Data();
    for (EntityId id : {kMaths, kHistory, kSport, kMusic, kArt}) {
        SubjectRecord row{};
        row.id = id;
        data.subjects.Append(row);
    }
    for (EntityId id : {kTeacherA, kTeacherB, kTeacherC}) {
        TeacherRecord row{};
        row.id = id;
        data.teachers.Append(row);
    }
    for (EntityId id : {kRoomA, kRoomB, kRoomC}) {
        RoomRecord row{};
        row.id = id;
        data.rooms.Append(row);
    }
    data.classes.Append(MakeClass(kMorningClass, 0, kRoomA));
    data.classes.Append(MakeClass(kAfternoonClass, 1, 0));
    data.classes.Append(MakeClass(kSmallClass, 0, 0));
    ResetArrangementSettings();
    ClearTimetableStore();
    ResetTimetableModel();
}

// A one-part lesson in a slot.
inline void SetLesson(LessonSlot& slot, EntityId subject, EntityId teacher = 0, EntityId room = 0,
                      uint8_t roomKind = 0) {
    slot.subject[0] = subject;
    slot.teacher[0] = teacher;
    slot.room[0] = room;
    slot.roomKind[0] = roomKind;
}

// Fixture with the small school and a temporary program folder holding "Data".
class SmallSchoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/timetable-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder_ = made;
        SetProgramFolder(folder_);
        ASSERT_TRUE(MakeFolders(DataFolder()));
        BuildSmallSchool();
    }
    void TearDown() override {
        ClearTimetableStore();
        ResetSchoolData();
        ResetArrangementSettings();
        SetProgramFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;

public:
    ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }
};

} // namespace horalis::testing
