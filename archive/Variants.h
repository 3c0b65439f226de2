#pragma once
// The variants archive: numbered folders "Var_%04d" in the program folder, each holding a copy
// of the data folder's .csv and .bin files, School.cfg, Horalis.cfg and Naredba6.csv, and a
// free-text Description.txt (Windows-1251, at most 250 characters, no terminator).
#include "platform/WriteResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace horalis {

inline constexpr size_t kVariantDescriptionLimit = 250;
inline constexpr const char* kVariantDescriptionFile = "Description.txt";

// Local date and time, 16 bits each; a zero year means the folder gave no time.
struct VariantTime {
    uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
};
bool DateValid(const VariantTime& time);
bool TimeValid(const VariantTime& time);

// One row of the archive list.
struct VariantEntry {
    int32_t number = 0;
    std::string folder;      // the folder's own name ("Var_0007"; "Var_7" for a folder so named)
    std::string description; // Windows-1251, trimmed, at most 250 characters
    VariantTime time;        // when the folder was created
};

// "Var_%04d".
std::string VariantFolderName(int number);
// The folder of the entry in the program folder: its own name when it has one, else the name
// of its number.
std::string VariantFolderPath(const VariantEntry& entry);

// The smallest number n >= 1 whose folder name is free.
int NextVariantNumber();

// Every variant folder of the program folder: the name begins with "Var_", a run of digits in
// it gives a number from 1 up (folders without one are skipped), sorted by creation time (rows
// without a date last; rows of equal time by number).
std::vector<VariantEntry> ListVariants();

// Sorts rows as the list shows them: rows with a valid date first, by date, then rows with a
// valid time first, by time; rows still equal by number.
void SortVariants(std::vector<VariantEntry>& entries);

// The description as a dialog stores it: bytes 01-20 trimmed at both ends, cut at 250.
std::string TidyVariantDescription(std::string_view text);
// Description.txt of the folder, tidied; empty when the file is missing.
std::string ReadVariantDescription(const std::string& folder);
// Writes Description.txt of the folder atomically (tidied first).
[[nodiscard]] WriteResult WriteVariantDescription(const std::string& folder,
                                                  std::string_view description);

// "dd.mm.yyyy, hh:mm:ss"; only the date when the time is not valid; empty without a date.
std::string VariantTimeText(const VariantTime& time);
// The creation time of the folder in local time: its birth time where the file system keeps
// one, else the modification time of its Description.txt; a zero time when neither exists.
VariantTime VariantFolderTime(const std::string& folder);

// The proposed description of a new variant: "Вариант %d" in Windows-1251.
std::string ProposedVariantDescription(int number);

} // namespace horalis
