/*
 * Lists, names, orders and describes the numbered variant folders inside the program folder.
 * ListVariants reads each folder whose name starts with the prefix and takes its number from the
 * first run of digits. It reads the description from Description.txt and the time from the file
 * system, then orders the rows with ComesBefore. Descriptions are tidied the same way on read and
 * on write, so a stored text reads back unchanged. A zero VariantTime fails DateValid, and that
 * failure is how "no time" is represented.
 */
#include "archive/Variants.h"

#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/FolderOps.h"
#include "platform/ProgramFolder.h"
#include "util/FieldChecks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace horalis {
namespace {

// Used with rfind(prefix, 0), which checks that a name begins with the prefix.
constexpr std::string_view kVariantPrefix = "Var_";

// The first run of digits of the name as a number; 0 when there is none or it is too large
// for a variant number.
int32_t FirstNumberIn(std::string_view name) {
    // "Var_0007" gives 7, "Var_12a3" gives 12 and "Var_" gives 0. The 64-bit value is checked
    // after each digit, so "2147483648" gives 0 before int32 can overflow.
    size_t at = name.find_first_of("0123456789");
    if (at == std::string_view::npos) return 0;
    int64_t value = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        value = value * 10 + (name[at] - '0');
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

VariantTime LocalTimeOf(const FileTime& fileTime) {
    VariantTime time;
    const time_t seconds = static_cast<time_t>(fileTime.seconds);
    struct tm local;
    // If the conversion fails, the zero time is returned. DateValid rejects it, so the row sorts
    // last and shows no time.
    if (!::localtime_r(&seconds, &local)) return time;
    time.year = static_cast<uint16_t>(local.tm_year + 1900);
    time.month = static_cast<uint16_t>(local.tm_mon + 1);
    time.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
    time.day = static_cast<uint16_t>(local.tm_mday);
    time.hour = static_cast<uint16_t>(local.tm_hour);
    time.minute = static_cast<uint16_t>(local.tm_min);
    time.second = static_cast<uint16_t>(local.tm_sec);
    // Nanoseconds are truncated to milliseconds: 123999999 gives 123.
    time.millisecond = static_cast<uint16_t>(fileTime.nanoseconds / 1000000);
    return time;
}

auto DateKey(const VariantTime& t) { return std::make_tuple(t.year, t.month, t.day); }
auto TimeKey(const VariantTime& t) {
    return std::make_tuple(t.hour, t.minute, t.second, t.millisecond);
}

// Rows with a valid date first, then by date, then rows with a valid time first, then by time;
// rows still equal stay in number order.
bool ComesBefore(const VariantEntry& a, const VariantEntry& b) {
    const bool aDate = DateValid(a.time), bDate = DateValid(b.time);
    if (aDate != bDate) return aDate;
    if (aDate && DateKey(a.time) != DateKey(b.time)) return DateKey(a.time) < DateKey(b.time);
    // A time counts only when its date is valid, so rows without a date are never ordered by time.
    // The final comparison by number leaves rows of different numbers never equal, so the unstable
    // std::sort still gives one order.
    const bool aTime = aDate && TimeValid(a.time), bTime = bDate && TimeValid(b.time);
    if (aTime != bTime) return aTime;
    if (aTime && TimeKey(a.time) != TimeKey(b.time)) return TimeKey(a.time) < TimeKey(b.time);
    return a.number < b.number;
}

} // namespace

bool DateValid(const VariantTime& time) {
    // The day is checked only against 1 to 31, not against the length of the month.
    return time.year >= 1601 && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= 31;
}

bool TimeValid(const VariantTime& time) {
    return time.hour < 24 && time.minute < 60 && time.second < 60 && time.millisecond < 1000;
}

std::string VariantFolderName(int number) {
    char name[32];
    // Numbers are padded to four digits: 7 gives "Var_0007", while 12345 keeps all five.
    std::snprintf(name, sizeof name, "Var_%04d", number);
    return name;
}

std::string VariantFolderPath(const VariantEntry& entry) {
    // The listed folder name comes first because a folder such as "Var_7" has number 7 but does
    // not sit at VariantFolderName(7).
    return JoinPath(ProgramFolder(),
                    entry.folder.empty() ? VariantFolderName(entry.number) : entry.folder);
}

int NextVariantNumber() {
    const std::string program = ProgramFolder();
    int number = 1;
    while (PathExists(JoinPath(program, VariantFolderName(number)))) ++number;
    return number;
}

std::vector<VariantEntry> ListVariants() {
    const std::string program = ProgramFolder();
    std::vector<VariantEntry> entries;
    for (const FolderEntry& item : ListFolder(program)) {
        if (!item.isFolder || item.name.rfind(kVariantPrefix, 0) != 0) continue;
        VariantEntry entry;
        entry.number = FirstNumberIn(item.name);
        // Names with no digits, or whose number is 0 or above INT32_MAX, are skipped, e.g.
        // "Var_000".
        if (entry.number == 0) continue;
        entry.folder = item.name;
        const std::string path = JoinPath(program, item.name);
        entry.description = ReadVariantDescription(path);
        entry.time = VariantFolderTime(path);
        entries.push_back(std::move(entry));
    }
    SortVariants(entries);
    return entries;
}

void SortVariants(std::vector<VariantEntry>& entries) {
    std::sort(entries.begin(), entries.end(), ComesBefore);
}

std::string TidyVariantDescription(std::string_view text) {
    std::string_view tidy = TrimControlBytes(text);
    // Windows-1251 uses one byte per character, so cutting at 250 bytes also cuts at 250
    // characters.
    return std::string(tidy.substr(0, kVariantDescriptionLimit));
}

std::string ReadVariantDescription(const std::string& folder) {
    auto bytes = ReadWholeFile(JoinPath(folder, kVariantDescriptionFile));
    return bytes ? TidyVariantDescription(*bytes) : std::string();
}

WriteResult WriteVariantDescription(const std::string& folder, std::string_view description) {
    return WriteFileAtomically(JoinPath(folder, kVariantDescriptionFile),
                               TidyVariantDescription(description));
}

std::string VariantTimeText(const VariantTime& time) {
    if (!DateValid(time)) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", time.day, time.month, time.year);
    std::string result = text;
    if (TimeValid(time)) {
        std::snprintf(text, sizeof text, ", %02d:%02d:%02d", time.hour, time.minute, time.second);
        result += text;
    }
    return result;
}

VariantTime VariantFolderTime(const std::string& folder) {
    auto fileTime = BirthTimeOf(folder);
    // When the file system gives no birth time, the modification time of the description file is
    // used instead.
    if (!fileTime) fileTime = ModificationTimeOf(JoinPath(folder, kVariantDescriptionFile));
    return fileTime ? LocalTimeOf(*fileTime) : VariantTime{};
}

std::string ProposedVariantDescription(int number) {
    // The number is not padded here, unlike in the folder name: 7 gives "Вариант 7".
    return Utf8ToCp1251("Вариант ") + std::to_string(number);
}

} // namespace horalis
