// Loading the school data from the data folder: defaults, refusals, the clean-up steps and the
// derived values; change operations write their files.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SchoolDataLoad.h"
#include "data/Subjects.h"
#include "data/Teachers.h"

#include <filesystem>
#include <functional>

namespace horalis::sdtest {
namespace {

// Tests loading from the data folder, where each file holds a header row and semicolon-separated
// fields written by the tests. A load drops rows it cannot use, re-keys classes, widens the grade
// range and removes repeated rows and letters of missing classes. It then derives home rooms,
// combined rows, teacher loads and abbreviations, and a second load gives byte-identical hours and
// teacher tables. Each change operation writes its own file, so a reload restores the same table.
class SchoolDataLoad : public SchoolDataTest {};

// True when the data folder has no entries.
bool DataFolderIsEmpty() {
    return std::filesystem::is_empty(std::filesystem::path(DataFolder()));
}

const char* kSubjectsHeader =
    R"("ID";"Номер";"Име";"Мемо";"Цв.1";"Цв.2";"Пълно име";"Раздел";"Трудност")";
const char* kClassesHeader = R"("ID";"Клас";"Буква";"Символ";"Учи";"План")";
const char* kTeachersHeader = R"("ID";"Номер";"Име";"Мемо";"Цв.1";"Цв.2";"Начален";"Паралелка")";
const char* kAssignmentsHeader = R"("Учител";"Предмет";"Клас";"Паралелки";"Сборна")";
const char* kHoursHeader = R"("Паралелка";"Блок";"Предмет";"1 ср.";"2 ср.";"Групи";"Сборна")";
const char* kRoomsHeader = R"("ID";"Номер";"Цв.1";"Цв.2";"Име";"Предмети")";

// Four classes: 8 а, б and в have subject 1 with 2 hours per term in block 1, and 9 а has subject
// 2 with 3 hours. Teacher 1 teaches subject 1 to the three grade-8 classes combined; teacher 2
// teaches subject 2 to 9 а alone.
void WriteSmallSchool() {
    WriteCsv(DataFile::Subjects, {kSubjectsHeader, "1;01;Математика;МАТ;;;Математика;;;1;;;",
                                  "2;02;Химия;ХИМ;;;Химия;;;;;;"});
    WriteCsv(DataFile::Classes, {kClassesHeader, "801;8;а;;0;;0;0", "802;8;б;;0;;0;0",
                                 "803;8;в;;0;;0;0", "901;9;а;;0;;0;0"});
    WriteCsv(DataFile::Teachers, {kTeachersHeader, "1;01;Иван Петров;;;;;", "2;02;Мария;;;;;"});
    WriteCsv(DataFile::ClassesHours, {kHoursHeader, "801;1;1;2;2;;;0;0;;", "802;1;1;2;2;;;0;0;;",
                                      "803;1;1;2;2;;;0;0;;", "901;1;2;3;3;;;0;0;;"});
    WriteCsv(DataFile::TeachersHours, {kAssignmentsHeader, "1;1;8;а,б,в;1", "2;2;9;а;"});
}

// With no folder, the load recreates it and builds the default subjects with their competence
// groups in memory, writing no file.
TEST_F(SchoolDataLoad, AnEmptyDataFolderGivesTheDefaultSubjectsAndWritesNothing) {
    std::filesystem::remove_all(DataFolder());
    LoadSchoolDataAndTables();
    EXPECT_TRUE(FolderExists(DataFolder()));
    ASSERT_EQ(Data().subjects.Count(), kDefaultSubjectCount);
    EXPECT_EQ(Data().subjects[FindSubject(301)].competenceGroup, 1);
    EXPECT_EQ(Data().subjects[FindSubject(702)].competenceGroup, 7);
    EXPECT_EQ(Data().classes.Count() + Data().teachers.Count() + Data().rooms.Count() +
                  Data().classHours.Count() + Data().teacherHours.Count() +
                  Data().teacherPreferences.Count(),
              0);
    EXPECT_TRUE(DataFolderIsEmpty());
}

// After a write and a reload, every subject has competence group 0 while names such as that of 505
// survive.
TEST_F(SchoolDataLoad, CompetenceGroupsDoNotSurviveTheSubjectFile) {
    CreateDefaultSubjects();
    ASSERT_TRUE(WriteDataFile(DataFile::Subjects));
    LoadSchoolData();
    ASSERT_EQ(Data().subjects.Count(), kDefaultSubjectCount);
    for (const SubjectRecord& r : Data().subjects) EXPECT_EQ(r.competenceGroup, 0) << r.id;
    EXPECT_EQ(U(Data().subjects[FindSubject(505)].name), "Химия");
}

// DeleteSubject removes the file along with the last subject, and a load that finds no subjects
// file builds the defaults again.
TEST_F(SchoolDataLoad, DeletingTheLastSubjectBringsTheDefaultsBackAtTheNextLoad) {
    WriteCsv(DataFile::Subjects, {kSubjectsHeader, "7;01;Само;;;;;;;;;;"});
    LoadSchoolData();
    ASSERT_EQ(Data().subjects.Count(), 1);
    ASSERT_TRUE(DeleteSubject(7));
    EXPECT_FALSE(DataFileExists(DataFile::Subjects));
    LoadSchoolData();
    EXPECT_EQ(Data().subjects.Count(), kDefaultSubjectCount);
}

// The grade range is set to 5 to 8 first, so that its widening can be seen.
TEST_F(SchoolDataLoad, ClassLettersAreStoredLowerCaseAndRepeatsRefused) {
    School().firstGrade = 5;
    School().lastGrade = 8;
    WriteCsv(DataFile::Classes,
             {kClassesHeader, "1;10;А;;0;;0;0", "2;11;z;;1;;0;0", "3;12;й;;0;;0;0",
              "4;10;а;Друг;1;;0;0", "5;3;б;;0;;0;0", "6;14;а;;0;;0;0"});
    // File ids are replaced by class keys. Rows with z and й are kept with letter а, as 1101 and
    // 1201. The repeated 10 а and grade 14 are dropped, and the rest stand in key order.
    LoadSchoolData();
    struct Case {
        EntityId id;
        const char* letter;
        const char* symbol;
        int shift;
    } kept[] = {
        {302, "б", "3 б", 0},
        {1001, "а", "10 а", 0},
        {1101, "а", "11 а", 1},
        {1201, "а", "12 а", 0},
    };
    ASSERT_EQ(Data().classes.Count(), 4);
    for (size_t i = 0; i < std::size(kept); ++i) {
        const ClassRecord& r = Data().classes[static_cast<int>(i)];
        EXPECT_EQ(r.id, kept[i].id);
        EXPECT_EQ(r.letter, L(kept[i].letter));
        EXPECT_EQ(U(r.symbol), kept[i].symbol); // the first 10 а stays, not "Друг"
        EXPECT_EQ(r.shift, kept[i].shift);
    }
    EXPECT_EQ(ClassAt(12, 0), 1201);
    // The grade range widens to hold every class, in memory.
    EXPECT_EQ(School().firstGrade, 3);
    EXPECT_EQ(School().lastGrade, 12);
}

// Combined once, teacher 1's three classes give 2 hours, and teacher 2's single class gives 3. The
// combined rows get number 1, letters абв and teacher 1, and the load fills in the abbreviation.
// Loaded subjects keep competence group 0.
TEST_F(SchoolDataLoad, CombinedAssignmentsAndLoadsAreDerivedAfterTheLoad) {
    WriteSmallSchool();
    LoadSchoolData();
    const TeacherRecord& ivan = Data().teachers[FindTeacher(1)];
    EXPECT_EQ(ivan.weeklyHours, 2);
    EXPECT_EQ(U(ivan.abbreviation), "ИП");
    EXPECT_EQ(Data().teachers[FindTeacher(2)].weeklyHours, 3);
    for (EntityId classId : {801, 802, 803}) {
        const ClassHoursRecord& row = Data().classHours[ClassHoursOf(classId).first];
        EXPECT_EQ(row.combinedNumber, 1);
        EXPECT_EQ(LettersOf(row.combinedLetters), "абв");
        EXPECT_EQ(+row.teachers[0], 1);
        EXPECT_EQ(Data().classes[FindClass(classId)].term1Total, 2);
    }
    EXPECT_EQ(Data().classHours[ClassHoursOf(901).first].combinedNumber, 0);
    EXPECT_EQ(Data().subjects[FindSubject(1)].competenceGroup, 0);
}

// Among teacher 1's rows, the repeat, the row for subject 9, which does not exist, and the grade-0
// row are dropped. Letter г is removed because there is no 8 г. Teacher 2 keeps a row with no
// letters left.
TEST_F(SchoolDataLoad, AssignmentsLoseLettersOfMissingClassesAndRepeatedRows) {
    WriteSmallSchool();
    WriteCsv(DataFile::TeachersHours, {kAssignmentsHeader, "1;1;8;а,г,в;", "1;1;8;а,г,в;",
                                       "2;1;8;г;", "1;2;9;а;", "1;9;9;а;", "0;1;8;а;", "1;1;0;а;"});
    LoadSchoolData();
    // Teacher 1: 8 ав (the repeat gone) and 9 а; teacher 2: 8 with no class left.
    ASSERT_EQ(TeacherHoursOf(1).count, 2);
    EXPECT_EQ(LettersOf(Data().teacherHours[0].letters), "ав");
    EXPECT_EQ(Data().teacherHours[1].grade, 9);
    ASSERT_EQ(TeacherHoursOf(2).count, 1);
    EXPECT_EQ(LettersOf(Data().teacherHours[2].letters), "");
    // Not combined, 8 а and 8 в each count 2 hours, and 9 а's subject 2 adds 3, giving 7.
    EXPECT_EQ(Data().teachers[FindTeacher(1)].weeklyHours, 2 + 2 + 3);
}

// The sixth class field holds the home room. 5 а and 5 б ask for room 1 in the morning, 6 а asks
// for it in the afternoon, and 6 б asks for room 7, which is not in the rooms file.
TEST_F(SchoolDataLoad, ALaterClassOfTheSameShiftLosesASharedHomeRoom) {
    WriteCsv(DataFile::Rooms, {kRoomsHeader, "1;12;;;Стая"});
    WriteCsv(DataFile::Classes, {kClassesHeader, "1;5;а;;0;1;0;0", "2;5;б;;0;1;0;0",
                                 "3;6;а;;1;1;0;0", "4;6;б;;0;7;0;0"});
    LoadSchoolData();
    EXPECT_EQ(Data().classes[FindClass(501)].homeRoom, 1);
    EXPECT_EQ(Data().classes[FindClass(502)].homeRoom, 0);
    EXPECT_EQ(Data().classes[FindClass(601)].homeRoom, 1); // the afternoon shares it
    EXPECT_EQ(Data().classes[FindClass(602)].homeRoom, 0); // no such room
    EXPECT_EQ(Data().rooms[0].morningClass, 501);
    EXPECT_EQ(Data().rooms[0].afternoonClass, 601);
}

// For class 801, the unknown subject 7, subject 2 without hours and a second subject-1 row are
// refused. The two kept rows turn block 0 into blocks 1 and 2, and term 1 totals 2 + 1 = 3.
TEST_F(SchoolDataLoad, ClassHoursOfUnknownSubjectsAreRefused) {
    WriteSmallSchool();
    WriteCsv(DataFile::ClassesHours,
             {kHoursHeader, "801;0;1;2;;;;0;0;;", "801;0;7;2;;;;0;0;;", "801;0;2;;;;;0;0;;",
              "801;0;1;3;;;;0;0;;", "801;0;2;1;1;;;0;0;;"});
    LoadSchoolData();
    ASSERT_EQ(ClassHoursOf(801).count, 2);
    EXPECT_EQ(Data().classHours[0].block, 1);
    EXPECT_EQ(Data().classHours[1].block, 2);
    EXPECT_EQ(Data().classes[FindClass(801)].term1Total, 3);
}

// Teachers are sorted by id, so id 3 comes first, and automatic numbering turns 7 and 30 into 01
// and 02. With it off, the file's numbers stand.
TEST_F(SchoolDataLoad, TeachersAreRenumberedWhenNumberingIsAutomatic) {
    WriteCsv(DataFile::Teachers, {kTeachersHeader, "4;30;Б;;;;;", "3;7;А;;;;;"});
    LoadSchoolData();
    ASSERT_EQ(Data().teachers.Count(), 2);
    EXPECT_EQ(Data().teachers[0].id, 3);
    EXPECT_STREQ(Data().teachers[0].number, "01");
    EXPECT_STREQ(Data().teachers[1].number, "02");
    Lists().autoNumberTeachers = 0;
    LoadSchoolData();
    EXPECT_STREQ(Data().teachers[1].number, "30");
}

// Masks go in for teacher 1, for a teacher 5 that does not exist, and for room 3 in a school with
// no rooms; the next load keeps only teacher 1's. ReleaseSchoolData then empties the tables.
TEST_F(SchoolDataLoad, PeriodMasksOfUnknownTeachersAndRoomsAreDropped) {
    WriteSmallSchool();
    LoadSchoolData();
    ASSERT_TRUE(StoreTeacherPreference(PeriodMaskRecord{1, {1}}));
    ASSERT_TRUE(StoreTeacherPreference(PeriodMaskRecord{5, {1}}));
    ASSERT_TRUE(StoreRoomRestriction(PeriodMaskRecord{3, {1}}));
    LoadSchoolDataAndTables();
    ASSERT_EQ(Data().teacherPreferences.Count(), 1);
    EXPECT_EQ(Data().teacherPreferences[0].id, 1);
    EXPECT_EQ(Data().roomRestrictions.Count(), 0);
    ReleaseSchoolData();
    EXPECT_EQ(Data().teacherPreferences.Count() + Data().subjects.Count(), 0);
}

// The load makes a read-only classes file writable again. A second load must rebuild the hours and
// teacher tables byte for byte.
TEST_F(SchoolDataLoad, ALoadRunsAgainToTheSameTablesAndClearsReadOnlyFiles) {
    WriteSmallSchool();
    ASSERT_TRUE(SetReadOnly(DataFilePath(DataFile::Classes), true));
    LoadSchoolData();
    EXPECT_FALSE(IsReadOnly(DataFilePath(DataFile::Classes)));
    const auto hours = Data().classHours.Copy();
    const auto teachers = Data().teachers.Copy();
    LoadSchoolData();
    ASSERT_EQ(Data().classHours.Count(), static_cast<int>(hours.size()));
    for (size_t i = 0; i < hours.size(); ++i)
        EXPECT_TRUE(SameBytes(Data().classHours[static_cast<int>(i)], hours[i]));
    ASSERT_EQ(Data().teachers.Count(), static_cast<int>(teachers.size()));
    for (size_t i = 0; i < teachers.size(); ++i)
        EXPECT_TRUE(SameBytes(Data().teachers[static_cast<int>(i)], teachers[i]));
}

// Each case starts from a fresh load with its file deleted, so only the change itself can write
// the file; a reload must give the same row count.
TEST_F(SchoolDataLoad, ChangeOperationsWriteTheirFiles) {
    struct Case {
        const char* what;
        std::function<void()> change;
        DataFile file;
    } cases[] = {
        {"AddSubject", [] { AddSubject(Subject(0, "9", "Нов"), true); }, DataFile::Subjects},
        {"AddClass", [] { AddClass(Class(5, "г")); }, DataFile::Classes},
        {"AddTeacher", [] { AddTeacher(Teacher("9", "Нов")); }, DataFile::Teachers},
        {"AddRoom", [] { AddRoom(Room("9")); }, DataFile::Rooms},
        {"ReplaceClassHours", [] { EXPECT_TRUE(ReplaceClassHours(901, {Hours(0, 0, 1, 1)})); },
         DataFile::ClassesHours},
        {"ReplaceTeacherHours",
         [] { EXPECT_TRUE(ReplaceTeacherHours(2, {Assignment(0, 1, 9, "а")})); },
         DataFile::TeachersHours},
    };
    for (const Case& c : cases) {
        WriteSmallSchool();
        LoadSchoolData();
        ASSERT_TRUE(DeleteFileRetrying(DataFilePath(c.file)));
        c.change();
        ASSERT_TRUE(DataFileExists(c.file)) << c.what;
        // What was written reads back as the table in memory.
        const int count = TableCount(c.file);
        LoadSchoolData();
        EXPECT_EQ(TableCount(c.file), count) << c.what;
    }
}

} // namespace
} // namespace horalis::sdtest
