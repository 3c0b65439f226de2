#pragma once
// The records of the school data tables: plain fixed-size structs copied as bytes. Texts are
// Windows-1251 bytes with a terminating zero inside the record (limit + 1 bytes).
#include <cstddef>
#include <cstdint>

namespace horalis {

using EntityId = uint16_t;   // 0 means none
using Colour = uint32_t;     // red in the lowest byte, then green, then blue

constexpr Colour kNoColour = 0xFFFFFF;   // primary colour default (white)
constexpr int kGrades = 13;
constexpr int kClassLetters = 16;        // а..р without й
constexpr int kLetterSetSize = 16;
constexpr int kPeriods = 16;             // periods 0..15 of a day
constexpr int kMaxGroups = 6;
constexpr int kHourBlockPairs = 5;

// Text field of `Limit` characters plus the terminating zero.
template <size_t Limit> using Text = char[Limit + 1];

#pragma pack(push, 1)

struct SubjectRecord {
    EntityId id;
    Text<4> number;
    Text<16> name;
    Text<4> abbreviation;
    Colour colour;            // kNoColour = none
    Colour secondColour;      // 0 = none
    Text<48> fullName;
    uint8_t section;
    uint8_t easy;             // 0/1
    uint8_t reserved;
    uint8_t competenceGroup;  // nonzero marks a difficult subject
    uint8_t abstract;         // 0/1
    EntityId parentSubject;
    uint8_t special;          // 0/1
};

struct SubjectGroupRecord {
    EntityId classId;
    uint8_t group;            // 1..255
    EntityId subject;
};

struct StudyPlanRecord {
    EntityId id;
    Text<4> number;
    Text<48> name;
    uint8_t fromGrade;
    uint8_t toGrade;
};

struct PlanHoursRecord {
    EntityId plan;
    EntityId subject;
    uint8_t term1Hours[kGrades];
    uint8_t term2Hours[kGrades];
};

struct ClassRecord {
    EntityId id;              // ClassKey(grade, letter)
    uint8_t grade;            // 1..13
    uint8_t letter;           // lower-case Windows-1251 class letter
    Text<8> symbol;
    EntityId studyPlan;       // not stored in any file
    uint8_t shift;            // 0 morning, 1 afternoon
    EntityId homeRoom;
    uint8_t zeroHoursAllowed;
    uint8_t freeFirstHoursAllowed;
    uint8_t term1Total;       // derived
    uint8_t term2Total;       // derived
};

struct ClassHoursRecord {
    EntityId classId;
    uint8_t block;
    EntityId subject;
    uint8_t term1Hours;       // 0..40
    uint8_t term2Hours;       // 0..40
    uint8_t groups;           // 0..6; 0 and 1 mean the whole class
    uint8_t layout;           // BlockingKind
    uint8_t roomKind;         // RoomKind 0..2
    uint8_t reserved;
    uint8_t combinedLetters[kLetterSetSize];  // derived
    EntityId teachers[kMaxGroups];            // derived
    uint8_t combinedNumber;                   // derived
};

struct HourBlockRecord {
    EntityId classId;
    EntityId subject;
    uint8_t counts[kHourBlockPairs];
    uint8_t sizes[kHourBlockPairs];
};

struct TeacherRecord {
    EntityId id;
    Text<4> number;
    Text<38> name;
    Text<4> abbreviation;
    Colour colour;
    Colour secondColour;
    uint8_t primaryTeacher;
    uint8_t ownClassGrade;    // 0 none
    uint8_t ownClassLetter;
    uint8_t weeklyHours;      // derived
    uint16_t yearlyHours;     // derived
};

struct TeacherHoursRecord {
    EntityId teacher;
    EntityId subject;
    uint8_t grade;
    uint8_t letters[kLetterSetSize];
    uint8_t hours;            // derived
    uint8_t combined;         // 0/1
};
static_assert(sizeof(TeacherHoursRecord) == 23);  // rows compared as 23 bytes at load

// Shared layout of TeacherPreferenceRecord and RoomRestrictionRecord: bit d of periods[p]
// set = not available on day d in period p. Stored as the 18-byte binary table records.
struct PeriodMaskRecord {
    EntityId id;              // teacher or room
    uint8_t periods[kPeriods];
};
static_assert(sizeof(PeriodMaskRecord) == 18);
using TeacherPreferenceRecord = PeriodMaskRecord;
using RoomRestrictionRecord = PeriodMaskRecord;

struct RoomRecord {
    EntityId id;
    Text<4> number;
    Colour colour;
    Colour secondColour;
    Text<24> name;
    EntityId morningClass;    // derived
    EntityId afternoonClass;  // derived
};

// RoomTeacherLink and RoomSubjectLink.
struct RoomLink {
    EntityId room;
    EntityId partner;         // teacher or subject
};
using RoomTeacherLink = RoomLink;
using RoomSubjectLink = RoomLink;

struct ClassGroupRecord {
    EntityId id;
    uint8_t groupNumber;
    EntityId subject;
    uint8_t grade;
    uint8_t letters[kLetterSetSize];
    uint8_t term1Hours;
    uint8_t term2Hours;
    uint8_t layout;
    uint8_t roomKind;
};

struct ClassGroupTeacherLink {
    EntityId group;
    EntityId teacher;
};

#pragma pack(pop)

} // namespace horalis
