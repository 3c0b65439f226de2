#pragma once
// The timetable files of the data folder: "Horalis1.bin" (start timetable), "Horalis2.bin"
// (final timetable) and the snapshot "CurrentHoralis.bin". A file is the class timetable
// records of the store, 4304 bytes each, in id order, with no header; files of the older
// layout (2960-byte records with four parts per slot) are converted on load.
#include "platform/WriteResult.h"
#include "timetable/TimetableLoadReport.h"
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
// A missing, unreadable, oversized or foreign file gives an empty timetable and stays as it is.
// A file of the older layout whose records are plausible is converted: on disk (the original
// kept as "HoralisN.old") unless the files are read-only, else in memory only. When the load
// lost anything, the file is marked to be kept as "HoralisN.bak" by the first save, and a
// warning is queued (TakeTimetableWarnings).
void LoadTimetable(int kind, bool force);
// The same from the bytes of a file (current or older layout) instead of the disk; writes
// nothing.
TimetableLoadReport LoadTimetableFromBytes(int kind, std::string_view bytes);
// What the last load of that kind found.
const TimetableLoadReport& LastTimetableLoad(int kind);
// The warnings of loads that lost something, each given once (lines of one message each);
// the queue is emptied.
std::vector<std::vector<std::string>> TakeTimetableWarnings();

// Read-only use (the commands that only look): no load rewrites a file, every save is refused.
void SetTimetableFilesReadOnly(bool readOnly);
bool TimetableFilesReadOnly();
// The lines (Windows-1251) of the reason the last save was refused by these rules (read-only
// use, an empty store over an existing file, a copy that could not be kept); empty when the last
// save was not refused by them.
const std::vector<std::string>& LastTimetableSaveRefusal();
// Forgets the marks and warnings of earlier loads (a new program folder, a test).
void ForgetTimetableLoads();

// Writes the class timetable records to the file of that kind. A refusal (nothing written) when
// the store is inconsistent, in read-only use, when an empty store would delete an existing file
// (the class table was empty or unreadable), or when a file marked at load could not first be
// kept as "HoralisN.bak"; a failure naming the file and the reason when the write failed. An
// empty store with no file succeeds.
[[nodiscard]] WriteResult SaveTimetable(int kind);
// SaveTimetable for the loaded kind; a refusal while none is loaded.
[[nodiscard]] WriteResult SaveCurrentTimetable();
// Writes "CurrentHoralis.bin" without a consistency check (the callers make it); an empty store
// writes nothing and succeeds; read-only use is refused.
[[nodiscard]] WriteResult WriteSnapshotFile();
// Deletes both timetable files and resets the store (also when a file could not be deleted:
// the failure names it).
[[nodiscard]] WriteResult DeleteTimetableFiles();

// Rewrites a file of the older layout in the current one, keeping the original as oldCopy
// first; false (file unchanged) when it cannot be read, the copy cannot be kept, or its bytes are
// no plausible older file (ConvertOldTimetableBytes).
bool ConvertOldTimetableFile(const std::string& path, const std::string& oldCopy);
// Whether bytes are a plausible file of the older layout: a whole number of older records and not
// of current ones, each record of a class in the class table, every slot's flags within their
// bits. A current file with stray bytes is none.
bool PlausibleOldTimetable(std::string_view oldBytes);
// The bytes of the current layout for bytes of the older layout; false (nothing converted) when
// they are not plausible.
bool ConvertOldTimetableBytes(std::string_view oldBytes, std::string& converted);
// The class timetable records of the store as the bytes of a file.
std::string TimetableFileBytes();

// Drops references to subjects, teachers and rooms that no longer exist and computes the
// store's hasTeachers/hasRooms flags. The report, when given, counts what was dropped.
void CleanLoadedTimetable(TimetableLoadReport* report = nullptr);

} // namespace horalis
