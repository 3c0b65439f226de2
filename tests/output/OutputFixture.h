#pragma once
// A small school with a finished timetable for the writer tests: two morning classes and one
// afternoon class, a lesson split into two groups, a combined group of 10 а and 10 б, and a
// room nobody uses. The afternoon starts at period 8; the week has five days.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/SchoolRecords.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace horalis::testing {

// Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

// The lines (UTF-8), each ended by CR LF, as Windows-1251 bytes.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text += W(line) + "\r\n";
    return text;
}

constexpr EntityId kClass10a = 1001, kClass10b = 1002, kClass11a = 1101;
constexpr EntityId kMaths = 1, kEnglish = 2, kGerman = 3, kSport = 4, kChemistry = 5;
constexpr EntityId kPetrov = 11, kIlieva = 12, kKolev = 13, kDimova = 14;
constexpr EntityId kRoom101 = 21, kRoom102 = 22, kHall = 23, kLab = 24, kStore = 25;
constexpr uint8_t kSportGroup = 1; // combined number of 10 а and 10 б in sport

inline void ClearSchoolTables() {
    ResetSchoolData();
}

inline void AddSubject(EntityId id, std::string_view number, std::string_view name,
                       std::string_view fullName) {
    SubjectRecord row{};
    row.id = id;
    SetFixedText(row.number, number);
    SetFixedText(row.name, W(name));
    SetFixedText(row.fullName, W(fullName));
    Data().subjects.Append(row);
}

inline void AddTeacher(EntityId id, std::string_view number, std::string_view name) {
    TeacherRecord row{};
    row.id = id;
    SetFixedText(row.number, number);
    SetFixedText(row.name, W(name));
    Data().teachers.Append(row);
}

inline void AddRoom(EntityId id, std::string_view number, std::string_view name) {
    RoomRecord row{};
    row.id = id;
    SetFixedText(row.number, W(number));
    SetFixedText(row.name, W(name));
    Data().rooms.Append(row);
}

// A class-hours row with its derived teachers and combined number set directly.
inline ClassHoursRecord& AddHoursRow(EntityId classId, uint8_t block, EntityId subject,
                                     uint8_t hours, uint8_t groups,
                                     std::initializer_list<EntityId> teachers,
                                     uint8_t roomKind = 0) {
    ClassHoursRecord row{};
    row.classId = classId;
    row.block = block;
    row.subject = subject;
    row.term1Hours = hours;
    row.term2Hours = hours;
    row.groups = groups;
    row.roomKind = roomKind;
    int at = 0;
    for (EntityId teacher : teachers) row.teachers[at++] = teacher;
    Data().classHours.Append(row);
    return Data().classHours[Data().classHours.Count() - 1];
}

inline void SetPart(LessonSlot& slot, int part, EntityId subject, EntityId teacher, EntityId room) {
    slot.subject[part] = subject;
    slot.teacher[part] = teacher;
    slot.room[part] = room;
    slot.roomKind[part] = room != 0 ? 2 : 0;
}

// The class's timetable with every slot emptied.
inline ClassTimetable& EmptyWeek(EntityId classId) {
    ClassTimetable& record = *FindClassTimetable(classId);
    std::memset(record.slots, 0, sizeof record.slots);
    return record;
}

inline void SetCombined(LessonSlot& slot, uint8_t number) {
    slot.flags |= SlotCombined;
    slot.combinedNumber = number;
}

// The school tables, the settings and the timetable store of the fixture.
inline void BuildExportSchool() {
    ClearSchoolTables();
    ResetConfigRecords();
    ResetArrangementSettings();
    Settings().DaysPerWeek = 5;
    Settings().AfternoonFirstPeriod = 8;
    Settings().UseRooms = 1;

    AddSubject(kMaths, "01", "Математика", "Математика");
    AddSubject(kEnglish, "02", "Английски", "Английски език");
    AddSubject(kGerman, "03", "Немски", "Немски език");
    AddSubject(kSport, "04", "Физическо", "Физическо възпитание и спорт");
    AddSubject(kChemistry, "05", "Химия", ""); // no full name: written by its name

    AddClass(kClass10a, "10 а", 0, kRoom101);
    AddClass(kClass10b, "10 б", 0);
    AddClass(kClass11a, "11 а", 1);

    AddTeacher(kPetrov, "01", "Иван Петров");
    AddTeacher(kIlieva, "02", "Мария Илиева");
    AddTeacher(kKolev, "03", "Георги Колев");
    AddTeacher(kDimova, "04", "Анна Димова");

    AddRoom(kRoom101, "101", "Мат. кабинет");
    AddRoom(kRoom102, "102", "Езиков");
    AddRoom(kHall, "201", "Салон");
    AddRoom(kLab, "301", "Лаборатория");
    AddRoom(kStore, "401", "Склад");

    AddHoursRow(kClass10a, 1, kMaths, 1, 0, {kPetrov});
    AddHoursRow(kClass10a, 2, kEnglish, 1, 0, {kIlieva});
    AddHoursRow(kClass10a, 2, kGerman, 1, 0, {kKolev});
    AddHoursRow(kClass10a, 3, kSport, 1, 0, {kKolev}).combinedNumber = kSportGroup;
    AddHoursRow(kClass10a, 4, kChemistry, 1, 0, {kPetrov});
    AddHoursRow(kClass10b, 1, kMaths, 1, 0, {kPetrov});
    AddHoursRow(kClass10b, 2, kSport, 1, 0, {kKolev}).combinedNumber = kSportGroup;
    AddHoursRow(kClass11a, 1, kMaths, 1, 0, {kDimova});
    AddHoursRow(kClass11a, 2, kChemistry, 1, 0, {kDimova});

    ClearTimetableStore();
    ResetTimetableModel();
    ClassTimetable& a = *FindClassTimetable(kClass10a);
    SetPart(a.slots[0][1], 0, kMaths, kPetrov, kRoom101);
    SetPart(a.slots[0][2], 0, kEnglish, kIlieva, kRoom102); // split into two groups
    SetPart(a.slots[0][2], 1, kGerman, kKolev, 0);
    SetPart(a.slots[0][3], 0, kSport, kKolev, kHall); // combined with 10 б
    SetCombined(a.slots[0][3], kSportGroup);
    SetPart(a.slots[1][1], 0, kChemistry, kPetrov, kRoom101);
    ClassTimetable& b = *FindClassTimetable(kClass10b);
    SetPart(b.slots[0][3], 0, kSport, kKolev, kHall);
    SetCombined(b.slots[0][3], kSportGroup);
    SetPart(b.slots[1][2], 0, kMaths, kPetrov, 0);
    ClassTimetable& c = *FindClassTimetable(kClass11a);
    SetPart(c.slots[0][8], 0, kMaths, kDimova, kLab);
    SetPart(c.slots[0][9], 0, kChemistry, kDimova, kLab);
    for (ClassTimetable& record : Timetable().classes) UpdateDayStatistics(record);
    RebuildTeacherViews();
    RebuildRoomViews();
}

// A temporary (program) folder of the test's own, removed afterwards.
class TempFolderTest : public ProgramFolderTest {
protected:
    TempFolderTest() : ProgramFolderTest("output-test") {}
    std::string Path(const std::string& name) const { return JoinPath(folder_, name); }
    static std::string ReadBack(const std::string& path) {
        return ReadWholeFile(path).value_or("<missing>");
    }
};

// The fixture school with a temporary program folder holding "Data".
class ExportSchoolTest : public TempFolderTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
        ASSERT_TRUE(MakeFolders(DataFolder()));
        BuildExportSchool();
    }
    void TearDown() override {
        ClearTimetableStore();
        ClearSchoolTables();
        ResetArrangementSettings();
        ResetConfigRecords();
        TempFolderTest::TearDown();
    }
};

} // namespace horalis::testing
