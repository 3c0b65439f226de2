/*
 * Holds the single process-wide ArrangementSettings record, its defaults, its file, and the option
 * lists for the blocking and room kinds. The record is read and written as the raw bytes of the
 * struct, so a file is adopted only when its size matches the struct's exactly. Loaded values are
 * repaired field by field, and the afternoon start is then overwritten from the school data. The
 * kind lists keep their texts in Windows-1251, converted from UTF-8 once on first use.
 */
#include "data/ArrangementSettings.h"

#include "data/ConfigFiles.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"

#include <cstring>

namespace horalis {
namespace {

// Grades 1 to 4 get 5 hours and grades 5 and 6 get 6. Every other grade, including any value out
// of range, gets 7.
constexpr int DefaultDailyMaximum(int grade) {
    if (grade >= 1 && grade <= 4) return 5;
    if (grade >= 5 && grade <= 6) return 6;
    return 7;
}

constexpr ArrangementSettings MakeDefaults() {
    ArrangementSettings s{};
    s.DaysPerWeek = 5;
    s.AfternoonFirstPeriod = 8;
    s.UseTeachers = 1;
    s.RespectTeacherPreferences = 1;
    s.UseRooms = 1;
    s.RespectRoomRestrictions = 1;
    s.RespectIncompatibleSubjects = 1;
    s.RespectRegulation10 = 1;
    // Index g - 1 holds grade g, so the 13 entries cover grades 1 to 13.
    for (int g = 1; g <= 13; ++g) s.MaxDailyHoursByGrade[g - 1] = DefaultDailyMaximum(g);
    s.ExtraRequirementsOn = 1;
    s.ExtraRequirementsMask = 1;
    s.ClassAutoSave = 1;
    s.reserved69 = 1;
    s.MinimiseTeacherWindows = 1;
    s.MaximiseFreeDays = 0;
    s.AllowedTeacherWindows = 4;
    s.AutoSaveBest = 1;
    s.MaxTeacherDailyHours = 0;
    return s;
}

// Constant-initialised: the optimisers read it in their inner loops.
constinit ArrangementSettings settings = MakeDefaults();

// Converts each UTF-8 text to Windows-1251 and keeps the order of the list.
std::vector<KindItem> Items(std::initializer_list<std::pair<uint8_t, const char*>> utf8) {
    std::vector<KindItem> items;
    for (const auto& [value, text] : utf8) items.push_back({value, Utf8ToCp1251(text)});
    return items;
}

} // namespace

ArrangementSettings& Settings() {
    return settings;
}

ArrangementSettings DefaultArrangementSettings() {
    return MakeDefaults();
}

int DefaultMaxDailyHours(int grade) {
    return DefaultDailyMaximum(grade);
}

int MaxDailyHoursOfGrade(int grade) {
    // Grades outside 1..13 have no entry in the array and get 7.
    if (grade < 1 || grade > 13) return 7;
    return Settings().MaxDailyHoursByGrade[grade - 1];
}

void RepairArrangementSettings(ArrangementSettings& s) {
    // An out-of-range day count or afternoon start is reset to 5 or 8, and AllowedTeacherWindows
    // above 8 becomes 2.
    if (s.DaysPerWeek < 4 || s.DaysPerWeek > 6) s.DaysPerWeek = 5;
    if (s.AfternoonFirstPeriod < 7 || s.AfternoonFirstPeriod > 9) s.AfternoonFirstPeriod = 8;
    if (s.AllowedTeacherWindows > 8) s.AllowedTeacherWindows = 2;
    if (s.ExtraRequirementsMask == 0) s.ExtraRequirementsMask = 1;
    for (int g = 1; g <= 13; ++g) {
        // Only a zero maximum is replaced; any nonzero value stays as stored.
        if (s.MaxDailyHoursByGrade[g - 1] == 0)
            s.MaxDailyHoursByGrade[g - 1] = static_cast<uint8_t>(DefaultDailyMaximum(g));
    }
}

std::string ArrangementSettingsPath(const std::string& folder) {
    return ProgramFilePath(folder, kArrangementSettingsFile);
}

bool LoadArrangementSettings(const std::string& folder) {
    // Defaults are restored first, so a missing, unreadable or short file leaves them in place.
    settings = MakeDefaults();
    auto stored = ReadFilePrefix(ArrangementSettingsPath(folder), sizeof(ArrangementSettings));
    // A file shorter than the struct fails this size check and is ignored.
    const bool adopted = stored && stored->size() == sizeof(ArrangementSettings);
    if (adopted) {
        ArrangementSettings loaded;
        // The bytes are copied into a local first, so they are repaired before the shared record
        // changes.
        std::memcpy(&loaded, stored->data(), sizeof loaded);
        RepairArrangementSettings(loaded);
        settings = loaded;
    }
    // This runs in both outcomes, so the afternoon start always comes from the school data and
    // never from the file.
    RefreshAfternoonMirror();
    return adopted;
}

// Writes the struct's bytes as they lie in memory, the same layout that LoadArrangementSettings
// copies back.
WriteResult SaveArrangementSettings(const std::string& folder) {
    return WriteFileAtomically(
        ArrangementSettingsPath(folder),
        std::string_view(reinterpret_cast<const char*>(&settings), sizeof settings));
}

void ResetArrangementSettings() {
    settings = MakeDefaults();
}

void RefreshAfternoonMirror() {
    settings.AfternoonFirstPeriod = School().afternoonStart;
}

const std::vector<KindItem>& BlockingKindItems() {
    static const std::vector<KindItem> items = Items({
        {BlockingEven, "Равномерно разпределени"},
        {BlockingOneDouble, "Поне един блок от два часа"},
        {BlockingDoubles, "Блокове от по два часа"},
        {BlockingOnceWeekly, "Веднъж седмично"},
        {BlockingTwiceWeekly, "Два пъти седмично"},
        {BlockingThriceWeekly, "Три пъти седмично"},
        {BlockingUserBlocks, "Нещо друго"},
    });
    return items;
}

const std::vector<KindItem>& BulkBlockingKindItems() {
    static const std::vector<KindItem> items = [] {
        // Copies every item but the last, so the bulk list leaves out BlockingUserBlocks; its
        // first item then gets a text of its own.
        std::vector<KindItem> bulk(BlockingKindItems().begin(), BlockingKindItems().end() - 1);
        bulk[0].text = Utf8ToCp1251("Равномерно разпределени часове");
        return bulk;
    }();
    return items;
}

const std::vector<KindItem>& RoomKindItems() {
    static const std::vector<KindItem> items = Items({
        {RoomKindNone, "Няма"},
        {RoomKindClassRoom, "Класната стая"},
        {RoomKindSpecialised, "Специализиран кабинет"},
    });
    return items;
}

// Returns the position of the first item with that value, or -1 when no item has it.
int KindItemIndex(const std::vector<KindItem>& items, int value) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].value == value) return static_cast<int>(i);
    }
    return -1;
}

} // namespace horalis
