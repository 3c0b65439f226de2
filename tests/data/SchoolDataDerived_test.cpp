// Class-hours rows and the values derived from them: totals, teacher loads, the teachers and
// the combined numbers of the rows.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/Teachers.h"

#include <vector>

namespace horalis::sdtest {
namespace {

// Checks class-hours rows and the values derived from them, over three subjects whose table order
// is 3, 1, 2. Rows stay sorted by class, then block, then subject table order, and block 0 asks
// for a new block. A class's term totals count each block once, by its first row.
// ReplaceTeacherHours and ReplaceClassHours recompute the weekly and yearly teacher loads and fill
// each row's teacher slots and combined number and letters. Hour blocks, layouts and the refusal
// rules of AddClassHoursRow are covered as well.
class SchoolDataDerived : public SchoolDataTest {
protected:
    void SetUp() override {
        SchoolDataTest::SetUp();
        // Subject 3 stands first in the subject table, so it sorts before 1 and 2.
        for (SubjectRecord r :
             {Subject(3, "01", "C"), Subject(1, "02", "A"), Subject(2, "03", "B")})
            Data().subjects.Append(r);
    }
    static EntityId AddClassOf(int grade, const char* letter) {
        return AddClass(Class(grade, letter));
    }
    static EntityId AddTeacherNamed(const char* name) { return AddTeacher(Teacher("1", name)); }
};

// An empty letter set, passed wherever a row names no combined letters.
const uint8_t kNoLetters[kLetterSetSize] = {};

// Lists the subject of each hours row in table order, to show how the rows are sorted.
std::vector<EntityId> SubjectsOfRows() {
    std::vector<EntityId> subjects;
    for (const ClassHoursRecord& r : Data().classHours) subjects.push_back(EntityId{r.subject});
    return subjects;
}

// Classes 501 and 502 are never added, so a row needs only a nonzero class id. The subject must
// exist, at least one term must have hours, and a class may hold each subject only once.
TEST_F(SchoolDataDerived, ClassHoursRowsAreRefusedAsTheTableRequires) {
    ASSERT_TRUE(AddClassHoursRow(501, 1, 2, 0, 0, 1, kNoLetters, 0, 0));
    struct Case {
        EntityId classId;
        EntityId subject;
        int term1;
        int term2;
        const char* why;
    } refused[] = {
        {0, 1, 2, 2, "no class"},
        {501, 0, 2, 2, "no subject"},
        {501, 2, 0, 0, "no hours"},
        {501, 9, 2, 2, "unknown subject"},
        {501, 1, 3, 3, "repeated subject of the class"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(AddClassHoursRow(c.classId, c.subject, static_cast<uint8_t>(c.term1),
                                      static_cast<uint8_t>(c.term2), 0, 0, kNoLetters, 0, 0))
            << c.why;
    // A row with hours in term 2 only is accepted. The last two arguments are the layout and the
    // room kind: 7 and 5 are not accepted and are stored as 0, while 9 and 2 are kept.
    EXPECT_TRUE(AddClassHoursRow(501, 2, 0, 1, 0, 0, kNoLetters, 7, 5)); // term 2 only
    EXPECT_EQ(Data().classHours.Count(), 2);
    EXPECT_EQ(Data().classHours[1].layout, 0);   // 7 is no layout
    EXPECT_EQ(Data().classHours[1].roomKind, 0); // nor 5 a room kind
    EXPECT_TRUE(AddClassHoursRow(502, 2, 1, 1, 0, 0, kNoLetters, 9, 2));
    EXPECT_EQ(Data().classHours[2].layout, 9);
    EXPECT_EQ(Data().classHours[2].roomKind, 2);
}

// Hours takes class, block, subject and term-1 hours. Block 0 becomes the class's largest block
// plus one: 601 has block 2, so it gets 3, and 501 has block 5, so it gets 6. The sorted result is
// 501 with subjects 2 and 1, then 601 block 2 with subject 3 before 1, then block 3 with subject
// 2.
TEST_F(SchoolDataDerived, RowsGoInClassBlockAndSubjectOrder) {
    ASSERT_TRUE(AddClassHoursRow(Hours(601, 2, 1, 1)));
    ASSERT_TRUE(AddClassHoursRow(Hours(601, 0, 2, 1))); // block 0: the largest + 1 = 3
    ASSERT_TRUE(AddClassHoursRow(Hours(601, 2, 3, 1))); // subject 3 sorts before subject 1
    ASSERT_TRUE(AddClassHoursRow(Hours(501, 5, 2, 1)));
    ASSERT_TRUE(AddClassHoursRow(Hours(501, 0, 1, 1))); // its own class's largest + 1 = 6
    EXPECT_EQ(SubjectsOfRows(), (std::vector<EntityId>{2, 1, 3, 1, 2}));
    EXPECT_EQ(Data().classHours[1].block, 6);
    EXPECT_EQ(Data().classHours[4].block, 3);
    // ClassHoursOf gives the index of a class's first row and its row count; a class with no rows
    // gives -1 and 0.
    EXPECT_EQ(ClassHoursOf(601).first, 2);
    EXPECT_EQ(ClassHoursOf(601).count, 3);
    EXPECT_EQ(ClassHoursOf(701).first, -1);
    EXPECT_EQ(ClassHoursOf(701).count, 0);
}

// The first row in subject order decides a block's hours. Block 1 starts with subject 3, so term 1
// gets 2 and term 2 gets 1. Block 2 adds 4 to each, giving 6 and 5.
TEST_F(SchoolDataDerived, ABlockCountsOnceWithItsFirstRowsHours) {
    const EntityId id = AddClassOf(7, "а");
    SubjectRecord fourth = Subject(4, "04", "D");
    Data().subjects.Append(fourth);
    // Rows of block 1 with 2, 3 and 1 hours (subject order 3, 1, 2), and a block of its own.
    ASSERT_TRUE(ReplaceClassHours(id, {Hours(0, 1, 3, 2, 1), Hours(0, 1, 1, 3, 3),
                                       Hours(0, 1, 2, 1, 5), Hours(0, 2, 4, 4, 4)}));
    const ClassRecord& c = Data().classes[FindClass(id)];
    EXPECT_EQ(c.term1Total, 2 + 4);
    EXPECT_EQ(c.term2Total, 1 + 4);
    EXPECT_TRUE(DataFileExists(DataFile::ClassesHours));
}

// Each of 8 а, б and в has subject 1 with 2 and 3 hours, and subject 2 with 1 hour in term 1.
TEST_F(SchoolDataDerived, ACombinedAssignmentIsTaughtOnce) {
    for (const char* letter : {"а", "б", "в"}) {
        const EntityId id = AddClassOf(8, letter);
        ASSERT_TRUE(ReplaceClassHours(id, {Hours(0, 0, 1, 2, 3), Hours(0, 0, 2, 1)}));
    }
    const EntityId teacher = AddTeacherNamed("Иван Петров");
    // Combined, the three classes count once: 2 weekly hours, and 2 × 18 + 3 × 18 = 90 yearly
    // hours at 18 weeks per term for grade 8.
    ASSERT_TRUE(ReplaceTeacherHours(teacher, {Assignment(0, 1, 8, "абв", true)}));

    const TeacherRecord& t = Data().teachers[FindTeacher(teacher)];
    EXPECT_EQ(t.weeklyHours, 2);
    EXPECT_EQ(+t.yearlyHours, 2 * 18 + 3 * 18); // grade 8: 18 weeks in each term
    EXPECT_EQ(Data().teacherHours[0].hours, 2);
    // The first nonzero number found becomes the one every class must share. Each class's
    // subject-2 row stays uncombined and has no letters.
    uint8_t number = 0;
    for (const char* letter : {"а", "б", "в"}) {
        const RowRun run = ClassHoursOf(ClassKey(8, L(letter)));
        const ClassHoursRecord& row = Data().classHours[run.first];
        ASSERT_EQ(+row.subject, 1);
        EXPECT_NE(row.combinedNumber, 0);
        if (number == 0) number = row.combinedNumber;
        EXPECT_EQ(row.combinedNumber, number) << letter;
        EXPECT_EQ(LettersOf(row.combinedLetters), "абв");
        EXPECT_EQ(+row.teachers[0], teacher);
        const ClassHoursRecord& other = Data().classHours[run.first + 1];
        EXPECT_EQ(other.combinedNumber, 0);
        EXPECT_EQ(LettersOf(other.combinedLetters), "");
    }

    // The same assignment not combined counts every class.
    ASSERT_TRUE(ReplaceTeacherHours(teacher, {Assignment(0, 1, 8, "абв", false)}));
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 6);
    EXPECT_EQ(Data().classHours[0].combinedNumber, 0);
}

// Term index 1 selects the term-2 column, so RecomputeTeacherLoad moves the load from 2 to 5. The
// yearly figure 2 × 18 + 5 × 14 = 106 uses 18 and 14 weeks for grade 3.
TEST_F(SchoolDataDerived, TheSecondTermCountsItsOwnHours) {
    const EntityId id = AddClassOf(3, "а");
    EXPECT_TRUE(ReplaceClassHours(id, {Hours(0, 0, 1, 2, 5)}));
    const EntityId teacher = AddTeacherNamed("Мария");
    EXPECT_TRUE(ReplaceTeacherHours(teacher, {Assignment(0, 1, 3, "а")}));
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 2);
    School().currentTerm = 1;
    RecomputeTeacherLoad(teacher);
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 5);
    EXPECT_EQ(+Data().teachers[FindTeacher(teacher)].yearlyHours, 2 * 18 + 5 * 14);
}

TEST_F(SchoolDataDerived, CombinedNumbersSpreadOverTheBlockAndStayDistinct) {
    for (const char* letter : {"а", "б"}) {
        const EntityId id = AddClassOf(9, letter);
        // Subjects 1 and 2 share block 1 (two groups at once); subject 3 has a block of its own.
        ASSERT_TRUE(
            ReplaceClassHours(id, {Hours(0, 1, 1, 2), Hours(0, 1, 2, 2), Hours(0, 2, 3, 1)}));
    }
    const EntityId first = AddTeacherNamed("Първи");
    const EntityId second = AddTeacherNamed("Втори");
    // Each teacher's combined assignment links the matching rows of 9 а and 9 б under one shared
    // number.
    EXPECT_TRUE(ReplaceTeacherHours(first, {Assignment(0, 1, 9, "аб", true)}));
    EXPECT_TRUE(ReplaceTeacherHours(second, {Assignment(0, 3, 9, "аб", true)}));
    const RowRun run = ClassHoursOf(901);
    ASSERT_EQ(run.count, 3);
    // Rows in order: block 1 (subjects 1, 2), block 2 (subject 3).
    const uint8_t blockNumber = Data().classHours[run.first].combinedNumber;
    EXPECT_NE(blockNumber, 0);
    EXPECT_EQ(Data().classHours[run.first + 1].combinedNumber, blockNumber);
    EXPECT_EQ(LettersOf(Data().classHours[run.first + 1].combinedLetters), "");
    const uint8_t ownNumber = Data().classHours[run.first + 2].combinedNumber;
    EXPECT_NE(ownNumber, 0);
    EXPECT_NE(ownNumber, blockNumber);
    EXPECT_EQ(Data().classHours[ClassHoursOf(902).first + 2].combinedNumber, ownNumber);
}

// A two-group row is assigned to eight teachers, and its teacher slots fill from the assignment
// table up to kMaxGroups.
TEST_F(SchoolDataDerived, RowTeachersFollowTheAssignmentTableUpToSix) {
    const EntityId id = AddClassOf(4, "а");
    ClassHoursRecord split = Hours(0, 0, 1, 2);
    split.groups = 2;
    EXPECT_TRUE(ReplaceClassHours(id, {split}));
    std::vector<EntityId> teachers;
    for (int i = 0; i < 8; ++i) teachers.push_back(AddTeacherNamed("Учител"));
    // Stored in reverse, the assignments still stand in teacher order in the table.
    for (int i = 7; i >= 0; --i)
        EXPECT_TRUE(
            ReplaceTeacherHours(teachers[static_cast<size_t>(i)], {Assignment(0, 1, 4, "а")}));
    const ClassHoursRecord& row = Data().classHours[0];
    for (int k = 0; k < kMaxGroups; ++k)
        EXPECT_EQ(+row.teachers[k], teachers[static_cast<size_t>(k)]);

    // Deleting the first teacher shifts the others up one slot, so the seventh teacher now fills
    // the sixth slot.
    DeleteTeacher(teachers[0]);
    EXPECT_EQ(+Data().classHours[0].teachers[0], teachers[1]);
    EXPECT_EQ(+Data().classHours[0].teachers[5], teachers[6]);
}

// ReplaceClassHours recomputes the loads of the class's teachers, here 2, then 4, then 0, and the
// teacher keeps the row's first slot. An empty list removes every row and the hours file.
TEST_F(SchoolDataDerived, ChangedClassHoursReachTheTeachersLoads) {
    const EntityId id = AddClassOf(5, "а");
    EXPECT_TRUE(ReplaceClassHours(id, {Hours(0, 0, 1, 2)}));
    const EntityId teacher = AddTeacherNamed("Анна");
    EXPECT_TRUE(ReplaceTeacherHours(teacher, {Assignment(0, 1, 5, "а")}));
    ASSERT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 2);
    EXPECT_TRUE(ReplaceClassHours(id, {Hours(0, 0, 1, 4)}));
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 4);
    EXPECT_EQ(+Data().classHours[0].teachers[0], teacher);
    EXPECT_TRUE(ReplaceClassHours(id, {}));
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 0);
    EXPECT_FALSE(DataFileExists(DataFile::ClassesHours));
}

// Remove drops subject 2 straight from the table and leaves its assignment in place.
// RecomputeTeacherLoad then discards it, leaving one assignment and 2 hours.
TEST_F(SchoolDataDerived, AnAssignmentOfADeletedSubjectLeavesAtTheNextLoadComputation) {
    const EntityId id = AddClassOf(5, "а");
    EXPECT_TRUE(ReplaceClassHours(id, {Hours(0, 0, 1, 2), Hours(0, 0, 2, 3)}));
    const EntityId teacher = AddTeacherNamed("Анна");
    EXPECT_TRUE(ReplaceTeacherHours(teacher, {Assignment(0, 1, 5, "а"), Assignment(0, 2, 5, "а")}));
    Data().subjects.Remove(FindSubject(2));
    ASSERT_EQ(TeacherHoursOf(teacher).count, 2);
    RecomputeTeacherLoad(teacher);
    EXPECT_EQ(TeacherHoursOf(teacher).count, 1);
    EXPECT_EQ(Data().teachers[FindTeacher(teacher)].weeklyHours, 2);
}

// HourBlockRecord begins with the class id and the block number. 902's row is stored after 901's
// to show where a replaced run ends up.
TEST_F(SchoolDataDerived, HourBlocksAreReplacedOnlyWhenTheyDiffer) {
    const HourBlockRecord other{902, 1, {1}, {3}};
    Data().hourBlocks.Append(HourBlockRecord{901, 1, {2}, {1}});
    Data().hourBlocks.Append(other);
    // An identical run changes nothing and writes no file. The input rows carry class id 0 and
    // take 901 from the call.
    ASSERT_TRUE(ReplaceClassBlocks(901, {HourBlockRecord{0, 1, {2}, {1}}})); // the same
    EXPECT_FALSE(DataFileExists(DataFile::UserHourBlocks));
    // A different run removes 901's rows and appends the new ones after 902's, then writes the
    // file. HourBlocksOf finds a class's block or returns null.
    ASSERT_TRUE(ReplaceClassBlocks(901, {HourBlockRecord{0, 1, {1}, {2}}}));
    ASSERT_EQ(Data().hourBlocks.Count(), 2);
    EXPECT_TRUE(SameBytes(Data().hourBlocks[0], other)); // the new run goes to the end
    EXPECT_EQ(Data().hourBlocks[1].classId, 901);
    EXPECT_EQ(Data().hourBlocks[1].sizes[0], 2);
    EXPECT_TRUE(DataFileExists(DataFile::UserHourBlocks));
    ASSERT_NE(HourBlocksOf(901, 1), nullptr);
    EXPECT_EQ(HourBlocksOf(901, 2), nullptr);
}

// Class 501's subject 1 has layout 3; an unknown subject or class gives 0.
TEST_F(SchoolDataDerived, LayoutOfAClassSubject) {
    ASSERT_TRUE(AddClassHoursRow(501, 1, 2, 0, 0, 1, kNoLetters, 3, 0));
    EXPECT_EQ(LayoutOfClassSubject(501, 1), 3);
    EXPECT_EQ(LayoutOfClassSubject(501, 2), 0);
    EXPECT_EQ(LayoutOfClassSubject(502, 1), 0);
}

} // namespace
} // namespace horalis::sdtest
