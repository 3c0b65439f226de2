#pragma once
// The six masked configuration records of the program folder, held in process-wide records
// that every part reads directly. Each is read over its defaults and (School.cfg) repaired.
#include <cstddef>
#include <cstdint>
#include <string>

namespace horalis {

#pragma pack(push, 1)
// School.cfg: the school's calendar frame.
struct SchoolSettings {
    uint8_t key;
    uint8_t reserved1;        // 3
    uint8_t gradeWord;        // 0 "клас", nonzero "курс"
    uint8_t firstGrade;       // 1
    uint8_t lastGrade;        // 13
    uint8_t maxParallel;      // 6
    uint8_t daysPerWeek;      // 5
    uint8_t currentTerm;      // 0 first term, 1 second term
    uint8_t afternoonStart;   // 8
    uint8_t weeksTerm1[13];   // 18 each
    uint8_t reserved22[3];
    uint8_t weeksTerm2[13];
    uint8_t reserved38[3];
    uint8_t gradeShift[13];   // 0 morning, 1 afternoon
    uint8_t reserved54[10];
};
static_assert(sizeof(SchoolSettings) == 64);
static_assert(offsetof(SchoolSettings, weeksTerm2) == 25 && offsetof(SchoolSettings, gradeShift) == 41);

// Lists.cfg: numbering, ordering and naming in the lists.
struct ListSettings {
    uint8_t key;
    uint8_t autoNumberSubjects;   // 1
    uint8_t subjectsByNumber;     // 1
    uint8_t autoNumberTeachers;   // 1
    uint8_t teachersByNumber;     // 1
    uint8_t romanGrades;          // 0
    uint8_t reserved6;            // 1
    uint8_t letterStyle;          // 0..3
    uint8_t teacherNameStyle;     // 0..2
};
static_assert(sizeof(ListSettings) == 9);
#pragma pack(pop)

// The process-wide records (defaults until read).
SchoolSettings& School();
ListSettings& Lists();

// Current term as 1 or 2.
inline int CurrentTerm() { return School().currentTerm == 1 ? 2 : 1; }

} // namespace horalis
