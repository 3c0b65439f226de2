/*
 * Tests that every data table survives being written as text and read back. A small sample school
 * is filled in memory and each table is written to its file. The store is then reset and the files
 * are read in load order, after which both the raw record bytes and the re-formatted text must
 * match. Further tests fix the file format, the deletion of the file of an empty table, the
 * dropping of bad rows one by one, and that a failed write leaves the earlier file in place. The
 * last test checks that the demo school is rewritten byte for byte. All tests share the store
 * behind Data() and the folder prepared by SchoolDataTest.
 */
#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/data/SchoolDataSupport.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace horalis {
namespace {

using testing::ReadText;
using testing::WriteText;

// The order in which the school data load reads the files: subjects first (class hours,
// assignments, plan hours and room links look them up), classes and teachers before the rows
// that name them.
constexpr DataFile kLoadOrder[] = {
    DataFile::Subjects,
    DataFile::SubjectGroups,
    DataFile::Plans,
    DataFile::PlansHours,
    DataFile::Classes,
    DataFile::ClassGroups,
    DataFile::ClassGroupsTeachers,
    DataFile::Teachers,
    DataFile::Rooms,
    DataFile::RoomsTeachers,
    DataFile::RoomsSubjects,
    DataFile::ClassesHours,
    DataFile::UserHourBlocks,
    DataFile::TeachersHours,
};
// Keeps the list as long as the set of DataFile kinds, so a kind added without a place in the load
// order stops the build.
static_assert(std::size(kLoadOrder) == kDataFileCount);

using sdtest::Hours;
using sdtest::L;
using sdtest::Put;
using sdtest::PutLetters;
using sdtest::SchoolDataTest;
using sdtest::W;

// The abbreviation and full name both repeat the name, so the round trip also covers those text
// columns.
SubjectRecord Subject(EntityId id, const char* number, const char* name) {
    SubjectRecord r = sdtest::Subject(id, number, name);
    Put(r.abbreviation, name);
    Put(r.fullName, name);
    return r;
}

// A class as the file holds it: its id and symbol filled.
ClassRecord Class(int grade, const char* letter, int shift) {
    ClassRecord r = sdtest::Class(grade, letter, shift);
    // The id is derived from grade and letter by ClassKey, and the symbol is the grade, a blank
    // and the letter, for example "10 а".
    r.id = ClassKey(r.grade, r.letter);
    Put(r.symbol, std::to_string(grade) + " " + letter);
    return r;
}

TeacherRecord Teacher(EntityId id, const char* number, const char* name, const char* initials) {
    // sdtest::Teacher takes no id, so the id is set here and the initials become the abbreviation.
    TeacherRecord r = sdtest::Teacher(number, name);
    r.id = id;
    Put(r.abbreviation, initials);
    return r;
}

RoomRecord Room(EntityId id, const char* number, const char* name) {
    // As for teachers, the id is set after sdtest::Room builds the record.
    RoomRecord r = sdtest::Room(number, name);
    r.id = id;
    return r;
}

// A small school whose every table is already in the order its load rule gives, with the
// derived fields (which no file holds) zero.
void FillSampleSchool() {
    SchoolData& d = Data();
    SubjectRecord chemistry = Subject(5, "01", "Химия");
    // Packs red 10, green 20 and blue 30, matching RGB(10,20,30). The flags below are set nonzero
    // so that their columns carry values.
    chemistry.colour = 10 | (20 << 8) | (30 << 16);
    chemistry.secondColour = 0x00FF00;
    chemistry.easy = 1;
    chemistry.competenceGroup = 1;
    chemistry.section = 3;
    SubjectRecord language = Subject(2, "02", "I чужд език");
    language.abstract = 1;
    SubjectRecord sport = Subject(9, "03", "Физическо");
    sport.special = 1;
    // Points at the id of the language subject above.
    sport.parentSubject = 2;
    // The rows follow the numbers "01", "02", "03" and "10", not the ids 5, 2, 9 and 3.
    d.subjects.Assign(std::vector{chemistry, language, sport, Subject(3, "10", "Музика")});

    d.subjectGroups.Assign(
        std::vector<SubjectGroupRecord>{{1001, 1, 2}, {1001, 1, 5}, {1002, 2, 3}, {1002, 2, 9}});

    StudyPlanRecord plan{};
    plan.id = 1;
    Put(plan.number, "01");
    Put(plan.name, "Общообразователен");
    plan.fromGrade = 1;
    plan.toGrade = 12;
    // Copies the grade range 1 to 12 and changes only the id, number and name, as the Plans file
    // below shows.
    StudyPlanRecord second = plan;
    second.id = 4;
    Put(second.number, "02");
    Put(second.name, "Профилиран");
    d.plans.Assign(std::vector{plan, second});

    PlanHoursRecord planHours{};
    planHours.plan = 1;
    planHours.subject = 5;
    planHours.term1Hours[6] = 2;
    planHours.term2Hours[6] = 3;
    PlanHoursRecord longRow = planHours;
    longRow.subject = 2;
    // Fills a later position than index 6, so the row is written further along. emptyRow checks
    // that a row with no hours at all survives.
    longRow.term2Hours[12] = 4;
    PlanHoursRecord emptyRow{};
    emptyRow.plan = 4;
    emptyRow.subject = 5;
    d.planHours.Assign(std::vector{planHours, longRow, emptyRow});

    ClassRecord first = Class(1, "р", 1);
    first.freeFirstHoursAllowed = 1;
    ClassRecord tenA = Class(10, "а", 0);
    tenA.homeRoom = 7;
    tenA.zeroHoursAllowed = 1;
    // The classes are ordered by grade, then letter. "р" is the last letter that ReadLetterSet
    // accepts.
    d.classes.Assign(std::vector{first, tenA, Class(10, "б", 0)});

    ClassHoursRecord combined = Hours(1001, 1, 5, 2, 2);
    PutLetters(combined.combinedLetters, "аб");
    combined.groups = 2;
    combined.layout = 9;
    ClassHoursRecord split = Hours(1001, 2, 2, 3, 0);
    split.roomKind = 2;
    d.classHours.Assign(
        std::vector{combined, split, Hours(1001, 2, 9, 0, 1), Hours(1002, 1, 5, 2, 2)});

    // The hour blocks of one class (rows of a further class would be placed in front).
    d.hourBlocks.Assign(std::vector<HourBlockRecord>{{1001, 5, {1, 0}, {2, 0}},
                                                     {1001, 9, {2, 1, 3, 1, 1}, {1, 2, 1, 1, 1}}});

    TeacherRecord ivan = Teacher(3, "1", "Иван Петров", "ИП");
    ivan.primaryTeacher = 1;
    ivan.ownClassGrade = 1;
    // The teacher's own class is grade 1, letter "р", the first class above.
    ivan.ownClassLetter = L("р");
    TeacherRecord maria = Teacher(1, "2", "Мария Колева", "МК");
    maria.colour = 0;
    maria.secondColour = 0x808080;
    d.teachers.Assign(std::vector{ivan, maria, Teacher(8, "10", "Петя", "П")});

    // Teacher 1 first; within a grade by the subject's position (5 stands before 2).
    d.teacherHours.Assign(std::vector{sdtest::Assignment(1, 5, 10, "аб", true),
                                      sdtest::Assignment(1, 2, 10, "а"),
                                      sdtest::Assignment(3, 9, 1, "р")});

    RoomRecord physics = Room(7, "101", "Физика");
    // With the first colour left at its default, this room is written as ";;RGB(1,0,0)" in the
    // Rooms file below: value 1 puts 1 in the red byte.
    physics.secondColour = 1;
    // The rooms run by number, 101, 102 and 201, not by id.
    d.rooms.Assign(std::vector{physics, Room(2, "102", "Зала"), Room(4, "201", "Кабинет 201")});
    d.roomTeachers.Assign(std::vector<RoomLink>{{4, 8}, {7, 3}, {7, 1}});
    d.roomSubjects.Assign(std::vector<RoomLink>{{2, 9}, {7, 5}});

    ClassGroupRecord group{};
    group.id = 6;
    group.groupNumber = 1;
    group.subject = 2;
    group.grade = 10;
    // The letters are given as "ба", not in order.
    PutLetters(group.letters, "ба");
    group.term1Hours = 2;
    group.layout = 1;
    ClassGroupRecord later = group;
    later.id = 3;
    later.roomKind = 1;
    d.classGroups.Assign(std::vector{group, later});
    // The teacher 0 of group 6 is kept and written as an empty field, giving the "6;" row checked
    // below.
    d.classGroupTeachers.Assign(std::vector<ClassGroupTeacherLink>{{6, 1}, {6, 0}, {3, 8}});
}

// The rows of every text table as bytes, to compare two states of the store.
std::vector<std::string> Snapshot() {
    std::vector<std::string> tables;
    for (int k = 0; k < kDataFileCount; ++k)
        tables.push_back(FormatTextTable(static_cast<DataFile>(k)));
    return tables;
}

// Copies Count times sizeof(Record) bytes, so every byte of each record, unused text bytes
// included, must match after the round trip.
template <class Record> std::string TableBytes(const RecordTable<Record>& table) {
    return std::string(reinterpret_cast<const char*>(table.Data()),
                       sizeof(Record) * static_cast<size_t>(table.Count()));
}

// Every table's records as bytes.
std::vector<std::string> RecordImages() {
    const SchoolData& d = Data();
    // The tables are listed in the same order as the DataFile kinds (compare the names in
    // DataFilesLiveInTheDataFolder), so index k here and in Snapshot refers to the same file.
    return {TableBytes(d.subjects),    TableBytes(d.subjectGroups),     TableBytes(d.plans),
            TableBytes(d.planHours),   TableBytes(d.classes),           TableBytes(d.classHours),
            TableBytes(d.hourBlocks),  TableBytes(d.teachers),          TableBytes(d.teacherHours),
            TableBytes(d.rooms),       TableBytes(d.roomTeachers),      TableBytes(d.roomSubjects),
            TableBytes(d.classGroups), TableBytes(d.classGroupTeachers)};
}

class DataFilesRoundTrip : public SchoolDataTest {
protected:
    // The path of the kind's file in the Data folder below the test folder.
    static std::string PathOf(DataFile kind) { return DataFilePath(kind); }
    std::string InFolder(const std::string& name) const { return JoinPath(folder_, name); }
    // Resets the store and then reads in kLoadOrder, because later tables look up rows of earlier
    // ones. Any file that fails to read fails the test.
    void ReadAll() {
        ResetSchoolData();
        for (DataFile kind : kLoadOrder)
            EXPECT_TRUE(ReadTextTable(kind, PathOf(kind))) << DataFileName(kind);
    }
};

// Each file must hold exactly the snapshot text, and no temporary file may be left. After the read
// the record bytes must match, and formatting again must give the same text.
TEST_F(DataFilesRoundTrip, EveryTableReadsBackAsWritten) {
    FillSampleSchool();
    const std::vector<std::string> records = RecordImages();
    const std::vector<std::string> files = Snapshot();
    for (int k = 0; k < kDataFileCount; ++k) {
        const auto kind = static_cast<DataFile>(k);
        ASSERT_TRUE(WriteTextTable(kind, PathOf(kind))) << DataFileName(kind);
        EXPECT_EQ(ReadText(PathOf(kind)), files[static_cast<size_t>(k)]);
        EXPECT_FALSE(FileExists(TemporaryPathFor(PathOf(kind))));
    }
    ReadAll();
    const std::vector<std::string> back = RecordImages();
    for (int k = 0; k < kDataFileCount; ++k)
        EXPECT_EQ(back[static_cast<size_t>(k)], records[static_cast<size_t>(k)])
            << DataFileName(static_cast<DataFile>(k));
    EXPECT_EQ(Snapshot(), files);
}

// Files with a header have it quoted and separated by ";". Colours at their default are left
// empty. ClassGroupsTeachers has no header row.
TEST_F(DataFilesRoundTrip, WrittenLinesEndInCarriageReturnLineFeed) {
    FillSampleSchool();
    const std::string bytes = FormatTextTable(DataFile::Rooms);
    EXPECT_EQ(bytes, W("\"ID\";\"Номер\";\"Цв.1\";\"Цв.2\";\"Име\";\"Предмети\"\r\n"
                       "7;101;;RGB(1,0,0);Физика\r\n"
                       "2;102;;;Зала\r\n"
                       "4;201;;;Кабинет 201\r\n"));
    EXPECT_EQ(FormatTextTable(DataFile::ClassGroupsTeachers), "6;1\r\n6;\r\n3;8\r\n");
    // A ";" in a text is stored as ","; the file keeps its columns.
    StudyPlanRecord plan = Data().plans[0];
    Put(plan.name, "Общ; профил");
    Data().plans.Replace(0, plan);
    EXPECT_EQ(FormatTextTable(DataFile::Plans), W("\"ID\";\"Номер\";\"Име\";\"От\";\"До\"\r\n"
                                                  "1;01;Общ, профил;1;12\r\n"
                                                  "4;02;Профилиран;1;12\r\n"));
}

// Clearing a table and writing deletes its file. A further write with no file to delete still
// succeeds.
TEST_F(DataFilesRoundTrip, EmptyTableDeletesItsFile) {
    FillSampleSchool();
    const std::string path = PathOf(DataFile::Subjects);
    ASSERT_TRUE(WriteTextTable(DataFile::Subjects, path));
    ASSERT_TRUE(FileExists(path));
    Data().subjects.Clear();
    EXPECT_TRUE(WriteTextTable(DataFile::Subjects, path));
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(WriteTextTable(DataFile::Subjects, path)); // nothing to delete: fine
}

TEST_F(DataFilesRoundTrip, LinksWithZeroIdsAreNotWritten) {
    // Rows with a zero on either side are dropped, unlike the teacher link "6;" of
    // ClassGroupsTeachers, and only "7;5" follows the header.
    Data().roomSubjects.Assign(std::vector<RoomLink>{{0, 5}, {7, 0}, {7, 5}});
    EXPECT_EQ(FormatTextTable(DataFile::RoomsSubjects), W("\"Кабинет\";\"Предмет\"\r\n7;5\r\n"));
}

// Both a missing path and a folder read as failures, and the table filled beforehand is left
// empty, so reading clears it first.
TEST_F(DataFilesRoundTrip, MissingOrUnreadableFileGivesAnEmptyTable) {
    FillSampleSchool();
    EXPECT_FALSE(ReadTextTable(DataFile::Rooms, InFolder("missing.csv")));
    EXPECT_EQ(Data().rooms.Count(), 0);
    ASSERT_TRUE(MakeFolders(InFolder("folder.csv")));
    EXPECT_FALSE(ReadTextTable(DataFile::Teachers, InFolder("folder.csv")));
    EXPECT_EQ(Data().teachers.Count(), 0);
}

TEST_F(DataFilesRoundTrip, MalformedRowsAreDroppedOneByOne) {
    const std::string path = PathOf(DataFile::Subjects);
    WriteText(path, W("\"ID\";\"Номер\";\"Име\"\r\n"
                      "\r\n"
                      "7\r\n"        // no ";" after the id
                      "x;01;bad\r\n" // no id
                      " 3 ; 05 ; Химия \r\n"
                      "3;06;Twice\r\n" // an id already present
                      "   \r\n"
                      "8;;\r\n"
                      "9;07;Last")); // no line end at the end of the file
    // The header and "x;01;bad" have no id and the blank rows are skipped. "7" lacks a separator
    // and "3;06;Twice" repeats id 3. " 3 ; 05 ; Химия " is read with its fields trimmed, "8;;"
    // keeps empty fields, and the last row needs no line end.
    ASSERT_TRUE(ReadTextTable(DataFile::Subjects, path));
    const auto& subjects = Data().subjects;
    // The rows are ordered by number as text: "", then "05", then "07".
    ASSERT_EQ(subjects.Count(), 3);
    EXPECT_EQ(+subjects[0].id, 8); // empty number first in text order
    EXPECT_EQ(+subjects[1].id, 3);
    EXPECT_EQ(std::string(subjects[1].name), W("Химия"));
    EXPECT_EQ(+subjects[2].id, 9);
}

TEST_F(DataFilesRoundTrip, FilesWithLineFeedsAloneReadRowByRow) {
    // The header is refused as ever, and every row after it is read.
    const std::string subjects = PathOf(DataFile::Subjects);
    // The header is dropped for lack of an id, and both rows after it are read.
    WriteText(subjects, "\"ID\";\"Name\"\n3;05;Chemistry\n4;06;Physics\n");
    ASSERT_TRUE(ReadTextTable(DataFile::Subjects, subjects));
    EXPECT_EQ(Data().subjects.Count(), 2);

    const std::string groups = PathOf(DataFile::ClassGroupsTeachers);
    // This file has no header, so both lines are rows.
    WriteText(groups, "5;7\n6;8\n");
    ASSERT_TRUE(ReadTextTable(DataFile::ClassGroupsTeachers, groups));
    ASSERT_EQ(Data().classGroupTeachers.Count(), 2);
    EXPECT_EQ(+Data().classGroupTeachers[0].group, 5);
    EXPECT_EQ(+Data().classGroupTeachers[0].teacher, 7);
    EXPECT_EQ(+Data().classGroupTeachers[1].group, 6);
    EXPECT_EQ(+Data().classGroupTeachers[1].teacher, 8);
}

TEST_F(DataFilesRoundTrip, ReadingEmptiesTheTableFirst) {
    FillSampleSchool();
    // The two sample groups are replaced, not added to, and empty bytes leave no rows.
    ReadTextTableBytes(DataFile::ClassGroups, "1;2;3\r\n");
    ASSERT_EQ(Data().classGroups.Count(), 1);
    EXPECT_EQ(+Data().classGroups[0].id, 1);
    ReadTextTableBytes(DataFile::ClassGroups, "");
    EXPECT_EQ(Data().classGroups.Count(), 0);
}

TEST_F(DataFilesRoundTrip, DataFilesLiveInTheDataFolder) {
    const char* names[] = {"Subjects.csv",       "SubjectGroups.csv",
                           "Plans.csv",          "PlansHours.csv",
                           "Classes.csv",        "ClassesHours.csv",
                           "UserHourBlocks.csv", "Teachers.csv",
                           "TeachersHours.csv",  "Rooms.csv",
                           "RoomsTeachers.csv",  "RoomsSubjects.csv",
                           "ClassGroups.csv",    "ClassGroupsTeachers.csv"};
    for (int k = 0; k < kDataFileCount; ++k) {
        const auto kind = static_cast<DataFile>(k);
        EXPECT_STREQ(DataFileName(kind), names[k]);
        // DataFilePath is folder_ plus "/Data/" plus the name. The Data folder is made first so
        // that WriteDataFile has somewhere to write.
        EXPECT_EQ(DataFilePath(kind), folder_ + "/Data/" + names[k]);
    }
    FillSampleSchool();
    ASSERT_TRUE(MakeFolders(DataFolder()));
    ASSERT_TRUE(WriteDataFile(DataFile::Teachers));
    EXPECT_EQ(ReadText(InFolder("Data/Teachers.csv")), FormatTextTable(DataFile::Teachers));
}

TEST_F(DataFilesRoundTrip, FailedWriteLeavesThePreviousFile) {
    FillSampleSchool();
    const std::string path = PathOf(DataFile::Rooms);
    ASSERT_TRUE(WriteTextTable(DataFile::Rooms, path));
    const std::string before = ReadText(path);
    // A folder at the temporary path blocks the temporary file, so the write fails before the old
    // file is touched. The file keeps its bytes although a room is gone from memory.
    ASSERT_TRUE(MakeFolders(TemporaryPathFor(path))); // the temporary file cannot be made
    Data().rooms.Remove(0);
    EXPECT_FALSE(WriteTextTable(DataFile::Rooms, path));
    EXPECT_EQ(ReadText(path), before);
    // A path inside a missing folder fails as well.
    EXPECT_FALSE(WriteTextTable(DataFile::Rooms, InFolder("missing/Rooms.csv")));
}

// The first line where two file images differ, for a short failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    // Advances to the first differing byte. When both texts end there together they are equal and
    // "" is returned. Otherwise it steps back to the start of that line of expected and shows up
    // to 80 bytes of each from there. For example, "a\nbc" against "a\nbd" gives at 3 and from 2,
    // so "bc" and "bd" are shown.
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    if (at == expected.size() && at == actual.size()) return "";
    const size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    return "at byte " + std::to_string(at) + ": expected \"" + expected.substr(from, 80) +
           "\", written \"" + actual.substr(from, 80) + "\"";
}

// The demo school, loaded as the program loads it and written again, gives the same bytes in
// every file.
TEST_F(DataFilesRoundTrip, DemoSchoolFilesAreWrittenBackByteForByte) {
    const std::string demo = testing::DemoSchoolPath("Data");
    // The test is skipped, not failed, when no demo folder exists.
    if (!FolderExists(demo)) GTEST_SKIP() << "no demo school at " << demo;
    ASSERT_TRUE(MakeFolders(DataFolder()));
    for (const auto& entry : std::filesystem::directory_iterator(demo))
        std::filesystem::copy(entry.path(), DataFolder() + "/" + entry.path().filename().string());
    // Loads the text tables and the binary tables as the program does.
    LoadSchoolDataAndTables();
    int compared = 0;
    for (int k = 0; k < kDataFileCount; ++k) {
        const auto kind = static_cast<DataFile>(k);
        const std::string path = JoinPath(demo, DataFileName(kind));
        // Only files that the demo school holds are compared.
        if (!FileExists(path)) continue;
        EXPECT_EQ(FirstDifference(ReadText(path), FormatTextTable(kind)), "") << DataFileName(kind);
        ++compared;
    }
    // The two binary tables of period masks are compared as FormatBinaryTable writes them.
    const struct {
        const char* name;
        const RecordTable<PeriodMaskRecord>& table;
    } binaries[] = {{kTeacherPreferencesFile, Data().teacherPreferences},
                    {kRoomRestrictionsFile, Data().roomRestrictions}};
    for (const auto& binary : binaries) {
        const std::string path = JoinPath(demo, binary.name);
        if (!FileExists(path)) continue;
        EXPECT_EQ(ReadText(path), FormatBinaryTable(binary.table)) << binary.name;
        ++compared;
    }
    // Requires at least one comparison, so a demo folder that matches no file does not pass
    // silently.
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace horalis
