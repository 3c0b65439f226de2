#pragma once
// A small school in memory for the arrangement tests: classes of junior and senior grades,
// subjects of every kind the daily rules know, six teachers and five rooms, with the timetable
// store reset over them and a program folder of its own (the arrangement log lives there).
// Weeks are written as one text per day, a letter per period (see SubjectOf).
#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "tests/support/Lessons.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/SchoolRecords.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace horalis::testing {

constexpr EntityId kClass5a = 501, kClass5b = 502, kClass6a = 601, kClass9a = 901;
constexpr EntityId kClass10a = 1001, kClass10b = 1002;

// Difficult: maths, physics, chemistry. Easy: music, art, sport. Special: class hour.
// Ordinary: history, geography, literature. kMissing has no subject record.
constexpr EntityId kMaths = 1, kPhysics = 2, kChemistry = 3, kMusic = 4, kArt = 5, kSport = 6,
                   kClassHour = 7, kHistory = 8, kGeography = 9, kLiterature = 10, kMissing = 99;
constexpr EntityId kTeacherA = 11, kTeacherB = 12, kTeacherC = 13, kTeacherD = 14, kTeacherE = 15,
                   kTeacherF = 16;
constexpr EntityId kRoom1 = 21, kRoom2 = 22, kRoom3 = 23, kLab1 = 24, kLab2 = 25;

// The letter of a week text: m p c (difficult), u a f (easy), s (special), h g l (ordinary),
// x (a subject without a record), '.' or anything else an empty period.
inline EntityId SubjectOf(char letter) {
    switch (letter) {
    case 'm':
        return kMaths;
    case 'p':
        return kPhysics;
    case 'c':
        return kChemistry;
    case 'u':
        return kMusic;
    case 'a':
        return kArt;
    case 'f':
        return kSport;
    case 's':
        return kClassHour;
    case 'h':
        return kHistory;
    case 'g':
        return kGeography;
    case 'l':
        return kLiterature;
    case 'x':
        return kMissing;
    default:
        return 0;
    }
}

using WeekText = std::array<const char*, kMaxDays>;

inline void BuildArrangeSchool() {
    ResetSchoolData();
    SchoolData& data = Data();
    for (EntityId id : {kMaths, kPhysics, kChemistry})
        data.subjects.Append(MakeSubject(id, false, true, false));
    for (EntityId id : {kMusic, kArt, kSport})
        data.subjects.Append(MakeSubject(id, true, false, false));
    data.subjects.Append(MakeSubject(kClassHour, false, false, true));
    for (EntityId id : {kHistory, kGeography, kLiterature})
        data.subjects.Append(MakeSubject(id, false, false, false));
    for (EntityId id : {kTeacherA, kTeacherB, kTeacherC, kTeacherD, kTeacherE, kTeacherF}) {
        TeacherRecord row{};
        row.id = id;
        data.teachers.Append(row);
    }
    for (EntityId id : {kRoom1, kRoom2, kRoom3, kLab1, kLab2}) {
        RoomRecord row{};
        row.id = id;
        data.rooms.Append(row);
    }
    data.classes.Append(MakeClass(kClass5a, 0, kRoom1));
    data.classes.Append(MakeClass(kClass5b, 0, kRoom2));
    data.classes.Append(MakeClass(kClass6a, 0, 0));
    data.classes.Append(MakeClass(kClass9a, 0, 0));
    data.classes.Append(MakeClass(kClass10a, 0, kRoom3));
    data.classes.Append(MakeClass(kClass10b, 0, 0));
    ResetArrangementSettings();
    ClearTimetableStore();
    ResetTimetableModel();
}

class ArrangeTest : public ProgramFolderTest {
protected:
    ArrangeTest() : ProgramFolderTest("arrange-test", true) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        BuildArrangeSchool();
    }
    void TearDown() override {
        ClearTimetableStore();
        ResetSchoolData();
        ResetArrangementSettings();
        ProgramFolderTest::TearDown();
    }

    ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }

    // Puts the content into the store (views included) for count periods.
    void Put(EntityId classId, int day, int period, int count, const LessonSlot& content) {
        PutLesson(Class(classId), day, period, count, content);
    }
    // Writes a week of one-part lessons without teachers (letters as SubjectOf reads them).
    void PutWeek(EntityId classId, const WeekText& week) {
        for (int day = 0; day < kMaxDays; ++day) {
            const char* text = week[day];
            if (text == nullptr) continue;
            for (int period = 0; period < kPeriods && text[period] != '\0'; ++period) {
                const EntityId subject = SubjectOf(text[period]);
                if (subject != 0) Put(classId, day, period, 1, Lesson(subject));
            }
        }
    }
    // The part-0 subjects of a day as a week text would write them ('.' for empty, '?' for a
    // subject without a letter), up to the last lesson.
    std::string DayText(EntityId classId, int day) {
        static const char letters[] = "mpcuafshglx";
        std::string text;
        for (const LessonSlot& slot : Class(classId).slots[day]) {
            char letter = '.';
            for (const char* l = letters; *l; ++l) {
                if (slot.subject[0] != 0 && SubjectOf(*l) == slot.subject[0]) letter = *l;
            }
            if (slot.subject[0] != 0 && letter == '.') letter = '?';
            text += letter;
        }
        while (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
};

} // namespace horalis::testing
