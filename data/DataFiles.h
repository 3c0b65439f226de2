#pragma once
// The files of the data folder: semicolon-separated Windows-1251 text tables and the two
// binary period-mask tables.
#include "data/RecordTable.h"
#include "data/Records.h"
#include "platform/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace horalis {

enum class DataFile {
    Subjects,
    SubjectGroups,
    Plans,
    PlansHours,
    Classes,
    ClassesHours,
    UserHourBlocks,
    Teachers,
    TeachersHours,
    Rooms,
    RoomsTeachers,
    RoomsSubjects,
    ClassGroups,
    ClassGroupsTeachers,
};
constexpr int kDataFileCount = 14;

// "Subjects.csv" and so on.
const char* DataFileName(DataFile kind);
// DataFolder() + "/" + DataFileName(kind).
std::string DataFilePath(DataFile kind);

// Reads a whole text file into the emptied store table of its kind; every row the codec
// accepts is offered to the table's load rule (data/LoadRules.h). False only when the file
// cannot be read at all (the table is then empty); a file that is there but cannot be read, or
// is beyond the size bound, is noted among the DataFileProblems.
bool ReadTextTable(DataFile kind, const std::string& path);
// Writes the whole store table of that kind (an empty table deletes the file).
[[nodiscard]] WriteResult WriteTextTable(DataFile kind, const std::string& path);
// WriteTextTable to the file's place in the data folder.
[[nodiscard]] WriteResult WriteDataFile(DataFile kind);

// The same reading and writing on bytes in memory: ReadTextTableBytes empties the table and
// loads the rows of the bytes; FormatTextTable gives the bytes WriteTextTable writes for a
// table that is not empty (the header line, then one line per record, each ended by CR LF).
void ReadTextTableBytes(DataFile kind, std::string_view bytes);
std::string FormatTextTable(DataFile kind);

constexpr const char* kTeacherPreferencesFile = "TeachersPreferences.bin";
constexpr const char* kRoomRestrictionsFile = "RoomsRestrictions.bin";

// The 128-byte-header binary tables of 18-byte records. A file failing any check leaves the
// table empty; an empty table is written as the header alone.
// ReadBinaryTable is true when the file was there and accepted.
bool ReadBinaryTable(RecordTable<PeriodMaskRecord>& table, const std::string& path);
[[nodiscard]] WriteResult WriteBinaryTable(const RecordTable<PeriodMaskRecord>& table,
                                           const std::string& path);
// The same on bytes in memory.
bool ParseBinaryTable(RecordTable<PeriodMaskRecord>& table, std::string_view bytes);
std::string FormatBinaryTable(const RecordTable<PeriodMaskRecord>& table);

// A file that was there but was not read: its table stayed empty.
struct DataFileProblem {
    std::string path;
    FileReadStatus status = FileReadStatus::Unreadable; // Unreadable or TooLarge
    uint64_t size = 0;                                  // with TooLarge
};
// The problems noted since the last ForgetDataFileProblems (LoadSchoolData starts with it).
const std::vector<DataFileProblem>& DataFileProblems();
void ForgetDataFileProblems();
// Notes a read that did not give the file's bytes (Missing is no problem and is not noted).
void NoteDataFileRead(const std::string& path, const FileReadResult& read);
// Whether a problem was noted for the file at path.
bool DataFileHadProblem(const std::string& path);
// The lines of the message about a problem, Windows-1251: what happened, then the path.
std::vector<std::string> DataFileProblemLines(const DataFileProblem& problem);

} // namespace horalis
