// The checks of the entity dialogs and the reading of a teacher's assignment lines.
#include "SchoolDataSupport.h"

#include "data/Classes.h"
#include "data/RecordChecks.h"
#include "data/Rooms.h"
#include "data/Subjects.h"
#include "data/Teachers.h"

namespace horalis::sdtest {
namespace {

class RecordChecks : public SchoolDataTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        ManualNumbering();
        AddSubject(Subject(0, "7", "Математика"), false);   // id 1
        AddSubject(Subject(0, "12", "Music"), false);       // id 2
        AddTeacher(Teacher("12", "Иванова"));                // id 1
        AddRoom(Room("7"));                                  // id 1
        // Four classes: 5 а, б, в and 6 а; parsing for grade 5 accepts only those three letters.
        for (const char* letter : {"а", "б", "в"}) AddClass(Class(5, letter));
        AddClass(Class(6, "а"));
    }
};

TEST_F(RecordChecks, NumbersCollideByValueOrByText) {
    // Each actual is computed when the array is built; the second argument is the id left out of
    // the comparison, so checking a record against its own id finds no collision. Subject and
    // teacher numbers compare by value, 007 matching 7, while room numbers compare as text, so 07
    // does not match 7.
    struct Case {
        const char* what;
        bool repeated;
        bool actual;
    } cases[] = {
        {"subject 007 against 7", true, SubjectNumberRepeated("007", 0)},
        {"subject 7 against itself", false, SubjectNumberRepeated("7", 1)},
        {"subject 8", false, SubjectNumberRepeated("8", 0)},
        {"teacher 012 against 12", true, TeacherNumberRepeated("012", 0)},
        {"teacher 12 against itself", false, TeacherNumberRepeated("12", 1)},
        {"room 07 against 7", false, RoomNumberRepeated("07", 0)},
        {"room 7 against 7", true, RoomNumberRepeated("7", 0)},
        {"room 7 against itself", false, RoomNumberRepeated("7", 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.repeated) << c.what;
}

TEST_F(RecordChecks, WorkingNamesCollideWhateverTheCase) {
    // Names collide regardless of letter case, Cyrillic as well as Latin; leaving out id 1 frees
    // the subject's own name.
    EXPECT_TRUE(SubjectNameRepeated(W("МАТЕМАТИКА"), 0));
    EXPECT_TRUE(SubjectNameRepeated(W("математика"), 0));
    EXPECT_TRUE(SubjectNameRepeated("MUSIC", 0));
    EXPECT_FALSE(SubjectNameRepeated(W("Математика"), 1));
    EXPECT_FALSE(SubjectNameRepeated(W("Физика"), 0));
}

TEST_F(RecordChecks, ClassesTextsReadAndWrite) {
    struct Case {
        const char* text;
        bool ok;
        const char* letters;
    } cases[] = {
        {"а, б", true, "аб"},
        {"а,  б ,", true, "аб"},
        {" Б,а", true, "аб"},
        {"в, а, в", true, "ав"},
        {"", true, ""},
        {"а, г", false, ""},
        {"5 а", false, ""},
    };
    // Parsing splits at commas and spaces, folds case, drops repeats and orders letters, so "в, а,
    // в" gives ав; empty text gives no letters, while г (there is no 5 г) or a grade in the text
    // is refused.
    for (const Case& c : cases) {
        uint8_t letters[kLetterSetSize] = {};
        EXPECT_EQ(ParseClassesText(5, W(c.text), letters), c.ok) << c.text;
        // The letters of a refused text are not checked.
        if (c.ok) {
            EXPECT_EQ(LettersOf(letters), c.letters) << c.text;
        }
    }
    uint8_t letters[kLetterSetSize] = {};
    PutLetters(letters, "ав");
    // ClassesText writes the letters back separated by comma and space; SymbolLetterPart takes the
    // letter after an Arabic or Roman grade.
    EXPECT_EQ(Cp1251ToUtf8(ClassesText(5, letters)), "а, в");
    EXPECT_EQ(Cp1251ToUtf8(SymbolLetterPart(W("10 а"))), "а");
    EXPECT_EQ(Cp1251ToUtf8(SymbolLetterPart(W("XII б"))), "б");
}

TEST_F(RecordChecks, AssignmentLinesMergeOrAreRefused) {
    std::vector<TeacherHoursRecord> rows;
    // A line matching an existing row's teacher, subject and grade adds its letter to that row,
    // and a letter already there is Repeated; a different last flag, grade or subject opens a new
    // row, four in all.
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 1, 5, "а")), AssignmentTake::Appended);
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 1, 5, "б")), AssignmentTake::Merged);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(LettersOf(rows[0].letters), "аб");
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 1, 5, "б")), AssignmentTake::Repeated);
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 1, 5, "в", true)), AssignmentTake::Appended);
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 1, 6, "а")), AssignmentTake::Appended);
    EXPECT_EQ(TakeAssignment(rows, Assignment(0, 2, 5, "а")), AssignmentTake::Appended);
    EXPECT_EQ(rows.size(), 4u);
}

} // namespace
} // namespace horalis::sdtest
