// Reading and writing the timetable files. Every write replaces its target atomically, so a
// failed save leaves the previous file whole.
#include "timetable/TimetableFiles.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableModel.h"

#include <cstring>
#include <optional>

namespace horalis {

namespace {

constexpr size_t kRecordSize = sizeof(ClassTimetable);
constexpr size_t kOldHeaderSize = 80;
constexpr int kOldParts = 4;

bool IsTimetableKind(int kind) {
    return kind == StartTimetable || kind == FinalTimetable;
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
// slot without parts or lesson flags, a combined number only together with SlotCombined.
void CleanSlot(LessonSlot& slot) {
    for (int part = 0; part < kLessonParts; ++part) {
        if (slot.subject[part] != 0 && FindSubject(slot.subject[part]) < 0) slot.subject[part] = 0;
        if (slot.subject[part] == 0) {
            slot.teacher[part] = 0;
            slot.room[part] = 0;
            slot.roomKind[part] = 0;
            continue;
        }
        if (FindTeacher(slot.teacher[part]) < 0) slot.teacher[part] = 0;
        if (FindRoom(slot.room[part]) < 0) {
            slot.room[part] = 0;
            slot.roomKind[part] = 0;
        }
    }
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

bool ConvertOldTimetableBytes(std::string_view oldBytes, std::string& converted) {
    converted.clear();
    if (oldBytes.size() % kOldClassTimetableSize != 0) return false;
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

bool ConvertOldTimetableFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    std::string converted;
    if (!bytes || !ConvertOldTimetableBytes(*bytes, converted)) return false;
    // A file that cannot be rewritten is read in its older layout again at the next load.
    return static_cast<bool>(WriteFileAtomically(path, converted));
}

std::string TimetableFileBytes() {
    const std::vector<ClassTimetable>& classes = Timetable().classes;
    return std::string(reinterpret_cast<const char*>(classes.data()), classes.size() * kRecordSize);
}

void CleanLoadedTimetable() {
    TimetableModel& model = Timetable();
    model.hasTeachers = false;
    model.hasRooms = false;
    const int days = WeekDays();
    for (ClassTimetable& record : model.classes) {
        // Days beyond the week are cleaned too: they come back when the week grows.
        for (int day = 0; day < kMaxDays; ++day) {
            for (LessonSlot& slot : record.slots[day]) {
                CleanSlot(slot);
                if (day < days) NoteTeachersAndRooms(slot, model);
            }
        }
        // The statistics were made while the record still held the dropped lessons.
        UpdateDayStatistics(record);
    }
}

void LoadTimetableFromBytes(int kind, std::string_view bytes) {
    TimetableModel& model = Timetable();
    model.loadedKind = kind;
    ResetTimetableModel();

    std::string converted;
    if (bytes.size() % kRecordSize != 0) {
        if (!ConvertOldTimetableBytes(bytes, converted)) converted.clear();
        bytes = converted;
    }
    for (size_t offset = 0; offset + kRecordSize <= bytes.size(); offset += kRecordSize) {
        ClassTimetable record;
        std::memcpy(&record, bytes.data() + offset, kRecordSize);
        std::memset(record.reserved, 0, sizeof record.reserved);
        StoreClassTimetable(record);
    }

    CleanLoadedTimetable();
    if (kind == FinalTimetable) {
        Settings().UseTeachers = model.hasTeachers ? 1 : 0;
        Settings().UseRooms = model.hasRooms ? 1 : 0;
    }
    RebuildTeacherViews();
    RebuildRoomViews();
}

void LoadTimetable(int kind, bool force) {
    if (!IsTimetableKind(kind)) return;
    if (!force && Timetable().loadedKind == kind) return;
    const std::string path = TimetableFileName(kind);
    std::optional<std::string> bytes;
    if (FileExists(path)) {
        bytes = ReadWholeFile(path);
        // A file of the older layout is rewritten once; one that is neither stays as it is and
        // loads as an empty timetable.
        if (bytes && bytes->size() % kRecordSize != 0) {
            bytes = ConvertOldTimetableFile(path) ? ReadWholeFile(path) : std::nullopt;
        }
    }
    LoadTimetableFromBytes(kind, bytes && bytes->size() % kRecordSize == 0 ? *bytes : "");
}

WriteResult SaveTimetable(int kind) {
    if (!IsTimetableKind(kind)) return WriteResult::Refusal("", "no timetable of that kind");
    const std::string path = TimetableFileName(kind);
    if (CheckTimetableConsistency())
        return WriteResult::Refusal(path, "the timetable in memory is not consistent");
    if (Timetable().classes.empty()) return DeleteFileRetrying(path);
    return WriteFileAtomically(path, TimetableFileBytes());
}

WriteResult SaveCurrentTimetable() {
    const int kind = Timetable().loadedKind;
    if (!IsTimetableKind(kind)) return WriteResult::Refusal("", "no timetable is loaded");
    return SaveTimetable(kind);
}

WriteResult WriteSnapshotFile() {
    if (Timetable().classes.empty()) return {};
    return WriteFileAtomically(SnapshotFileName(), TimetableFileBytes());
}

WriteResult DeleteTimetableFiles() {
    WriteResult deleted = DeleteFileRetrying(TimetableFileName(StartTimetable));
    deleted &= DeleteFileRetrying(TimetableFileName(FinalTimetable));
    ResetTimetableModel();
    return deleted;
}

} // namespace horalis
