// Loading, saving, converting and deleting the timetable files.
#include "TimetableFixture.h"

#include "data/Lookups.h"
#include "tests/support/FileFaults.h"
#include "platform/Codec1251.h"
#include "platform/FaultSeam.h"
#include "timetable/TimetableFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace horalis::testing {
namespace {

constexpr size_t kRecordBytes = sizeof(ClassTimetable);

// Writes the bytes exactly as given, in binary mode so no line ends are translated; the stream is
// a temporary, so it is flushed and closed before the function returns and the next load sees the
// whole file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    return ReadWholeFile(path).value_or("<none>");
}

// Raw object bytes of one record, as a current-layout file stores them; joining several gives a
// multi-record file.
std::string RecordBytes(const ClassTimetable& record) {
    return std::string(reinterpret_cast<const char*>(&record), kRecordBytes);
}

// One record of the older layout: the 80-byte header, then 96 slots of 30 bytes.
std::string OldRecord(EntityId classId, int day, int period, const EntityId (&subjects)[4],
                      const EntityId (&teachers)[4], uint8_t flags, uint8_t combined) {
    // Zero-filled buffer of one old record, 80 + 96 × 30 = 2960 bytes, so every slot not set below
    // stays empty.
    std::string bytes(kOldClassTimetableSize, '\0');
    // The class id takes the first two bytes of the header.
    std::memcpy(bytes.data(), &classId, 2);
    // Bytes 8..27 are filled so a conversion that copied them would show up in the statistics
    // checks of the tests.
    std::memset(bytes.data() + 8, 0x5A, 20); // old statistics: ignored
    // Slots go day by day, 16 periods of 30 bytes (480 bytes) per day; day 5, period 15 lands at
    // 80 + 2400 + 450 = 2930, the last slot of the record.
    char* slot = bytes.data() + 80 + day * 480 + period * 30;
    // Byte 0 of a slot holds the flags and byte 1 the combined number; bytes 2..9 take four
    // two-byte subject ids, bytes 10..17 four teacher ids, and the rest stays zero.
    slot[0] = static_cast<char>(flags);
    slot[1] = static_cast<char>(combined);
    std::memcpy(slot + 2, subjects, 8);
    std::memcpy(slot + 10, teachers, 8);
    return bytes;
}

// Fixture over the small school of three classes; each test starts from its folder, and the
// helpers below give the file paths and a store that passes the consistency check.
class TimetableFilesTest : public SmallSchoolTest {
protected:
    std::string FinalPath() { return TimetableFileName(FinalTimetable); }
    std::string StartPath() { return TimetableFileName(StartTimetable); }
    // A consistent store with one lesson in 10 а.
    void PlanOneLesson(EntityId teacher = kTeacherA, EntityId room = kRoomA, uint8_t flags = 0) {
        // The store is reset first, so lessons from an earlier step or loop pass do not remain.
        ResetTimetableModel();
        LessonSlot& slot = Class(kMorningClass).slots[0][1];
        // The room kind is set only when a room is given, because loading clears the kind of a
        // part without a room.
        SetLesson(slot, kMaths, teacher, room, room ? RoomKindClassRoom : 0);
        slot.flags = flags;
        // Statistics and both derived views are rebuilt, so CheckTimetableConsistency finds
        // nothing and saves are not refused.
        UpdateDayStatistics(Class(kMorningClass));
        RebuildTeacherViews();
        RebuildRoomViews();
    }
};

// The two timetable kinds and the snapshot each have their own file under the folder's Data
// directory.
TEST_F(TimetableFilesTest, FileNames) {
    EXPECT_EQ(TimetableFileName(StartTimetable), folder_ + "/Data/Horalis1.bin");
    EXPECT_EQ(TimetableFileName(FinalTimetable), folder_ + "/Data/Horalis2.bin");
    EXPECT_EQ(SnapshotFileName(), folder_ + "/Data/CurrentHoralis.bin");
}

TEST_F(TimetableFilesTest, SaveAndLoadGiveTheSameRecords) {
    PlanOneLesson();
    Timetable().loadedKind = FinalTimetable;
    // SaveCurrentTimetable writes the kind named by loadedKind, here the final file.
    ASSERT_TRUE(SaveCurrentTimetable());
    const std::string saved = ReadBytes(FinalPath());
    // One record per class of the three-class school.
    ASSERT_EQ(saved.size(), 3 * kRecordBytes);
    EXPECT_EQ(saved, TimetableFileBytes());
    // The save goes through a temporary file, which is gone once the save succeeds.
    EXPECT_FALSE(FileExists(TemporaryPathFor(FinalPath())));

    // Clearing the store before a forced load proves the records and both views come back from the
    // file.
    ClearTimetableStore();
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(Timetable().loadedKind, FinalTimetable);
    EXPECT_EQ(TimetableFileBytes(), saved);
    // The teacher and room views are rebuilt from the class records, since only class records are
    // stored.
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherA)->cells[0][1].occupant}, kMorningClass);
    EXPECT_EQ(EntityId{FindRoomTimetable(kRoomA)->cells[0][1].other}, kTeacherA);
    // A false result here means the check found nothing wrong.
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(TimetableFilesTest, LoadWithoutForceKeepsTheLoadedKind) {
    PlanOneLesson();
    Timetable().loadedKind = StartTimetable;
    LoadTimetable(StartTimetable, false); // no file, but nothing is reloaded
    EXPECT_TRUE(IsOccupied(Class(kMorningClass).slots[0][1]));
    // Forcing reloads even the kind already loaded; with no start file every class comes back
    // empty, yet all three records remain.
    LoadTimetable(StartTimetable, true);
    EXPECT_FALSE(IsOccupied(Class(kMorningClass).slots[0][1]));
    EXPECT_EQ(Timetable().classes.size(), 3u);
}

TEST_F(TimetableFilesTest, UnreadableSizesLoadEmptyAndStayOnDisk) {
    // None of these sizes is a whole multiple of 4304 or of 2960, so the bytes fit neither layout.
    for (size_t size :
         {size_t{1}, size_t{10000}, kRecordBytes + 1, 2 * kOldClassTimetableSize + 7}) {
        const std::string bytes(size, '\x03');
        WriteBytes(FinalPath(), bytes);
        // A planned lesson before each load shows the load really replaced the store.
        PlanOneLesson();
        LoadTimetable(FinalTimetable, true);
        EXPECT_EQ(Timetable().classes.size(), 3u) << size;
        for (const ClassTimetable& record : Timetable().classes) {
            EXPECT_EQ(record.totalLessons, 0) << size;
        }
        // An unreadable file is neither converted nor rewritten.
        EXPECT_EQ(ReadBytes(FinalPath()), bytes) << size;
    }
}

TEST_F(TimetableFilesTest, MissingFileGivesEveryClassEmpty) {
    PlanOneLesson();
    LoadTimetable(StartTimetable, true);
    EXPECT_EQ(Timetable().loadedKind, StartTimetable);
    EXPECT_EQ(Timetable().classes.size(), 3u);
    EXPECT_FALSE(IsOccupied(Class(kMorningClass).slots[0][1]));
    // Loading a missing file does not create it.
    EXPECT_FALSE(FileExists(StartPath()));
}

TEST_F(TimetableFilesTest, OldLayoutIsConvertedOnDiskAndLoaded) {
    const EntityId subjects[4] = {kMaths, kHistory, kSport, kArt};
    const EntityId teachers[4] = {kTeacherA, kTeacherB, kTeacherC, 0};
    // Three old records: the first has a fixed lesson, the last a combined one with number 9, and
    // the middle one uses the last slot of the record.
    std::string old = OldRecord(kSmallClass, 0, 1, subjects, teachers, SlotFixed, 0) +
                      OldRecord(kMorningClass, 5, 15, subjects, teachers, 0, 0) +
                      OldRecord(kAfternoonClass, 2, 8, subjects, teachers, SlotCombined, 9);
    // Three old records of 2960 bytes each.
    ASSERT_EQ(old.size(), 8880u);
    WriteBytes(FinalPath(), old);
    Settings().DaysPerWeek = 6;
    LoadTimetable(FinalTimetable, true);

    // The file on disk is rewritten in the current layout: three records of 4304 bytes.
    EXPECT_EQ(ReadBytes(FinalPath()).size(), 12912u);
    EXPECT_EQ(ReadBytes(TimetableOldLayoutName(FinalTimetable)), old); // the original, kept
    EXPECT_TRUE(LastTimetableLoad(FinalTimetable).oldLayoutOnDisk);
    ASSERT_EQ(Timetable().classes.size(), 3u);
    const LessonSlot& first = Class(kSmallClass).slots[0][1];
    // Flags and all four parts of an old slot are carried over as they were.
    EXPECT_EQ(first.flags, SlotFixed);
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(first.subject[part], subjects[part]);
        EXPECT_EQ(first.teacher[part], teachers[part]);
    }
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                // Old slots hold four parts, so the fifth and sixth parts of the current layout
                // start empty.
                EXPECT_EQ(slot.subject[4], 0);
                EXPECT_EQ(slot.subject[5], 0);
            }
        }
    }
    EXPECT_EQ(Class(kMorningClass).slots[5][15].subject[3], kArt);
    EXPECT_EQ(Class(kAfternoonClass).slots[2][8].combinedNumber, 9);
    EXPECT_EQ(Class(kSmallClass).firstPeriod[0], 1); // statistics recomputed, not copied
    EXPECT_EQ(Class(kSmallClass).lessons[0], 1);
    // The filled old statistics bytes do not reach the reserved area.
    EXPECT_EQ(Class(kSmallClass).reserved[0], 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(TimetableFilesTest, OldLayoutInMemory) {
    const EntityId subjects[4] = {kMaths, 0, 0, 0};
    const EntityId teachers[4] = {kTeacherB, 0, 0, 0};
    const std::string old = OldRecord(kMorningClass, 1, 3, subjects, teachers, 0, 0);
    std::string converted;
    // Converting one old record in memory gives exactly one current record.
    ASSERT_TRUE(ConvertOldTimetableBytes(old, converted));
    ASSERT_EQ(converted.size(), kRecordBytes);
    ClassTimetable record;
    std::memcpy(&record, converted.data(), kRecordBytes);
    EXPECT_EQ(record.classId, kMorningClass);
    EXPECT_EQ(record.slots[1][3].subject[0], kMaths);
    EXPECT_EQ(record.slots[1][3].teacher[0], kTeacherB);
    // Day 0 has no lesson in this record, so its first period stays 0.
    EXPECT_EQ(record.firstPeriod[0], 0);
    // One byte short (2959) is not a whole old record, and a refused conversion leaves the output
    // empty.
    EXPECT_FALSE(ConvertOldTimetableBytes(old.substr(1), converted));
    EXPECT_TRUE(converted.empty());

    // Loading from bytes takes the old layout directly and rebuilds the teacher view from it.
    LoadTimetableFromBytes(StartTimetable, old);
    EXPECT_EQ(Class(kMorningClass).slots[1][3].subject[0], kMaths);
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherB)->cells[1][3].occupant}, kMorningClass);
}

TEST_F(TimetableFilesTest, ConvertRefusesWhatIsNotOld) {
    const std::string oldCopy = TimetableOldLayoutName(FinalTimetable);
    EXPECT_FALSE(ConvertOldTimetableFile(FinalPath(), oldCopy)); // missing
    // 2961 bytes, one more than an old record, so the file is not taken as old: it keeps its size
    // and no old copy is made.
    WriteBytes(FinalPath(), std::string(2961, '\0'));
    EXPECT_FALSE(ConvertOldTimetableFile(FinalPath(), oldCopy));
    EXPECT_EQ(ReadBytes(FinalPath()).size(), 2961u);
    EXPECT_FALSE(FileExists(oldCopy));
}

// Sized like the older layout is not enough: a record must name a class of the class table and
// every slot's flags must lie within their bits, or the bytes are not taken as old records.
TEST_F(TimetableFilesTest, OnlyPlausibleOldRecordsAreConverted) {
    const EntityId subjects[4] = {kMaths, 0, 0, 0};
    const EntityId teachers[4] = {kTeacherA, 0, 0, 0};
    const std::string good = OldRecord(kMorningClass, 0, 1, subjects, teachers, SlotFixed, 0);
    struct Case {
        const char* name;
        std::string bytes;
        bool plausible;
    };
    // 1203 serves as a class id that the class table does not hold.
    const Case cases[] = {
        {"one good record", good, true},
        {"an unknown class", OldRecord(1203, 0, 1, subjects, teachers, 0, 0), false},
        {"class id 0", OldRecord(0, 0, 1, subjects, teachers, 0, 0), false},
        {"flags beyond their bits", OldRecord(kMorningClass, 0, 1, subjects, teachers, 0x10, 0),
         false},
        {"a good and a bad record", good + OldRecord(1203, 0, 1, subjects, teachers, 0, 0), false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        std::string converted;
        EXPECT_EQ(PlausibleOldTimetable(c.bytes), c.plausible) << c.name;
        // Conversion agrees with the plausibility check case by case and gives no output when it
        // refuses; one bad record rejects the whole input.
        EXPECT_EQ(ConvertOldTimetableBytes(c.bytes, converted), c.plausible) << c.name;
        EXPECT_EQ(converted.empty(), !c.plausible) << c.name;
    }
}

TEST_F(TimetableFilesTest, RecordsOfUnknownClassesAreDroppedAndNotSavedAgain) {
    // A record of a class that the class table lacks.
    ClassTimetable stranger{};
    stranger.classId = 1203;
    SetLesson(stranger.slots[0][1], kMaths);
    ClassTimetable known{};
    known.classId = kMorningClass;
    SetLesson(known.slots[0][2], kHistory);
    WriteBytes(FinalPath(), RecordBytes(known) + RecordBytes(stranger));
    // The load drops the stranger's record and keeps the known one.
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(FindClassTimetable(1203), nullptr);
    EXPECT_EQ(Class(kMorningClass).slots[0][2].subject[0], kHistory);
    const std::string original = ReadBytes(FinalPath());
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // This load lost lessons, so the first save keeps the file as it was under the backup name
    // before writing.
    EXPECT_EQ(ReadBytes(TimetableBackupName(FinalTimetable)), original);
    const std::string saved = ReadBytes(FinalPath());
    std::vector<EntityId> ids;
    // Each record starts with its class id, so stepping by the record size collects the id of
    // every saved record.
    for (size_t offset = 0; offset + kRecordBytes <= saved.size(); offset += kRecordBytes) {
        EntityId id = 0;
        std::memcpy(&id, saved.data() + offset, sizeof id);
        ids.push_back(id);
    }
    EXPECT_EQ(saved.size() % kRecordBytes, 0u);
    // Only the three known classes are written back, in this order, and the stranger is gone.
    EXPECT_EQ(ids, (std::vector<EntityId>{kSmallClass, kMorningClass, kAfternoonClass}));
}

// What the data cannot account for is counted, the user is warned once, and the file stays as
// it was until the first save, which keeps it as "Horalis2.bak" before replacing it.
TEST_F(TimetableFilesTest, ALoadThatLosesLessonsKeepsTheFileUntilTheFirstSaveCopiesIt) {
    ClassTimetable stranger{};
    stranger.classId = 1203;
    SetLesson(stranger.slots[0][1], kMaths);
    SetLesson(stranger.slots[0][2], kMaths);
    ClassTimetable known{};
    known.classId = kMorningClass;
    SetLesson(known.slots[0][1], 77);                  // unknown subject: the lesson goes
    SetLesson(known.slots[0][2], kMaths, 88);          // unknown teacher
    SetLesson(known.slots[0][3], kHistory, kTeacherA, 99, RoomKindSpecialised); // unknown room
    SetLesson(known.slots[0][4], kArt, kTeacherA);     // kept whole
    const std::string original = RecordBytes(known) + RecordBytes(stranger);
    WriteBytes(FinalPath(), original);
    // Drains warnings left by earlier steps, so the check below sees only those of this load.
    TakeTimetableWarnings();

    LoadTimetable(FinalTimetable, true);
    const TimetableLoadReport& report = LastTimetableLoad(FinalTimetable);
    EXPECT_EQ(report.droppedClasses, 1);
    EXPECT_EQ(report.lessonsAffected, 5); // two of 12 б, and three of 10 а
    // Dropped are the stranger's two lessons and the one with the unknown subject; the other two
    // keep their subject and lose only their teacher or room, as the next two counts show.
    EXPECT_EQ(report.lessonsDropped, 3);
    EXPECT_EQ(report.teachersCleared, 1);
    EXPECT_EQ(report.roomsCleared, 1);
    std::vector<std::vector<std::string>> warnings = TakeTimetableWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The message comes first and the backup name last, so at least three lines are expected.
    ASSERT_GE(warnings[0].size(), 3u);
    EXPECT_EQ(Cp1251ToUtf8(warnings[0][0]),
              "Данните не обясняват 5 урока от разписанието " + FinalPath() + ".");
    EXPECT_EQ(warnings[0].back(), TimetableBackupName(FinalTimetable) + ".");
    EXPECT_EQ(ReadBytes(FinalPath()), original);
    // Loading alone writes no backup, even though lessons were lost.
    EXPECT_FALSE(FileExists(TimetableBackupName(FinalTimetable)));

    LoadTimetable(FinalTimetable, true); // the same loss again is not news
    EXPECT_TRUE(TakeTimetableWarnings().empty());
    EXPECT_EQ(ReadBytes(FinalPath()), original);

    // The first save copies the untouched file to the backup name, then writes the cleaned store
    // over the file.
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    EXPECT_EQ(ReadBytes(TimetableBackupName(FinalTimetable)), original);
    EXPECT_NE(ReadBytes(FinalPath()), original);
    // Later saves replace the file only: the copy of the original stays.
    SetLesson(Class(kSmallClass).slots[1][1], kArt);
    UpdateDayStatistics(Class(kSmallClass));
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    EXPECT_EQ(ReadBytes(TimetableBackupName(FinalTimetable)), original);
}

TEST_F(TimetableFilesTest, ASaveThatCannotKeepTheCopyWritesNothing) {
    ClassTimetable stranger{};
    stranger.classId = 1203;
    SetLesson(stranger.slots[0][1], kMaths);
    const std::string original = RecordBytes(stranger);
    WriteBytes(FinalPath(), original);
    LoadTimetable(FinalTimetable, true);
    // Out of space is armed for the next file operation, so this save cannot make its copy of the
    // original.
    InjectFileFault(FileFault::Next, ENOSPC);
    EXPECT_FALSE(SaveTimetable(FinalTimetable));
    InjectFileFault(FileFault::Off, 0);
    // A refused save records a reason the caller can show.
    EXPECT_FALSE(LastTimetableSaveRefusal().empty());
    EXPECT_EQ(ReadBytes(FinalPath()), original);
    // The copy is still owed, so the next save makes it before writing.
    ASSERT_TRUE(SaveTimetable(FinalTimetable)); // the next save tries the copy again
    EXPECT_EQ(ReadBytes(TimetableBackupName(FinalTimetable)), original);
}

// A current file with stray bytes (24 records and 304 bytes more) is sized like 35 old records;
// it is not converted, read-only use rewrites nothing, and a later save keeps it first.
TEST_F(TimetableFilesTest, AForeignFileIsNeitherConvertedNorRewrittenAndIsKeptBeforeASave) {
    ClassTimetable record{};
    record.classId = kMorningClass;
    SetLesson(record.slots[0][1], kMaths, kTeacherA);
    std::string bytes;
    // 24 × 4304 + 304 = 103600 = 35 × 2960: the size fits the old layout, although the content is
    // not old records.
    for (int i = 0; i < 24; ++i) bytes += RecordBytes(record);
    bytes += std::string(304, '\x11');
    ASSERT_EQ(bytes.size(), 103600u);
    ASSERT_EQ(bytes.size() % kOldClassTimetableSize, 0u);
    WriteBytes(FinalPath(), bytes);

    // In read-only mode loading writes nothing, and both the save and the snapshot are refused.
    SetTimetableFilesReadOnly(true);
    LoadTimetable(FinalTimetable, true);
    EXPECT_FALSE(SaveTimetable(FinalTimetable));
    EXPECT_FALSE(WriteSnapshotFile());
    SetTimetableFilesReadOnly(false);
    EXPECT_EQ(ReadBytes(FinalPath()), bytes);
    EXPECT_FALSE(FileExists(TimetableOldLayoutName(FinalTimetable)));
    EXPECT_TRUE(LastTimetableLoad(FinalTimetable).foreignLayout);
    // The file is not read as records, so the lesson stored in it is not loaded.
    EXPECT_EQ(Class(kMorningClass).totalLessons, 0);

    LoadTimetable(FinalTimetable, true); // the desktop program's start: still no conversion
    EXPECT_EQ(ReadBytes(FinalPath()), bytes);
    EXPECT_FALSE(FileExists(TimetableOldLayoutName(FinalTimetable)));
    // The loss is reported to the user as a warning.
    EXPECT_FALSE(TakeTimetableWarnings().empty());
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // The first save keeps the foreign file under the backup name before replacing it.
    EXPECT_EQ(ReadBytes(TimetableBackupName(FinalTimetable)), bytes);
}

// Read-only use converts a plausible old file in memory and leaves it on disk as it is.
TEST_F(TimetableFilesTest, ReadOnlyUseConvertsInMemoryOnly) {
    const EntityId subjects[4] = {kMaths, 0, 0, 0};
    const EntityId teachers[4] = {kTeacherA, 0, 0, 0};
    const std::string old = OldRecord(kMorningClass, 1, 3, subjects, teachers, 0, 0);
    WriteBytes(FinalPath(), old);
    SetTimetableFilesReadOnly(true);
    LoadTimetable(FinalTimetable, true);
    SetTimetableFilesReadOnly(false);
    EXPECT_EQ(Class(kMorningClass).slots[1][3].subject[0], kMaths);
    // oldLayout tells which format was found; oldLayoutOnDisk stays false, since nothing on disk
    // was converted.
    EXPECT_TRUE(LastTimetableLoad(FinalTimetable).oldLayout);
    EXPECT_FALSE(LastTimetableLoad(FinalTimetable).oldLayoutOnDisk);
    EXPECT_EQ(ReadBytes(FinalPath()), old);
    EXPECT_FALSE(FileExists(TimetableOldLayoutName(FinalTimetable)));
}

TEST_F(TimetableFilesTest, DuplicateRecordsKeepTheLastOne) {
    ClassTimetable first{};
    first.classId = kMorningClass;
    SetLesson(first.slots[0][1], kMaths);
    // The same class twice; the second record puts another subject in the same slot.
    ClassTimetable second = first;
    SetLesson(second.slots[0][1], kArt);
    LoadTimetableFromBytes(FinalTimetable, RecordBytes(first) + RecordBytes(second));
    // The duplicate adds no fourth class record.
    EXPECT_EQ(Timetable().classes.size(), 3u);
    EXPECT_EQ(Class(kMorningClass).slots[0][1].subject[0], kArt);
}

TEST_F(TimetableFilesTest, CleaningDropsWhatNoLongerExists) {
    ClassTimetable record{};
    record.classId = kMorningClass;
    LessonSlot& deletedSubject = record.slots[0][1];
    // 77 is a subject id missing from the subject table, so the whole slot is cleared, upper parts
    // included.
    SetLesson(deletedSubject, 77, kTeacherA, kRoomA, RoomKindClassRoom);
    // All four flags are set; of them only SlotBlocked stays on the emptied slot.
    deletedSubject.flags = SlotCombined | SlotBlocked | SlotFixed | SlotDayEdge;
    deletedSubject.combinedNumber = 5;
    deletedSubject.subject[1] = kArt; // an upper part of a slot that is now empty
    deletedSubject.teacher[1] = kTeacherB;
    LessonSlot& deletedPeople = record.slots[0][2];
    // 88 and 99 are a teacher and a room missing from their tables; the subject stays and only
    // these are cleared.
    SetLesson(deletedPeople, kMaths, 88, 99, RoomKindSpecialised);
    LessonSlot& strayNumber = record.slots[0][3];
    SetLesson(strayNumber, kHistory, kTeacherC);
    strayNumber.combinedNumber = 6; // a number without SlotCombined
    LessonSlot& strayFlag = record.slots[0][4];
    SetLesson(strayFlag, kSport, kTeacherC);
    strayFlag.flags = SlotCombined; // SlotCombined without a number
    LessonSlot& emptyPart = record.slots[0][5];
    SetLesson(emptyPart, kMusic, kTeacherA, 0, RoomKindClassRoom);
    emptyPart.teacher[4] = kTeacherB; // a part without subject
    emptyPart.room[4] = kRoomB;
    emptyPart.roomKind[4] = 2;
    // reserved is filled so the check below shows that loading zeroes it.
    std::memset(record.reserved, 0x77, sizeof record.reserved);

    LoadTimetableFromBytes(FinalTimetable, RecordBytes(record));
    const ClassTimetable& loaded = Class(kMorningClass);
    const LessonSlot& a = loaded.slots[0][1];
    // Clearing the slot also takes away the combined number and every part.
    EXPECT_EQ(a.flags, SlotBlocked);
    EXPECT_EQ(a.combinedNumber, 0);
    for (int part = 0; part < kLessonParts; ++part) {
        EXPECT_EQ(a.subject[part] | a.teacher[part] | a.room[part] | a.roomKind[part], 0) << part;
    }
    const LessonSlot& b = loaded.slots[0][2];
    EXPECT_EQ(b.subject[0], kMaths);
    EXPECT_EQ(b.teacher[0], 0);
    EXPECT_EQ(b.room[0], 0);
    EXPECT_EQ(b.roomKind[0], 0);
    EXPECT_EQ(loaded.slots[0][3].combinedNumber, 0);
    EXPECT_EQ(loaded.slots[0][4].flags & SlotCombined, 0);
    const LessonSlot& e = loaded.slots[0][5];
    EXPECT_EQ(e.teacher[0], kTeacherA);
    EXPECT_EQ(e.roomKind[0], 0); // a part without room loses its kind
    EXPECT_EQ(e.teacher[4], 0);
    EXPECT_EQ(e.room[4], 0);
    EXPECT_EQ(e.roomKind[4], 0);
    EXPECT_EQ(loaded.reserved[42], 0);
    // Statistics count only what is left: periods 2..5 of Monday.
    EXPECT_EQ(loaded.firstPeriod[0], 2);
    EXPECT_EQ(loaded.lessons[0], 4);
    EXPECT_EQ(loaded.gaps[0], 1);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(TimetableFilesTest, FinalTimetableSetsTeachersAndRoomsSwitches) {
    struct Case {
        const char* name;
        int kind;
        EntityId teacher, room;
        uint8_t flags;
        bool useTeachers, useRooms;
    };
    const Case cases[] = {
        {"teacher and room", FinalTimetable, kTeacherA, kRoomA, 0, true, true},
        {"teacher only", FinalTimetable, kTeacherA, 0, 0, true, false},
        {"room only", FinalTimetable, 0, kRoomA, 0, false, true},
        {"neither", FinalTimetable, 0, 0, 0, false, false},
        {"only fixed lessons have them", FinalTimetable, kTeacherA, kRoomA, SlotFixed, false,
         false},
        {"start timetable leaves the switches", StartTimetable, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        ClassTimetable record{};
        record.classId = kSmallClass;
        // The room kind is 1 only when a room is given, so a part without a room stays valid.
        SetLesson(record.slots[2][3], kMaths, c.teacher, c.room, c.room ? 1 : 0);
        record.slots[2][3].flags = c.flags;
        // Switches are reset before each case, so one case does not carry into the next; the start
        // case shows both are on after a reset.
        ResetArrangementSettings();
        LoadTimetableFromBytes(c.kind, RecordBytes(record));
        EXPECT_EQ(Settings().UseTeachers != 0, c.useTeachers) << c.name;
        EXPECT_EQ(Settings().UseRooms != 0, c.useRooms) << c.name;
        // Only lessons without flags count, so the fixed-lesson case sets neither hasTeachers nor
        // hasRooms.
        EXPECT_EQ(Timetable().hasTeachers, c.teacher != 0 && c.flags == 0) << c.name;
        EXPECT_EQ(Timetable().hasRooms, c.room != 0 && c.flags == 0) << c.name;
        // With UseRooms off every room is gone, from the class and the teacher's cell.
        const EntityId kept = c.useRooms ? c.room : 0;
        EXPECT_EQ(Class(kSmallClass).slots[2][3].room[0], kept) << c.name;
        if (c.teacher != 0) {
            EXPECT_EQ(EntityId{FindTeacherTimetable(c.teacher)->cells[2][3].other}, kept) << c.name;
        }
        EXPECT_FALSE(CheckTimetableConsistency()) << c.name;
    }
}

TEST_F(TimetableFilesTest, InconsistentStoreIsNotSaved) {
    PlanOneLesson();
    // A first good save gives the bytes that the refused save must leave alone.
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    const std::string before = ReadBytes(FinalPath());
    SetLesson(Class(kMorningClass).slots[0][5], kArt, kTeacherB); // not in the teacher's view
    // The check runs before writing, marks the store inconsistent and stops the save.
    EXPECT_FALSE(SaveTimetable(FinalTimetable));
    EXPECT_TRUE(Timetable().inconsistent);
    EXPECT_EQ(ReadBytes(FinalPath()), before);
}

// A store without classes comes from a class table that is empty or could not be read: the file
// it would delete still holds the school's timetable, so the save is refused with a reason.
TEST_F(TimetableFilesTest, AnEmptyStoreNeverDeletesTheFile) {
    PlanOneLesson();
    ASSERT_TRUE(SaveTimetable(StartTimetable));
    const std::string before = ReadBytes(StartPath());
    ClearTimetableStore(); // no classes at all
    EXPECT_FALSE(SaveTimetable(StartTimetable));
    EXPECT_EQ(ReadBytes(StartPath()), before);
    ASSERT_FALSE(LastTimetableSaveRefusal().empty());
    EXPECT_EQ(Cp1251ToUtf8(LastTimetableSaveRefusal()[0]),
              "Разписанието не е записано: няма нито една паралелка.");
    EXPECT_TRUE(WriteSnapshotFile()); // nothing to write is no failure
    EXPECT_FALSE(FileExists(SnapshotFileName()));
    // With no file there is nothing to lose: the save has nothing to do.
    ASSERT_TRUE(DeleteFileRetrying(StartPath()));
    EXPECT_TRUE(SaveTimetable(StartTimetable));
    EXPECT_FALSE(FileExists(StartPath()));
}

// Every save of the timetable files through a full disk or a denied permission: the failure
// names the file and the reason, and the old file stays byte-identical.
TEST_F(TimetableFilesTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
    PlanOneLesson();
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    ASSERT_TRUE(SaveTimetable(StartTimetable));
    ASSERT_TRUE(WriteSnapshotFile());
    Timetable().loadedKind = FinalTimetable;
    // Each entry names a save operation and the file it must leave byte-identical when it fails.
    const struct {
        const char* name;
        std::function<WriteResult()> save;
        std::string path;
    } saves[] = {
        {"final", [] { return SaveTimetable(FinalTimetable); }, FinalPath()},
        {"current", [] { return SaveCurrentTimetable(); }, FinalPath()},
        {"snapshot", [] { return WriteSnapshotFile(); }, SnapshotFileName()},
        {"delete both", [] { return DeleteTimetableFiles(); }, StartPath()},
    };
    // Each write fault gives a fault mode, an error number and the reason text the result must
    // carry.
    for (const testing::WriteFault& fault : testing::kWriteFaults) {
        for (const auto& c : saves) {
            SCOPED_TRACE(std::string(fault.name) + ", " + c.name);
            const std::string before = ReadBytes(c.path);
            WriteResult result;
            {
                // The fault is armed only inside this block, so the checks and the restore below
                // run without it.
                const testing::ScopedFileFault armed(fault.mode, fault.error);
                result = c.save();
            }
            // A failed result names the file it could not write and the reason taken from the
            // fault.
            EXPECT_EQ(result.Path(), c.path);
            EXPECT_EQ(result.Reason(), fault.reason);
            EXPECT_EQ(ReadBytes(c.path), before);
            if (std::string(c.name) == "delete both") {
                // The store was reset; put the lesson back for the next case.
                PlanOneLesson();
                Timetable().loadedKind = FinalTimetable;
                ASSERT_TRUE(SaveTimetable(FinalTimetable));
            }
        }
    }
}

TEST_F(TimetableFilesTest, SaveCurrentNeedsALoadedKind) {
    PlanOneLesson();
    // With no loaded kind, SaveCurrentTimetable has no file to write and creates neither.
    Timetable().loadedKind = NoTimetable;
    EXPECT_FALSE(SaveCurrentTimetable());
    EXPECT_FALSE(FileExists(StartPath()));
    EXPECT_FALSE(FileExists(FinalPath()));
    Timetable().loadedKind = StartTimetable;
    EXPECT_TRUE(SaveCurrentTimetable());
    EXPECT_TRUE(FileExists(StartPath()));
    EXPECT_FALSE(FileExists(FinalPath()));
}

TEST_F(TimetableFilesTest, SnapshotIsWrittenWithoutACheck) {
    PlanOneLesson();
    SetLesson(Class(kMorningClass).slots[0][5], kArt, kTeacherB); // inconsistent
    // Unlike SaveTimetable, the snapshot skips the consistency check and holds the store's bytes
    // as they are.
    ASSERT_TRUE(WriteSnapshotFile());
    EXPECT_EQ(ReadBytes(SnapshotFileName()), TimetableFileBytes());
}

TEST_F(TimetableFilesTest, DeleteRemovesBothFilesAndEmptiesTheStore) {
    PlanOneLesson();
    ASSERT_TRUE(SaveTimetable(StartTimetable));
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // A read-only final file is still deleted.
    ASSERT_TRUE(SetReadOnly(FinalPath(), true));
    EXPECT_TRUE(DeleteTimetableFiles());
    EXPECT_FALSE(FileExists(StartPath()));
    EXPECT_FALSE(FileExists(FinalPath()));
    // The store keeps one empty record per class after the deletion.
    EXPECT_EQ(Timetable().classes.size(), 3u);
    EXPECT_FALSE(IsOccupied(Class(kMorningClass).slots[0][1]));
    EXPECT_TRUE(DeleteTimetableFiles()); // nothing left to delete counts as deleted
}

TEST_F(TimetableFilesTest, FailedWriteKeepsTheOldFile) {
    PlanOneLesson();
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    const std::string before = ReadBytes(FinalPath());
    // The store changes, so a save that went through would alter the file.
    SetLesson(Class(kSmallClass).slots[1][1], kArt);
    // A folder where the temporary file should go: the write fails, whoever runs the test.
    const std::string temporary = TemporaryPathFor(FinalPath());
    // A folder at the temporary path makes the temporary write fail whatever rights the test runs
    // with.
    ASSERT_TRUE(MakeFolders(temporary));
    EXPECT_FALSE(SaveTimetable(FinalTimetable));
    // The final file stays as it was, because it is replaced only after the temporary write
    // succeeds.
    EXPECT_EQ(ReadBytes(FinalPath()), before);
}

} // namespace
} // namespace horalis::testing
