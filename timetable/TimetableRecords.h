#pragma once
// The timetable records: one ClassTimetable per class (the stored form, written byte for byte
// to the timetable files) and the derived teacher and room views built of OccupancyCell grids.
// Ids are kept as unsigned 16-bit values like EntityId; the bytes are the file's.
#include "data/Records.h"

#include <cstddef>
#include <cstdint>

namespace horalis {

constexpr int kMaxDays = 6;     // every array is sized for a six-day week
constexpr int kLessonParts = 6; // parallel parts of a slot ("1 Група" .. "6 Група")

// The timetable files hold one of these; 0 means none is loaded.
enum TimetableKind : int {
    NoTimetable = 0,
    StartTimetable = 1,
    FinalTimetable = 2,
};

// ClassTimetable::flags
constexpr uint8_t TimetableAfternoon = 1;
constexpr uint8_t TimetableZeroHours = 2;      // zero hours allowed
constexpr uint8_t TimetableFreeFirstHours = 4; // free first hours allowed

// LessonSlot::flags
constexpr uint8_t SlotCombined = 1; // a combined group's lesson (or a slot kept for one)
constexpr uint8_t SlotBlocked = 2;  // empty slot closed by the user
constexpr uint8_t SlotFixed = 4;    // lesson left in place by the automatic moves
constexpr uint8_t SlotDayEdge = 8;  // lesson wanted at the first or last hour of its day

// OccupancyCell::flags
constexpr uint8_t CellCombined = 1;    // occupant is a combined number
constexpr uint8_t CellUnavailable = 2; // teacher or room not available here
constexpr uint8_t CellFixed = 4;       // the occupying lesson is fixed

#pragma pack(push, 1)

// One day and period of a class. A slot is occupied when subject[0] is not 0; parts are filled
// from part 0 upwards.
struct LessonSlot {
    uint8_t flags;
    uint8_t combinedNumber;         // 1..255 when SlotCombined, else 0
    EntityId subject[kLessonParts]; // 0 = no lesson in this part
    EntityId teacher[kLessonParts]; // 0 = no teacher
    EntityId room[kLessonParts];    // 0 = no room planned
    uint8_t roomKind[kLessonParts]; // RoomKind: 0 none, 1 home room, 2 specialised room
};
static_assert(sizeof(LessonSlot) == 44);
static_assert(offsetof(LessonSlot, combinedNumber) == 1);
static_assert(offsetof(LessonSlot, subject) == 2);
static_assert(offsetof(LessonSlot, teacher) == 14);
static_assert(offsetof(LessonSlot, room) == 26);
static_assert(offsetof(LessonSlot, roomKind) == 38);

// The week of one class. Bytes 2..36 are derived (RefreshClassHeader, UpdateDayStatistics) and
// never trusted when read from a file.
struct ClassTimetable {
    EntityId classId;              // the array is sorted by it
    uint8_t flags;                 // TimetableAfternoon | TimetableZeroHours | ...
    uint8_t afternoon;             // 1 in the afternoon shift
    EntityId homeRoom;             // 0 when none or the room no longer exists
    uint8_t zeroHoursAllowed;      // copy of the class option
    uint8_t freeFirstHoursAllowed; // copy of the class option
    // Day statistics.
    uint8_t firstPeriod[kMaxDays]; // first occupied period, 0 for an empty day
    uint8_t endPeriod[kMaxDays];   // last occupied period + 1, 0 for an empty day
    uint8_t lessons[kMaxDays];     // occupied periods between first and end
    uint8_t gaps[kMaxDays];        // empty periods inside plus those before a late start
    uint8_t totalLessons;
    uint8_t totalGaps;
    uint8_t maxLessonsPerDay;
    uint8_t averageDown;  // totalLessons / days, rounded down
    uint8_t averageUp;    // rounded up
    uint8_t reserved[43]; // zero
    LessonSlot slots[kMaxDays][kPeriods];
};
static_assert(sizeof(ClassTimetable) == 4304);
static_assert(offsetof(ClassTimetable, flags) == 2);
static_assert(offsetof(ClassTimetable, afternoon) == 3);
static_assert(offsetof(ClassTimetable, homeRoom) == 4);
static_assert(offsetof(ClassTimetable, zeroHoursAllowed) == 6);
static_assert(offsetof(ClassTimetable, freeFirstHoursAllowed) == 7);
static_assert(offsetof(ClassTimetable, firstPeriod) == 8);
static_assert(offsetof(ClassTimetable, endPeriod) == 14);
static_assert(offsetof(ClassTimetable, lessons) == 20);
static_assert(offsetof(ClassTimetable, gaps) == 26);
static_assert(offsetof(ClassTimetable, totalLessons) == 32);
static_assert(offsetof(ClassTimetable, totalGaps) == 33);
static_assert(offsetof(ClassTimetable, maxLessonsPerDay) == 34);
static_assert(offsetof(ClassTimetable, averageDown) == 35);
static_assert(offsetof(ClassTimetable, averageUp) == 36);
static_assert(offsetof(ClassTimetable, reserved) == 37);
static_assert(offsetof(ClassTimetable, slots) == 80);

// One day and period of a teacher or a room. Occupied when occupant is not 0.
struct OccupancyCell {
    uint8_t flags;     // CellCombined | CellUnavailable | CellFixed
    EntityId occupant; // class id, or the combined number when CellCombined; 0 = free
    EntityId subject;
    EntityId other; // teacher's cell: the lesson's room; room's cell: the lesson's teacher
};
static_assert(sizeof(OccupancyCell) == 7);
static_assert(offsetof(OccupancyCell, occupant) == 1);
static_assert(offsetof(OccupancyCell, subject) == 3);
static_assert(offsetof(OccupancyCell, other) == 5);

// The week of a teacher or a room: a view rebuilt from the class timetables, never stored.
struct OccupancyTimetable {
    EntityId id; // teacher or room id; the arrays are sorted by it
    uint8_t reserved[46];
    OccupancyCell cells[kMaxDays][kPeriods];
};
static_assert(sizeof(OccupancyTimetable) == 720);
static_assert(offsetof(OccupancyTimetable, cells) == 48);

#pragma pack(pop)

using TeacherTimetable = OccupancyTimetable;
using RoomTimetable = OccupancyTimetable;

} // namespace horalis
