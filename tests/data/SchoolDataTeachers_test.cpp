// Teachers: ordering of add and update, names and initials, assignments.
#include "SchoolDataSupport.h"

#include "data/Lookups.h"
#include "data/Teachers.h"

#include <vector>

namespace horalis::sdtest {
namespace {

// Adds nothing to SchoolDataTest; the tests that need fixed numbers call ManualNumbering.
class SchoolDataTeachers : public SchoolDataTest {};

// With manual numbering, numbers compare as values. "2" goes before "10", the second "10" goes
// before the first because equal counts as not smaller, and "011" is 11 and goes last, which gives
// 2, 3, 1, 4. Initials are made from the name when none are given, and a given abbreviation is
// kept.
TEST_F(SchoolDataTeachers, AddPlacesBeforeTheFirstNumberNotSmallerAndMakesInitials) {
    ManualNumbering();
    EXPECT_EQ(AddTeacher(Teacher("10", "Иван Петров")), 1);
    EXPECT_EQ(AddTeacher(Teacher("2", "Мария Николова Димова")), 2);
    EXPECT_EQ(AddTeacher(Teacher("10", "John Smith")), 3); // before the other 10
    EXPECT_EQ(AddTeacher(Teacher("011", "Ана")), 4);
    EXPECT_EQ(Ids(Data().teachers), (std::vector<EntityId>{2, 3, 1, 4}));
    EXPECT_EQ(U(Data().teachers[FindTeacher(2)].abbreviation), "МНД");
    EXPECT_EQ(U(Data().teachers[FindTeacher(3)].abbreviation), "JS");
    TeacherRecord kept = Teacher("5", "Петър Иванов");
    Put(kept.abbreviation, "ПИ1");
    const EntityId id = AddTeacher(kept);
    EXPECT_EQ(U(Data().teachers[FindTeacher(id)].abbreviation), "ПИ1");
    EXPECT_TRUE(DataFileExists(DataFile::Teachers));
}

// Without ManualNumbering, the numbers follow the positions after every add and delete, so the
// remaining teacher becomes "01" once the first is deleted.
TEST_F(SchoolDataTeachers, AutomaticNumberingRenumbersEveryChange) {
    AddTeacher(Teacher("7", "А")); // becomes 01
    AddTeacher(Teacher("3", "Б")); // 3 is past 01: 02
    EXPECT_STREQ(Data().teachers[1].number, "02");
    EXPECT_EQ(U(Data().teachers[1].name), "Б");
    ASSERT_TRUE(DeleteTeacher(Data().teachers[0].id));
    EXPECT_STREQ(Data().teachers[0].number, "01");
    EXPECT_EQ(U(Data().teachers[0].name), "Б");
}

TEST_F(SchoolDataTeachers, UpdateMovesByNumberAndKeepsDerivedHours) {
    ManualNumbering();
    for (const char* number : {"1", "2", "3"}) AddTeacher(Teacher(number, "Учител"));
    TeacherRecord edited = Data().teachers[0];
    Put(edited.number, "5");
    // The emptied abbreviation is made again from the name, giving "У". The weeklyHours of 99 is
    // ignored and stays 0.
    Put(edited.abbreviation, "");
    edited.weeklyHours = 99;
    EXPECT_EQ(UpdateTeacher(edited), UpdateResult::Changed);
    EXPECT_EQ(Ids(Data().teachers), (std::vector<EntityId>{2, 3, 1}));
    EXPECT_EQ(U(Data().teachers[2].abbreviation), "У");
    EXPECT_EQ(Data().teachers[2].weeklyHours, 0);
    EXPECT_EQ(UpdateTeacher(Data().teachers[2]), UpdateResult::Unchanged);
    EXPECT_EQ(UpdateTeacher(Teacher("1", "Никой")), UpdateResult::Failed); // id 0
}

// Style 0 only trims the ends. Style 1 also collapses runs of spaces and tabs, treats commas as
// separators, strips hyphens at the ends, drops spaces after an inner hyphen and gives each word
// one capital. Style 2 trims and turns everything to capitals.
TEST_F(SchoolDataTeachers, NamesAreNormalisedInTheChosenStyle) {
    struct Case {
        int style;
        const char* name;
        const char* normalised;
    } cases[] = {
        {1, "  аб   вгд-  ежз ", "Аб Вгд-Ежз"},
        {1, "иВАН  пЕТРОВ", "Иван Петров"},
        {1, "--ив. петров--", "Ив. Петров"},
        {1, "ab , cd", "Ab Cd"},
        {1, " 1я2 ", "я"}, // fewer than three characters: only trimmed
        {1, "мария\tиванова", "Мария Иванова"},
        {0, "  иван  петров ", "иван  петров"},
        {2, " иван petrov ", "ИВАН PETROV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(NormaliseTeacherName(W(c.name), c.style)), c.normalised)
            << c.name << " style " << c.style;
}

// Hyphens and apostrophes split words too, only the first four words count, and the letters come
// out as capitals. Digits and punctuation alone give an empty field; the prefilled "XXXX" shows
// the field is always overwritten.
TEST_F(SchoolDataTeachers, InitialsAreTheFirstLettersOfUpToFourWords) {
    struct Case {
        const char* name;
        const char* initials;
    } cases[] = {
        {"Аб Вгд-Ежз", "АВЕ"}, {"иван петров", "ИП"}, {"a b c d e", "ABCD"},
        {"12 - ,", ""},        {"O'Neil", "ON"},
    };
    for (const Case& c : cases) {
        TeacherRecord r = Teacher("1", c.name);
        Put(r.abbreviation, "XXXX");
        TeacherInitials(r);
        EXPECT_EQ(U(r.abbreviation), c.initials) << c.name;
    }
}

TEST_F(SchoolDataTeachers, NormalisingAllNamesWritesOnlyWhenOneChanged) {
    ManualNumbering();
    AddTeacher(Teacher("1", "Иван Петров"));
    // The file is deleted so that any later write shows up.
    ASSERT_TRUE(DeleteFileRetrying(DataFilePath(DataFile::Teachers)));
    EXPECT_FALSE(NormaliseTeacherNames()); // style 0 leaves names alone
    Lists().teacherNameStyle = 1;
    // Style 1 leaves "Иван Петров" as it is, so nothing changes and nothing is written.
    EXPECT_FALSE(NormaliseTeacherNames());
    EXPECT_FALSE(DataFileExists(DataFile::Teachers));
    Lists().teacherNameStyle = 2;
    EXPECT_TRUE(NormaliseTeacherNames());
    EXPECT_EQ(U(Data().teachers[0].name), "ИВАН ПЕТРОВ");
    EXPECT_TRUE(DataFileExists(DataFile::Teachers));
}

TEST_F(SchoolDataTeachers, ReplacingAssignmentsWritesOnlyAChange) {
    Data().subjects.Append(Subject(1, "01", "A"));
    const EntityId teacher = AddTeacher(Teacher("1", "Учител"));
    // The rows carry teacher 0. ReplaceTeacherHours sets the teacher, keeps only the first row,
    // and drops the unknown subject and the row with no grade.
    const std::vector<TeacherHoursRecord> rows = {Assignment(0, 1, 5, "аб"),
                                                  Assignment(0, 9, 5, "а"),  // unknown subject
                                                  Assignment(0, 1, 0, "а")}; // no grade
    ASSERT_TRUE(ReplaceTeacherHours(teacher, rows));
    ASSERT_EQ(TeacherHoursOf(teacher).count, 1);
    EXPECT_EQ(Data().teacherHours[0].teacher, teacher);
    ASSERT_TRUE(DeleteFileRetrying(DataFilePath(DataFile::TeachersHours)));
    // The same rows again change nothing, so the deleted file is not written back.
    ASSERT_TRUE(ReplaceTeacherHours(teacher, rows));
    EXPECT_FALSE(DataFileExists(DataFile::TeachersHours));

    // Deleting the teacher takes its assignments along. As the last teacher, it also removes the
    // file, and a second delete finds no teacher.
    ASSERT_TRUE(DeleteTeacher(teacher));
    EXPECT_EQ(Data().teacherHours.Count(), 0);
    EXPECT_FALSE(DataFileExists(DataFile::Teachers));
    EXPECT_FALSE(DeleteTeacher(teacher));
}

} // namespace
} // namespace horalis::sdtest
