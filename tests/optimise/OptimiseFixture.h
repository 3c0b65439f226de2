#pragma once
// A small school for the worker and room distribution tests, in a program folder of its own:
// four classes, six subjects, four teachers and seven rooms (specialised rooms first in the
// room table, then the two home rooms), with class hours rows that name a room kind.
#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "tests/support/Lessons.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/SchoolRecords.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <initializer_list>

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

inline LessonSlot WithPart(LessonSlot slot, int part, EntityId subject, EntityId teacher) {
    slot.subject[part] = subject;
    slot.teacher[part] = teacher;
    return slot;
}

// The small school over a temporary program folder holding "Data", and an empty store.
class SmallSchoolTest : public ProgramFolderTest {
protected:
    SmallSchoolTest() : ProgramFolderTest("optimise-test", true) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        BuildSmallSchool();
        ResetArrangementSettings();
        ClearTimetableStore();
        ResetTimetableModel();
    }
    void TearDown() override {
        ClearTimetableStore();
        ResetSchoolData();
        ResetArrangementSettings();
        ProgramFolderTest::TearDown();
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
    // One-period lessons of the subjects from the shift start of the class on (0: a free period),
    // with the teacher given for every lesson.
    static void PutDay(EntityId classId, int day, std::initializer_list<EntityId> subjects,
                       EntityId teacher = 0) {
        int period = ShiftStartPeriod(Class(classId));
        for (EntityId subject : subjects) {
            if (subject != 0) Put(classId, day, period, 1, Lesson(subject, teacher));
            ++period;
        }
    }
    // Puts the lesson into the run with its teachers' cells.
    static void Put(EntityId classId, int day, int period, int count, const LessonSlot& content) {
        PutLesson(Class(classId), day, period, count, content);
    }
};

} // namespace horalis::testing
