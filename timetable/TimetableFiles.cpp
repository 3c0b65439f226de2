// Reading and writing the timetable files. Every write replaces its target atomically, so a
// failed save leaves the previous file whole.
#include "timetable/TimetableFiles.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableModel.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace horalis {

namespace {

constexpr size_t kRecordSize = sizeof(ClassTimetable);
constexpr size_t kOldHeaderSize = 80;
constexpr int kOldParts = 4;

bool IsTimetableKind(int kind) {
    return kind == StartTimetable || kind == FinalTimetable;
}

// What the loads found, per kind; keepBeforeSave marks a file that lost something at a load
// and has not been copied yet.
struct FileState {
    TimetableLoadReport lastLoad;
    bool keepBeforeSave = false;
};
struct FilesState {
    FileState kinds[3];
    bool readOnly = false;
    std::vector<std::string> saveRefusal;
    std::vector<std::vector<std::string>> warnings;
};
FilesState& State() {
    static FilesState state;
    return state;
}

constexpr uint8_t kKnownSlotFlags = SlotCombined | SlotBlocked | SlotFixed | SlotDayEdge;

int CountLessons(const ClassTimetable& record) {
    int lessons = 0;
    for (const auto& day : record.slots)
        for (const LessonSlot& slot : day) lessons += IsOccupied(slot) ? 1 : 0;
    return lessons;
}

WriteResult Refuse(const std::string& path, std::initializer_list<const char*> utf8Lines) {
    std::vector<std::string>& refusal = State().saveRefusal;
    refusal.clear();
    std::string reason;
    for (const char* line : utf8Lines) {
        refusal.push_back(Utf8ToCp1251(line));
        reason += (reason.empty() ? "" : " ") + std::string(line);
    }
    return WriteResult::Refusal(path, reason);
}

// Copies one slot of the older layout (four parts) into parts 0..3 of a current slot.
void ConvertOldSlot(const char* old, LessonSlot& slot) {
    slot.flags = static_cast<uint8_t>(old[0]);
    slot.combinedNumber = static_cast<uint8_t>(old[1]);
    std::memcpy(slot.subject, old + 2, kOldParts * sizeof(EntityId));
    std::memcpy(slot.teacher, old + 10, kOldParts * sizeof(EntityId));
    std::memcpy(slot.room, old + 18, kOldParts * sizeof(EntityId));
    std::memcpy(slot.roomKind, old + 26, kOldParts);
}

// A loaded slot brought to the rules of a slot: ids that no longer exist dropped, an empty
// slot without parts or lesson flags, a combined number only together with SlotCombined. What
// the school data could not account for is counted in the report.
void CleanSlot(LessonSlot& slot, TimetableLoadReport& report) {
    const bool occupied = IsOccupied(slot);
    bool affected = false;
    for (int part = 0; part < kLessonParts; ++part) {
        if (slot.subject[part] != 0 && FindSubject(slot.subject[part]) < 0) {
            slot.subject[part] = 0;
            affected = true;
        }
        if (slot.subject[part] == 0) {
            slot.teacher[part] = 0;
            slot.room[part] = 0;
            slot.roomKind[part] = 0;
            continue;
        }
        if (slot.teacher[part] != 0 && FindTeacher(slot.teacher[part]) < 0) {
            ++report.teachersCleared;
            affected = true;
        }
        if (FindTeacher(slot.teacher[part]) < 0) slot.teacher[part] = 0;
        if (slot.room[part] != 0 && FindRoom(slot.room[part]) < 0) {
            ++report.roomsCleared;
            affected = true;
        }
        if (FindRoom(slot.room[part]) < 0) {
            slot.room[part] = 0;
            slot.roomKind[part] = 0;
        }
    }
    if (occupied && affected) ++report.lessonsAffected;
    if (occupied && slot.subject[0] == 0) ++report.lessonsDropped;
    if (slot.subject[0] == 0) {
        // An empty slot holds no parts at all: a stray upper part would be invisible to every
        // test of occupancy yet still hold its teacher's cell.
        const uint8_t blocked = slot.flags & SlotBlocked;
        const uint8_t other =
            slot.flags &
            static_cast<uint8_t>(~(SlotCombined | SlotBlocked | SlotFixed | SlotDayEdge));
        slot = LessonSlot{};
        slot.flags = static_cast<uint8_t>(blocked | other);
    }
    if (!(slot.flags & SlotCombined) || slot.combinedNumber == 0) {
        slot.flags &= static_cast<uint8_t>(~SlotCombined);
        slot.combinedNumber = 0;
    }
}

// What a cleaned slot says about the use of teachers and rooms (fixed lessons do not count).
void NoteTeachersAndRooms(const LessonSlot& slot, TimetableModel& model) {
    if (slot.flags & SlotFixed) return;
    for (int part = 0; part < kLessonParts; ++part) {
        if (slot.subject[part] == 0) continue;
        if (slot.teacher[part] != 0) model.hasTeachers = true;
        if (slot.room[part] != 0) model.hasRooms = true;
    }
}

} // namespace

std::string TimetableFileName(int kind) {
    return JoinPath(DataFolder(), "Horalis" + std::to_string(kind) + ".bin");
}

std::string SnapshotFileName() {
    return JoinPath(DataFolder(), "CurrentHoralis.bin");
}

bool PlausibleOldTimetable(std::string_view oldBytes) {
    if (oldBytes.empty() || oldBytes.size() % kOldClassTimetableSize != 0 ||
        oldBytes.size() % kRecordSize == 0) {
        return false;
    }
    for (size_t at = 0; at < oldBytes.size(); at += kOldClassTimetableSize) {
        EntityId classId;
        std::memcpy(&classId, oldBytes.data() + at, sizeof classId);
        if (FindClass(classId) < 0) return false;
        for (size_t slot = 0; slot < static_cast<size_t>(kMaxDays) * kPeriods; ++slot) {
            const auto flags =
                static_cast<uint8_t>(oldBytes[at + kOldHeaderSize + slot * kOldSlotSize]);
            if ((flags & ~kKnownSlotFlags) != 0) return false;
        }
    }
    return true;
}

bool ConvertOldTimetableBytes(std::string_view oldBytes, std::string& converted) {
    converted.clear();
    if (!PlausibleOldTimetable(oldBytes)) return false;
    const size_t count = oldBytes.size() / kOldClassTimetableSize;
    converted.resize(count * kRecordSize);
    for (size_t i = 0; i < count; ++i) {
        const char* old = oldBytes.data() + i * kOldClassTimetableSize;
        ClassTimetable record{};
        std::memcpy(&record.classId, old, sizeof record.classId);
        for (int day = 0; day < kMaxDays; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const size_t offset =
                    kOldHeaderSize + (static_cast<size_t>(day) * kPeriods + period) * kOldSlotSize;
                ConvertOldSlot(old + offset, record.slots[day][period]);
            }
        }
        std::memcpy(converted.data() + i * kRecordSize, &record, kRecordSize);
    }
    return true;
}

bool ConvertOldTimetableFile(const std::string& path, const std::string& oldCopy) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    std::string converted;
    if (!bytes || !ConvertOldTimetableBytes(*bytes, converted)) return false;
    // The original goes first, so that a conversion that misreads a file never destroys it;
    // a file that cannot be rewritten is read in its older layout again at the next load.
    return PreserveFileAs(path, oldCopy) && WriteFileAtomically(path, converted);
}

std::string TimetableFileBytes() {
    const std::vector<ClassTimetable>& classes = Timetable().classes;
    return std::string(reinterpret_cast<const char*>(classes.data()), classes.size() * kRecordSize);
}

void CleanLoadedTimetable(TimetableLoadReport* report) {
    TimetableLoadReport ignored;
    TimetableLoadReport& counts = report ? *report : ignored;
    TimetableModel& model = Timetable();
    model.hasTeachers = false;
    model.hasRooms = false;
    const int days = WeekDays();
    for (ClassTimetable& record : model.classes) {
        // Days beyond the week are cleaned too: they come back when the week grows.
        for (int day = 0; day < kMaxDays; ++day) {
            for (LessonSlot& slot : record.slots[day]) {
                CleanSlot(slot, counts);
                if (day < days) NoteTeachersAndRooms(slot, model);
            }
        }
        // The statistics were made while the record still held the dropped lessons.
        UpdateDayStatistics(record);
    }
}

TimetableLoadReport LoadTimetableFromBytes(int kind, std::string_view bytes) {
    TimetableModel& model = Timetable();
    model.loadedKind = kind;
    ResetTimetableModel();

    TimetableLoadReport report;
    report.kind = kind;
    report.size = bytes.size();
    std::string converted;
    if (bytes.size() % kRecordSize != 0) {
        report.oldLayout = ConvertOldTimetableBytes(bytes, converted);
        report.foreignLayout = !report.oldLayout;
        bytes = converted;
    }
    for (size_t offset = 0; offset + kRecordSize <= bytes.size(); offset += kRecordSize) {
        ClassTimetable record;
        std::memcpy(&record, bytes.data() + offset, kRecordSize);
        std::memset(record.reserved, 0, sizeof record.reserved);
        if (StoreClassTimetable(record) < 0) {
            ++report.droppedClasses;
            const int lessons = CountLessons(record);
            report.lessonsAffected += lessons;
            report.lessonsDropped += lessons;
        }
    }

    CleanLoadedTimetable(&report);
    if (kind == FinalTimetable) {
        Settings().UseTeachers = model.hasTeachers ? 1 : 0;
        Settings().UseRooms = model.hasRooms ? 1 : 0;
    }
    RebuildTeacherViews();
    RebuildRoomViews();
    return report;
}

void LoadTimetable(int kind, bool force) {
    if (!IsTimetableKind(kind)) return;
    if (!force && Timetable().loadedKind == kind) return;
    const std::string path = TimetableFileName(kind);
    FileReadResult read = ReadFileChecked(path);
    const bool readOnly = State().readOnly;
    // A file of the older layout is rewritten once, the original kept beside it; read-only use
    // converts in memory only.
    bool convertedOnDisk = false;
    if (read.status == FileReadStatus::Read && read.bytes.size() % kRecordSize != 0 && !readOnly &&
        ConvertOldTimetableFile(path, TimetableOldLayoutName(kind))) {
        read = ReadFileChecked(path);
        convertedOnDisk = true;
    }
    TimetableLoadReport report = LoadTimetableFromBytes(
        kind, read.status == FileReadStatus::Read ? std::string_view(read.bytes) : "");
    report.path = path;
    report.file = read.status;
    if (read.status == FileReadStatus::TooLarge) report.size = read.size;
    if (convertedOnDisk) report.oldLayout = report.oldLayoutOnDisk = true;

    FileState& state = State().kinds[kind];
    state.lastLoad = report;
    // Warned once per file: a reload that finds the same loss says nothing new.
    if (report.LostSomething() && !state.keepBeforeSave) {
        state.keepBeforeSave = true;
        State().warnings.push_back(TimetableLoadWarning(report));
    }
}

const TimetableLoadReport& LastTimetableLoad(int kind) {
    static const TimetableLoadReport none;
    return IsTimetableKind(kind) ? State().kinds[kind].lastLoad : none;
}

std::vector<std::vector<std::string>> TakeTimetableWarnings() {
    return std::exchange(State().warnings, {});
}

void SetTimetableFilesReadOnly(bool readOnly) {
    State().readOnly = readOnly;
}

bool TimetableFilesReadOnly() {
    return State().readOnly;
}

const std::vector<std::string>& LastTimetableSaveRefusal() {
    return State().saveRefusal;
}

void ForgetTimetableLoads() {
    const bool readOnly = State().readOnly;
    State() = FilesState{};
    State().readOnly = readOnly;
}

WriteResult SaveTimetable(int kind) {
    State().saveRefusal.clear();
    if (!IsTimetableKind(kind)) return WriteResult::Refusal("", "no timetable of that kind");
    const std::string path = TimetableFileName(kind);
    if (State().readOnly) {
        return Refuse(path, {"Разписанието не е записано:", "командата само чете файловете."});
    }
    if (CheckTimetableConsistency())
        return WriteResult::Refusal(path, "the timetable in memory is not consistent");
    // A store without classes means the class table is empty or could not be read: the file
    // it would delete still holds the school's timetable.
    if (Timetable().classes.empty()) {
        if (ProbeFile(path).status == FileReadStatus::Missing) return {};
        return Refuse(path, {"Разписанието не е записано: няма нито една паралелка.",
                             "Файлът на разписанието се пази непроменен."});
    }
    FileState& state = State().kinds[kind];
    if (state.keepBeforeSave && ProbeFile(path).status != FileReadStatus::Missing) {
        if (!PreserveFileAs(path, TimetableBackupName(kind))) {
            return Refuse(path, {"Разписанието не е записано: не може да се запази копие",
                                 "на предишния файл на разписанието."});
        }
    }
    state.keepBeforeSave = false;
    return WriteFileAtomically(path, TimetableFileBytes());
}

WriteResult SaveCurrentTimetable() {
    const int kind = Timetable().loadedKind;
    if (!IsTimetableKind(kind)) return WriteResult::Refusal("", "no timetable is loaded");
    return SaveTimetable(kind);
}

WriteResult WriteSnapshotFile() {
    // An empty store writes nothing and is no failure; read-only use refuses.
    if (State().readOnly) return WriteResult::Refusal(SnapshotFileName(), "read-only use");
    if (Timetable().classes.empty()) return {};
    return WriteFileAtomically(SnapshotFileName(), TimetableFileBytes());
}

WriteResult DeleteTimetableFiles() {
    // The user asked for it (the term switch): nothing is kept.
    State().kinds[StartTimetable].keepBeforeSave = false;
    State().kinds[FinalTimetable].keepBeforeSave = false;
    WriteResult deleted = DeleteFileRetrying(TimetableFileName(StartTimetable));
    deleted &= DeleteFileRetrying(TimetableFileName(FinalTimetable));
    ResetTimetableModel();
    return deleted;
}

} // namespace horalis
