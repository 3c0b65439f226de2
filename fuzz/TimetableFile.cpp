// Loads arbitrary bytes as a timetable file (the current layout, or the older one when the
// size says so) into a store built over the demo school. Nothing may crash, and the store must
// come out whole: sorted arrays, one record per class, only existing references, views that a
// second rebuild leaves as they are, and a load of its own bytes that changes nothing.
#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace horalis;

namespace {

char folderPath[64];

// A few records of its own when the demo school cannot be read.
void BuildFallbackSchool() {
    SchoolData& data = Data();
    for (EntityId id : {101, 201, 301}) {
        SubjectRecord row{};
        row.id = id;
        data.subjects.Append(row);
    }
    for (EntityId id = 1; id <= 4; ++id) {
        TeacherRecord row{};
        row.id = id;
        data.teachers.Append(row);
        RoomRecord room{};
        room.id = id;
        data.rooms.Append(room);
    }
    for (EntityId id : {101, 102, 201, 202}) {
        ClassRecord row{};
        row.id = id;
        row.grade = static_cast<uint8_t>(id / 100);
        row.letter = static_cast<uint8_t>(0xE0 + id % 100 - 1);
        row.shift = id % 2 == 0 ? 1 : 0;
        row.homeRoom = static_cast<EntityId>(id % 100);
        data.classes.Append(row);
    }
    PeriodMaskRecord mask{};
    mask.id = 2;
    mask.periods[3] = 0x15;
    data.teacherPreferences.Append(mask);
    data.roomRestrictions.Append(mask);
}

// The demo school read from a private copy (loading may touch the files it reads).
void BuildSchool() {
    const char* base = FolderExists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::snprintf(folderPath, sizeof folderPath, "%s/horalis-fuzz-timetable-XXXXXX", base);
    if (!::mkdtemp(folderPath)) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folderPath, ignored);
    });
    std::error_code error;
    std::filesystem::copy(std::string(HORALIS_SOURCE_DIR) + "/examples/demo-school", folderPath,
                          std::filesystem::copy_options::recursive, error);
    SetProgramFolder(folderPath);
    if (!error) LoadSchoolDataAndTables();
    if (Data().classes.Empty()) BuildFallbackSchool();
    // Every load walks every class of the school: four classes keep a run at thousands of
    // inputs a second, while the records still name the school's real subjects, teachers and
    // rooms. The records of the other classes in the seeds are dropped as unknown classes,
    // which the loader must handle too.
    auto& classes = Data().classes;
    while (classes.Count() > 4) classes.Remove(classes.Count() - 1);
    ResetTimetableModel();
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "store invariant broken: %s\n", what);
    std::abort();
}

template <class Record, class Id>
void RequireSorted(const std::vector<Record>& records, Id id, const char* what) {
    for (size_t i = 1; i < records.size(); ++i) Require(id(records[i - 1]) < id(records[i]), what);
}

void CheckStore() {
    const TimetableModel& model = Timetable();
    RequireSorted(
        model.classes, [](const ClassTimetable& r) { return r.classId; }, "classes sorted");
    RequireSorted(
        model.teachers, [](const OccupancyTimetable& r) { return r.id; }, "teachers sorted");
    RequireSorted(
        model.rooms, [](const OccupancyTimetable& r) { return r.id; }, "rooms sorted");
    Require(model.classes.size() == static_cast<size_t>(Data().classes.Count()), "one per class");
    for (const ClassRecord& row : Data().classes) {
        Require(FindClassTimetable(row.id) != nullptr, "every class has a timetable");
    }
    for (const ClassTimetable& record : model.classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                Require(IsOccupied(slot) || (slot.flags & (SlotCombined | SlotFixed)) == 0,
                        "empty slots carry no lesson flags");
                Require((slot.combinedNumber != 0) == ((slot.flags & SlotCombined) != 0),
                        "combined number with its flag");
                for (int part = 0; part < kLessonParts; ++part) {
                    const bool subject = slot.subject[part] != 0;
                    Require(subject || slot.teacher[part] == 0, "teacher without subject");
                    Require(subject || slot.room[part] == 0, "room without subject");
                    Require(!subject || FindSubject(slot.subject[part]) >= 0, "subject exists");
                    Require(slot.teacher[part] == 0 || FindTeacher(slot.teacher[part]) >= 0,
                            "teacher exists");
                    Require(slot.room[part] == 0 || FindRoom(slot.room[part]) >= 0, "room exists");
                }
            }
        }
    }
    // The views are exactly what a rebuild makes of the class records. The copies keep their
    // buffers from input to input: a fresh allocation of this size costs the sanitizer more than
    // the check itself.
    static std::vector<TeacherTimetable> teachers;
    static std::vector<RoomTimetable> rooms;
    teachers.assign(model.teachers.begin(), model.teachers.end());
    rooms.assign(model.rooms.begin(), model.rooms.end());
    RebuildTeacherViews();
    RebuildRoomViews();
    Require(std::memcmp(teachers.data(), model.teachers.data(),
                        teachers.size() * sizeof(TeacherTimetable)) == 0,
            "teacher views rebuilt");
    Require(std::memcmp(rooms.data(), model.rooms.data(), rooms.size() * sizeof(RoomTimetable)) ==
                0,
            "room views rebuilt");
    CheckTimetableConsistency(); // double bookings in a file are allowed to fail it
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BuildSchool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ResetArrangementSettings();
    // The last byte's low bits pick the week, so that four- and six-day weeks are tried too.
    if (size > 0) Settings().DaysPerWeek = static_cast<uint8_t>(4 + bytes[size - 1] % 3);
    const std::string_view file(reinterpret_cast<const char*>(bytes), size);
    LoadTimetableFromBytes(FinalTimetable, file);
    CheckStore();

    // Loading what the store would save gives the same store.
    const std::string saved = TimetableFileBytes();
    LoadTimetableFromBytes(FinalTimetable, saved);
    Require(TimetableFileBytes() == saved, "a saved store loads as itself");
    return 0;
}
