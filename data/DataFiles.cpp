/*
 * Reads and writes the data folder's tables. Text tables are looked up by kind through WithKind,
 * which pairs each store table with its insert rule; reads split rows, parse each and pass it to
 * that rule, and writes format every row with CRLF ends or delete the file when the table is
 * empty. Binary period-mask tables use a 128-byte header with offset, record size and count.
 * Unreadable or oversized files are recorded once per path for later messages and for
 * CommandRefusal.
 */
#include "data/DataFiles.h"

#include "data/ClassHours.h"
#include "data/LoadRules.h"
#include "data/RowCodecs.h"
#include "data/SchoolData.h"
#include "data/TextDialect.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <cstring>
#include <vector>

namespace horalis {
namespace {

// Naredba6.csv, RegulationGroups.csv and TeachersFlags.bin are never read: nothing uses their
// contents (the variants archive still copies them as files).
constexpr const char* kFileNames[kDataFileCount] = {
    "Subjects.csv",       "SubjectGroups.csv",
    "Plans.csv",          "PlansHours.csv",
    "Classes.csv",        "ClassesHours.csv",
    "UserHourBlocks.csv", "Teachers.csv",
    "TeachersHours.csv",  "Rooms.csv",
    "RoomsTeachers.csv",  "RoomsSubjects.csv",
    "ClassGroups.csv",    "ClassGroupsTeachers.csv",
};

constexpr const char* kLineEnd = "\r\n";

// Class-hours rows go through the same refusal and placement rule as rows added by the class
// dialog; the combined letters they carry are derived again at the end of the load.
bool InsertLoadedClassHours(const ClassHoursRecord& row) {
    // AddClassHoursRow may refuse a row; a refused row is dropped from the load just as the class
    // dialog would refuse it.
    return AddClassHoursRow(row);
}

// The store table of a file kind and the rule by which a loaded row enters it.
template <class R> struct TextKind {
    using Record = R;
    RecordTable<R>& table;
    bool (*insert)(const R&);
};

// Calls f with the TextKind of the file kind.
template <class F> auto WithKind(DataFile kind, F&& f) {
    // Every branch calls f, so f must return the same type for every record kind for the auto
    // return to deduce.
    SchoolData& d = Data();
    switch (kind) {
    case DataFile::Subjects:
        return f(TextKind<SubjectRecord>{d.subjects, InsertLoadedSubject});
    case DataFile::SubjectGroups:
        return f(TextKind<SubjectGroupRecord>{d.subjectGroups, InsertLoadedSubjectGroup});
    case DataFile::Plans:
        return f(TextKind<StudyPlanRecord>{d.plans, InsertLoadedPlan});
    case DataFile::PlansHours:
        return f(TextKind<PlanHoursRecord>{d.planHours, InsertLoadedPlanHours});
    case DataFile::Classes:
        return f(TextKind<ClassRecord>{d.classes, InsertLoadedClass});
    case DataFile::ClassesHours:
        return f(TextKind<ClassHoursRecord>{d.classHours, InsertLoadedClassHours});
    case DataFile::UserHourBlocks:
        return f(TextKind<HourBlockRecord>{d.hourBlocks, InsertLoadedHourBlock});
    case DataFile::Teachers:
        return f(TextKind<TeacherRecord>{d.teachers, InsertLoadedTeacher});
    case DataFile::TeachersHours:
        return f(TextKind<TeacherHoursRecord>{d.teacherHours, InsertLoadedTeacherHours});
    case DataFile::Rooms:
        return f(TextKind<RoomRecord>{d.rooms, InsertLoadedRoom});
    case DataFile::RoomsTeachers:
        return f(TextKind<RoomLink>{d.roomTeachers, InsertLoadedRoomTeacher});
    case DataFile::RoomsSubjects:
        return f(TextKind<RoomLink>{d.roomSubjects, InsertLoadedRoomSubject});
    case DataFile::ClassGroups:
        return f(TextKind<ClassGroupRecord>{d.classGroups, InsertLoadedClassGroup});
    case DataFile::ClassGroupsTeachers:
        break;
    }
    // Reached by ClassGroupsTeachers, and by any value outside the enumerators, so the function
    // always returns.
    return f(TextKind<ClassGroupTeacherLink>{d.classGroupTeachers, InsertLoadedClassGroupTeacher});
}

bool ValidKind(DataFile kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kDataFileCount;
}

// ---- binary tables ----

constexpr size_t kBinaryHeaderSize = 128;
// Field positions in the binary header: a 2-byte data offset at 6, a 2-byte record size at 8 and a
// 4-byte record count at 10, all little-endian.
constexpr size_t kBinaryRecordSize = sizeof(PeriodMaskRecord);
constexpr size_t kOffsetField = 6;
constexpr size_t kRecordSizeField = 8;
constexpr size_t kCountField = 10;
constexpr size_t kShortestBinaryFile = 18;

// Builds the value from its highest byte down; example: bytes 0x80, 0x00 at 6 and 7 read as 128.
uint32_t ReadLittle(std::string_view bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

void WriteLittle(std::string& bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
}

} // namespace

const char* DataFileName(DataFile kind) {
    return ValidKind(kind) ? kFileNames[static_cast<int>(kind)] : "";
}

std::string DataFilePath(DataFile kind) {
    return JoinPath(DataFolder(), DataFileName(kind));
}

void ReadTextTableBytes(DataFile kind, std::string_view bytes) {
    if (!ValidKind(kind)) return;
    // The table is cleared before parsing, so no rows of an earlier load survive; rows that fail
    // to parse are skipped.
    WithKind(kind, [bytes](auto target) {
        target.table.Clear();
        RowSplitter rows(bytes);
        std::string_view row;
        while (rows.Next(row)) {
            typename decltype(target)::Record record;
            if (ParseRow(row, record)) target.insert(record);
        }
        return true;
    });
}

std::string FormatTextTable(DataFile kind) {
    if (!ValidKind(kind)) return {};
    return WithKind(kind, [kind](auto source) {
        std::string bytes;
        const std::string_view header = HeaderLine(kind);
        if (!header.empty()) {
            bytes += header;
            bytes += kLineEnd;
        }
        for (const auto& record : source.table) {
            const size_t rowStart = bytes.size();
            // A row that FormatRow rejects is cut back to rowStart, so no partial row reaches the
            // file.
            if (FormatRow(record, bytes))
                bytes += kLineEnd;
            else
                bytes.resize(rowStart);
        }
        return bytes;
    });
}

bool ReadTextTable(DataFile kind, const std::string& path) {
    if (!ValidKind(kind)) return false;
    const FileReadResult read = ReadFileChecked(path);
    NoteDataFileRead(path, read);
    // The table is cleared and refilled from the bytes even when the read failed; only the
    // returned flag tells the caller it was not read.
    ReadTextTableBytes(kind, read.bytes);
    return read.status == FileReadStatus::Read;
}

WriteResult WriteTextTable(DataFile kind, const std::string& path) {
    if (!ValidKind(kind)) return WriteResult::Refusal(path, "not a table of the data folder");
    const bool empty = WithKind(kind, [](auto source) { return source.table.Empty(); });
    // An empty table deletes its file instead of writing a file holding only the header.
    if (empty) return DeleteFileRetrying(path);
    return WriteFileAtomically(path, FormatTextTable(kind));
}

WriteResult WriteDataFile(DataFile kind) {
    return WriteTextTable(kind, DataFilePath(kind));
}

bool ParseBinaryTable(RecordTable<PeriodMaskRecord>& table, std::string_view bytes) {
    table.Clear();
    // The table is cleared first, so every refusal leaves it empty.
    if (bytes.size() < kShortestBinaryFile) return false;
    const uint64_t offset = ReadLittle(bytes, kOffsetField, 2);
    const uint64_t recordSize = ReadLittle(bytes, kRecordSizeField, 2);
    const uint64_t count = ReadLittle(bytes, kCountField, 4);
    // The size must match exactly: with offset 128 and 3 records the file must be 128 + 3 ×
    // sizeof(PeriodMaskRecord) bytes. The 64-bit sum cannot overflow, as a 16-bit size times a
    // 32-bit count stays below 2^48.
    if (recordSize != kBinaryRecordSize || offset + recordSize * count != bytes.size())
        return false;
    std::vector<PeriodMaskRecord> rows(static_cast<size_t>(count));
    if (count != 0)
        std::memcpy(rows.data(), bytes.data() + offset,
                    static_cast<size_t>(count) * kBinaryRecordSize);
    table.Assign(rows);
    return true;
}

std::string FormatBinaryTable(const RecordTable<PeriodMaskRecord>& table) {
    // The header is zero-filled apart from the three fields, and the records follow it at offset
    // 128 as raw bytes.
    std::string bytes(kBinaryHeaderSize, '\0');
    WriteLittle(bytes, kOffsetField, kBinaryHeaderSize, 2);
    WriteLittle(bytes, kRecordSizeField, kBinaryRecordSize, 2);
    WriteLittle(bytes, kCountField, static_cast<uint32_t>(table.Count()), 4);
    if (!table.Empty())
        bytes.append(reinterpret_cast<const char*>(table.Data()),
                     static_cast<size_t>(table.Count()) * kBinaryRecordSize);
    return bytes;
}

bool ReadBinaryTable(RecordTable<PeriodMaskRecord>& table, const std::string& path) {
    const FileReadResult read = ReadFileChecked(path);
    NoteDataFileRead(path, read);
    if (read.status != FileReadStatus::Read) {
        table.Clear();
        return false;
    }
    return ParseBinaryTable(table, read.bytes);
}

WriteResult WriteBinaryTable(const RecordTable<PeriodMaskRecord>& table, const std::string& path) {
    return WriteFileAtomically(path, FormatBinaryTable(table));
}

namespace {
// A function-local list, so problems noted during start-up find it in place whatever the order of
// static initialisation.
std::vector<DataFileProblem>& Problems() {
    static std::vector<DataFileProblem> problems;
    return problems;
}
} // namespace

const std::vector<DataFileProblem>& DataFileProblems() {
    return Problems();
}

void ForgetDataFileProblems() {
    Problems().clear();
}

void NoteDataFileRead(const std::string& path, const FileReadResult& read) {
    // Only unreadable and oversized files are recorded; a missing file is not a problem here.
    if (read.status != FileReadStatus::Unreadable && read.status != FileReadStatus::TooLarge)
        return;
    // A path already listed is not added again, so each file gives one message however often it is
    // read.
    for (const DataFileProblem& known : Problems())
        if (known.path == path) return;
    Problems().push_back({path, read.status, read.size});
}

bool DataFileHadProblem(const std::string& path) {
    for (const DataFileProblem& known : Problems())
        if (known.path == path) return true;
    return false;
}

std::vector<std::string> DataFileProblemLines(const DataFileProblem& problem) {
    if (problem.status == FileReadStatus::TooLarge) {
        // The limit is shown in whole megabytes, the byte count shifted right by 20.
        const uint64_t megabytes = kLargestReadableFile >> 20;
        return {Utf8ToCp1251("Файлът е твърде голям и не е прочетен:"), problem.path,
                Utf8ToCp1251("(" + std::to_string(problem.size) + " байта; най-много " +
                             std::to_string(megabytes) + " MB)")};
    }
    return {Utf8ToCp1251("Файлът не може да бъде прочетен:"), problem.path};
}

} // namespace horalis
