#pragma once
// The timetable files of the data folder: "Horalis1.bin" (start timetable), "Horalis2.bin"
// (final timetable) and the snapshot "CurrentHoralis.bin". A file is the class timetable
// records of the store, 4304 bytes each, in id order, with no header; files of the older
// layout (2960-byte records with four parts per slot) are converted on load.
#include "platform/WriteResult.h"
#include "timetable/TimetableRecords.h"

#include <string>
#include <string_view>

namespace horalis {

constexpr size_t kOldClassTimetableSize = 2960;
constexpr size_t kOldSlotSize = 30;

// Data folder + "/Horalis1.bin" or "/Horalis2.bin".
std::string TimetableFileName(int kind);
// Data folder + "/CurrentHoralis.bin".
std::string SnapshotFileName();

// Loads the timetable of that kind (unless it is already loaded and force is false): reset,
// read, clean, take over UseTeachers/UseRooms for the final timetable, rebuild the views.
// A missing or unreadable file gives an empty timetable.
void LoadTimetable(int kind, bool force);
// The same from the bytes of a file (current or older layout) instead of the disk.
void LoadTimetableFromBytes(int kind, std::string_view bytes);

// Writes the class timetable records to the file of that kind; an empty store deletes the
// file. A failure when the store is inconsistent (a refusal: nothing written) or the write
// failed; it names the file and the reason.
[[nodiscard]] WriteResult SaveTimetable(int kind);
// SaveTimetable for the loaded kind; a refusal while none is loaded.
[[nodiscard]] WriteResult SaveCurrentTimetable();
// Writes "CurrentHoralis.bin" without a consistency check (the callers make it); an empty store
// writes nothing and succeeds.
[[nodiscard]] WriteResult WriteSnapshotFile();
// Deletes both timetable files and resets the store (also when a file could not be deleted:
// the failure names it).
[[nodiscard]] WriteResult DeleteTimetableFiles();

// Rewrites a file of the older layout in the current one; false (file unchanged) when it
// cannot be read or is not a whole number of older records.
bool ConvertOldTimetableFile(const std::string& path);
// The bytes of the current layout for bytes of the older layout; false when they are not a
// whole number of older records.
bool ConvertOldTimetableBytes(std::string_view oldBytes, std::string& converted);
// The class timetable records of the store as the bytes of a file.
std::string TimetableFileBytes();

// Drops references to subjects, teachers and rooms that no longer exist and computes the
// store's hasTeachers/hasRooms flags.
void CleanLoadedTimetable();

} // namespace horalis
