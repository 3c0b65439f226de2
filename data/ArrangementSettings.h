#pragma once
// The switches that steer the automatic arrangement and the two optimisers: one 160-byte record
// kept unmasked in "Horalis.cfg" in the program folder, plus the two per-row kinds of the class
// hours (how the weekly hours are spread, and where they are held).
#include "platform/WriteResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace horalis {

inline constexpr const char* kArrangementSettingsFile = "Horalis.cfg";

#pragma pack(push, 1)
// Switches are one byte, 0 off, non-zero on. Reserved bytes are carried from a loaded file into
// the next save.
struct ArrangementSettings {
    uint8_t reserved0;
    uint8_t DaysPerWeek;          // 4..6, 5
    uint8_t AfternoonFirstPeriod; // 7..9, mirror of School().afternoonStart
    uint8_t reserved3[8];
    uint8_t UseTeachers;               // 1
    uint8_t RespectTeacherPreferences; // 1
    uint8_t reserved13[8];
    uint8_t UseRooms;                    // 1
    uint8_t RespectRoomRestrictions;     // 1
    uint8_t RespectIncompatibleSubjects; // 1
    uint8_t reserved24[8];
    uint8_t RespectRegulation10;      // 1
    uint8_t MaxDailyHoursByGrade[13]; // grades 1..13: 5,5,5,5,6,6,7,...
    uint8_t reserved46[11];
    uint8_t ExtraRequirementsOn;    // 1
    uint16_t ExtraRequirementsMask; // bits 1, 2, 4 = requirements 1..3; 1
    uint8_t ClassAutoSave;          // 1
    uint8_t reserved61[8];
    uint8_t reserved69;             // 1, read by nothing
    uint8_t MinimiseTeacherWindows; // 1
    uint8_t MaximiseFreeDays;       // 0
    uint8_t AllowedTeacherWindows;  // index 0..8, 4 (0 shows as "-")
    uint8_t AutoSaveBest;           // 1
    uint8_t MaxTeacherDailyHours;   // 0
    uint8_t reserved75[85];
};
#pragma pack(pop)
static_assert(sizeof(ArrangementSettings) == 160);
static_assert(offsetof(ArrangementSettings, UseTeachers) == 11 &&
              offsetof(ArrangementSettings, UseRooms) == 21 &&
              offsetof(ArrangementSettings, RespectRegulation10) == 32 &&
              offsetof(ArrangementSettings, MaxDailyHoursByGrade) == 33 &&
              offsetof(ArrangementSettings, ExtraRequirementsOn) == 57 &&
              offsetof(ArrangementSettings, ExtraRequirementsMask) == 58 &&
              offsetof(ArrangementSettings, ClassAutoSave) == 60 &&
              offsetof(ArrangementSettings, reserved69) == 69 &&
              offsetof(ArrangementSettings, MaxTeacherDailyHours) == 74);

// The process-wide record (defaults until loaded).
ArrangementSettings& Settings();

ArrangementSettings DefaultArrangementSettings();
// Range repairs of a stored record: days 4..6 (else 5), afternoon 7..9 (else 8), allowed
// teacher windows above 8 become 2, a zero requirement mask becomes 1, zero daily maxima get
// their grade's default.
void RepairArrangementSettings(ArrangementSettings& settings);

// "Horalis.cfg" of the folder; the program folder when folder is empty.
std::string ArrangementSettingsPath(const std::string& folder = "");
// Defaults, then the file when exactly 160 bytes of it can be read (a longer file gives its
// first 160), repaired; then the afternoon mirror is refreshed. True when the file was adopted.
bool LoadArrangementSettings(const std::string& folder = "");
// Writes the whole record atomically; a failure leaves the old file and the record as they were.
[[nodiscard]] WriteResult SaveArrangementSettings(const std::string& folder = "");
// Defaults (tests).
void ResetArrangementSettings();
// Copies the school's afternoon start period into AfternoonFirstPeriod.
void RefreshAfternoonMirror();

// The grade rule of the daily maxima: grades 1..4 give 5, 5..6 give 6, any other grade 7.
int DefaultMaxDailyHours(int grade);
// The maximum counted lessons per day of a grade; 7 for a grade outside 1..13.
int MaxDailyHoursOfGrade(int grade);
// The same for a class identifier (grade = identifier / 100).
inline int MaxDailyHoursOfClass(int classKey) {
    return MaxDailyHoursOfGrade(classKey / 100);
}

// How the weekly hours of a subject in a class are spread over the week (one byte per
// class-hours row).
enum BlockingKind : uint8_t {
    BlockingEven = 0,         // each day the ceiling of remaining hours over remaining days
    BlockingOneDouble = 1,    // at least one block of two
    BlockingDoubles = 2,      // blocks of two
    BlockingOnceWeekly = 3,   // all hours on one day
    BlockingTwiceWeekly = 4,  // at most two days
    BlockingThriceWeekly = 5, // at most three days
    BlockingUserBlocks = 9,   // the user-defined hour blocks of the class and subject
};

// Where the lessons of a class-hours row are held (copied into every placed lesson).
enum RoomKind : uint8_t {
    RoomKindNone = 0,        // no room needed
    RoomKindClassRoom = 1,   // the class's own room
    RoomKindSpecialised = 2, // a specialised room from the room-subject assignments
};

// One combo-box item: the stored value and its Windows-1251 text.
struct KindItem {
    uint8_t value;
    std::string text;
};
// Items of the blocking combo boxes of the class-hours row editors: 0..5 and 9.
const std::vector<KindItem>& BlockingKindItems();
// Items of the bulk requirements dialog: 0..5, with the longer text of 0.
const std::vector<KindItem>& BulkBlockingKindItems();
// Items of the room combo boxes: 0..2.
const std::vector<KindItem>& RoomKindItems();
// Position of a value among the items, or -1.
int KindItemIndex(const std::vector<KindItem>& items, int value);

} // namespace horalis
