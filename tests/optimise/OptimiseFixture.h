#pragma once
// A small school for the worker and room distribution tests, in a program folder of its own:
// four classes, six subjects, four teachers and seven rooms (specialised rooms first in the
// room table, then the two home rooms), with class hours rows that name a room kind.
#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace horalis::testing {

constexpr EntityId kClassA = 1001;        // 10 а, morning, home room 21
constexpr EntityId kClassB = 1002;        // 10 б, morning, home room 22
constexpr EntityId kClassNoHome = 1003;   // 10 в, morning, no home room
constexpr EntityId kAfternoonClass = 501; // 5 а, afternoon, home room 21
constexpr EntityId kMaths = 1, kChemistry = 2, kSport = 3, kMusic = 4, kIT = 5, kArt = 6;
constexpr EntityId kTeacherMaths = 11, kTeacherChemistry = 12, kTeacherSport = 13,
                   kTeacherStudio = 14;
// Table order: lab, gym, two computer rooms, the studio of one teacher, the two home rooms.
constexpr EntityId kLab = 23, kGym = 24, kComputer1 = 25, kComputer2 = 26, kStudio = 27,
                   kHomeA = 21, kHomeB = 22;

template <size_t N> void SetText(char (&field)[N], const char* utf8) {
    const std::string bytes = Utf8ToCp1251(utf8);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

inline void AddSubject(EntityId id, const char* name) {
    SubjectRecord row{};
    row.id = id;
    SetText(row.name, name);
    Data().subjects.Append(row);
}

inline void AddTeacher(EntityId id, const char* name) {
    TeacherRecord row{};
    row.id = id;
    SetText(row.name, name);
    Data().teachers.Append(row);
}

inline void AddClass(EntityId id, const char* symbol, uint8_t shift, EntityId homeRoom) {
    ClassRecord row{};
    row.id = id;
    row.grade = static_cast<uint8_t>(id / 100);
    row.letter = static_cast<uint8_t>(0xE0 + id % 100 - 1);
    SetText(row.symbol, symbol);
    row.shift = shift;
    row.homeRoom = homeRoom;
    Data().classes.Append(row);
}

inline void AddRoom(EntityId id, EntityId morningClass = 0, EntityId afternoonClass = 0) {
    RoomRecord row{};
    row.id = id;
    row.morningClass = morningClass;
    row.afternoonClass = afternoonClass;
    Data().rooms.Append(row);
}

inline void AddHoursRow(EntityId classId, uint8_t block, EntityId subject, uint8_t roomKind,
                        EntityId teacher) {
    ClassHoursRecord row{};
    row.classId = classId;
    row.block = block;
    row.subject = subject;
    row.term1Hours = row.term2Hours = 2;
    row.roomKind = roomKind;
    row.teachers[0] = teacher;
    Data().classHours.Append(row);
}

// The rows every class has: Maths in its own room, Chemistry, Sport and IT in specialised rooms,
// Music without a room; Art has no row.
inline void AddStandardHours(EntityId classId) {
    AddHoursRow(classId, 1, kMaths, RoomKindClassRoom, kTeacherMaths);
    AddHoursRow(classId, 2, kChemistry, RoomKindSpecialised, kTeacherChemistry);
    AddHoursRow(classId, 3, kSport, RoomKindSpecialised, kTeacherSport);
    AddHoursRow(classId, 4, kIT, RoomKindSpecialised, kTeacherStudio);
    AddHoursRow(classId, 5, kMusic, RoomKindNone, kTeacherStudio);
}

inline void BuildSmallSchool() {
    ResetSchoolData();
    AddSubject(kMaths, "Математика");
    AddSubject(kChemistry, "Химия");
    AddSubject(kSport, "Физкултура");
    AddSubject(kMusic, "Музика");
    AddSubject(kIT, "Информатика");
    AddSubject(kArt, "Изобразително");
    AddTeacher(kTeacherMaths, "Иванова");
    AddTeacher(kTeacherChemistry, "Петров");
    AddTeacher(kTeacherSport, "Георгиев");
    AddTeacher(kTeacherStudio, "Димитрова");
    AddClass(kAfternoonClass, "5 а", 1, kHomeA);
    AddClass(kClassA, "10 а", 0, kHomeA);
    AddClass(kClassB, "10 б", 0, kHomeB);
    AddClass(kClassNoHome, "10 в", 0, 0);
    AddRoom(kLab);
    AddRoom(kGym);
    AddRoom(kComputer1);
    AddRoom(kComputer2);
    AddRoom(kStudio);
    AddRoom(kHomeA, kClassA, kAfternoonClass);
    AddRoom(kHomeB, kClassB);
    SchoolData& data = Data();
    data.roomSubjects.Append(RoomLink{kLab, kChemistry});
    data.roomSubjects.Append(RoomLink{kGym, kSport});
    data.roomSubjects.Append(RoomLink{kComputer1, kIT});
    data.roomSubjects.Append(RoomLink{kComputer2, kIT});
    data.roomSubjects.Append(RoomLink{kHomeA, kMaths});
    data.roomSubjects.Append(RoomLink{kHomeB, kMaths});
    data.roomTeachers.Append(RoomLink{kStudio, kTeacherStudio});
    for (EntityId id : {kAfternoonClass, kClassA, kClassB, kClassNoHome}) AddStandardHours(id);
}

// A one-part lesson content without a room.
inline LessonSlot Lesson(EntityId subject, EntityId teacher) {
    LessonSlot slot{};
    slot.subject[0] = subject;
    slot.teacher[0] = teacher;
    return slot;
}

inline LessonSlot WithPart(LessonSlot slot, int part, EntityId subject, EntityId teacher) {
    slot.subject[part] = subject;
    slot.teacher[part] = teacher;
    return slot;
}

inline LessonSlot Combined(LessonSlot slot, uint8_t number) {
    slot.flags |= SlotCombined;
    slot.combinedNumber = number;
    return slot;
}

// The small school over a temporary program folder holding "Data", and an empty store.
class SmallSchoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/optimise-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder_ = made;
        SetProgramFolder(folder_);
        ASSERT_TRUE(MakeFolders(DataFolder()));
        BuildSmallSchool();
        ResetArrangementSettings();
        ClearTimetableStore();
        ResetTimetableModel();
    }
    void TearDown() override {
        ClearTimetableStore();
        ResetSchoolData();
        ResetArrangementSettings();
        SetProgramFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }
    static const LessonSlot& Slot(EntityId classId, int day, int period) {
        return Class(classId).slots[day][period];
    }
    static const OccupancyCell& RoomCell(EntityId room, int day, int period) {
        return FindRoomTimetable(room)->cells[day][period];
    }
    static const OccupancyCell& TeacherCell(EntityId teacher, int day, int period) {
        return FindTeacherTimetable(teacher)->cells[day][period];
    }
    // Puts the lesson into the run with its teachers' cells.
    static void Put(EntityId classId, int day, int period, int count, const LessonSlot& content) {
        PutLesson(Class(classId), day, period, count, content);
    }

    std::string folder_;
};

} // namespace horalis::testing
