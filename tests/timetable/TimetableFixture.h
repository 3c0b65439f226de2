#pragma once
// A small school in memory for the timetable tests: three classes, five subjects, three
// teachers and three rooms, with the store reset over them and, for file tests, a program
// folder of its own.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "tests/support/Lessons.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/SchoolRecords.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

namespace horalis::testing {

constexpr EntityId kMorningClass = 1001;   // 10 а, home room 21
constexpr EntityId kAfternoonClass = 1002; // 10 б, afternoon shift
constexpr EntityId kSmallClass = 501;      // 5 а
constexpr EntityId kMaths = 1, kHistory = 2, kSport = 3, kMusic = 4, kArt = 5;
constexpr EntityId kTeacherA = 11, kTeacherB = 12, kTeacherC = 13;
constexpr EntityId kRoomA = 21, kRoomB = 22, kRoomC = 23;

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

// Fixture with the small school and a temporary program folder holding "Data".
class SmallSchoolTest : public ProgramFolderTest {
protected:
    SmallSchoolTest() : ProgramFolderTest("timetable-test", true) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        BuildSmallSchool();
    }
    void TearDown() override {
        ClearTimetableStore();
        ResetSchoolData();
        ResetArrangementSettings();
        ProgramFolderTest::TearDown();
    }

public:
    ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }
};

} // namespace horalis::testing
