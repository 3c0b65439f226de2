// Subjects and study plans: defaults, ordering of add and update, deletion with every row that
// names the subject, plan hours.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/Plans.h"
#include "data/Rooms.h"
#include "data/SchoolDataLoad.h"
#include "data/SubjectGroups.h"
#include "data/Subjects.h"
#include "data/Teachers.h"

#include <cstdlib>
#include <vector>

namespace horalis::sdtest {
namespace {

// Adds nothing to SchoolDataTest, so every test here starts from empty tables and default
// settings, with automatic numbering unless it calls ManualNumbering.
class SchoolDataSubjects : public SchoolDataTest {};

// Collects the subject names in table order, decoded to UTF-8, so a whole order can be compared
// with one vector of literals.
std::vector<std::string> SubjectNames() {
    std::vector<std::string> names;
    for (const SubjectRecord& r : Data().subjects) names.push_back(U(r.name));
    return names;
}

// std::atoi reads the leading digits, so "01" and "1" both give 1. The renumbering checks compare
// these values and ignore zero padding.
int NumberOf(int position) {
    return std::atoi(Data().subjects[position].number);
}
int NumberOfPlan(int position) {
    return std::atoi(Data().plans[position].number);
}

// CreateDefaultSubjects fills the table in memory only, as the last check shows. The cases sample
// eight rows. Each number is the position plus one in two digits (position 18 carries "19"), the
// ids are not consecutive, and only some rows are easy or carry a competence group.
TEST_F(SchoolDataSubjects, DefaultSubjectsCarryTheirCompetenceGroupsAndWriteNothing) {
    CreateDefaultSubjects();
    const auto& subjects = Data().subjects;
    ASSERT_EQ(subjects.Count(), kDefaultSubjectCount);
    struct Case {
        int position;
        EntityId id;
        const char* number;
        const char* abbreviation;
        const char* name;
        const char* fullName;
        int easy;
        int competence;
    } cases[] = {
        {0, 101, "01", "БЕЛ", "Български", "Български език и литература", 0, 0},
        {1, 201, "02", "I ЧЕ", "I чужд език", "Първи чужд език", 0, 0},
        {3, 301, "04", "МАТ", "Математика", "Математика", 0, 1},
        {6, 401, "07", "РК", "Роден край", "Роден край", 0, 2},
        {18, 505, "19", "ХИМ", "Химия", "Химия и опазване на околната среда", 0, 1},
        {19, 601, "20", "МУЗ", "Музика", "Музика", 1, 0},
        {22, 702, "23", "ДТИ", "Домашна техника", "Домашна техника и икономика", 1, 7},
        {25, 901, "26", "ЧК", "Час на класа", "Час на класа", 0, 0},
    };
    for (const Case& c : cases) {
        const SubjectRecord& r = subjects[c.position];
        EXPECT_EQ(r.id, c.id);
        EXPECT_STREQ(r.number, c.number);
        EXPECT_EQ(U(r.abbreviation), c.abbreviation);
        EXPECT_EQ(U(r.name), c.name);
        EXPECT_EQ(U(r.fullName), c.fullName);
        EXPECT_EQ(r.easy, c.easy) << c.id;
        EXPECT_EQ(r.competenceGroup, c.competence) << c.id;
        // Unary plus promotes the field to an integer, so a mismatch prints as a number.
        EXPECT_EQ(+r.colour, kNoColour);
        EXPECT_EQ(+r.secondColour, 0u);
        EXPECT_EQ(r.special, 0);
    }
    EXPECT_FALSE(DataFileExists(DataFile::Subjects));
}

// The existing numbers are 1, 3, 3 and 5, and they compare as values. "003" lands at position 1
// just like "3", before B, because 3 is not smaller than 3. "4" lands before D at 3, and "9" finds
// no number that is not smaller, so it goes last at 4.
TEST_F(SchoolDataSubjects, AddPlacesBeforeTheFirstNumberNotSmaller) {
    ManualNumbering();
    struct Case {
        const char* number;
        int position;
    } cases[] = {{"0", 0}, {"3", 1}, {"003", 1}, {"4", 3}, {"9", 4}};
    for (const Case& c : cases) {
        // Each case starts again from the same four rows, so one insertion never shifts the next
        // case.
        ResetSchoolData();
        for (SubjectRecord r : {Subject(1, "1", "A"), Subject(2, "3", "B"), Subject(3, "3", "C"),
                                Subject(4, "5", "D")})
            Data().subjects.Append(r);
        // The new id is the largest id, 4, plus one; false asks for no file to be written.
        const EntityId id = AddSubject(Subject(0, c.number, "New"), false);
        EXPECT_EQ(id, 5);
        EXPECT_EQ(FindSubject(id), c.position) << c.number;
        EXPECT_STREQ(Data().subjects[c.position].number, c.number); // manual numbers stay
    }
}

// Ids 7 and 3 are appended out of order, and the new id is 8: the largest id plus one, not the
// count plus one or the last id plus one.
TEST_F(SchoolDataSubjects, AddTakesTheLargestIdPlusOneAndRenumbersWhenAutomatic) {
    Data().subjects.Append(Subject(7, "01", "A"));
    Data().subjects.Append(Subject(3, "02", "B"));
    const EntityId id = AddSubject(Subject(0, "03", "C"), false);
    EXPECT_EQ(id, 8);
    EXPECT_FALSE(DataFileExists(DataFile::Subjects)); // not asked to write
    // D with "1" goes before A with "01" because equal numbers count as not smaller. Automatic
    // numbering then rewrites all four as 1 to 4, and true writes the subjects file.
    AddSubject(Subject(0, "1", "D"), true);
    EXPECT_EQ(SubjectNames(), (std::vector<std::string>{"D", "A", "B", "C"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NumberOf(i), i + 1);
    EXPECT_TRUE(DataFileExists(DataFile::Subjects));
}

// With id 0xFFFF already taken, AddSubject returns 0 and appends nothing.
TEST_F(SchoolDataSubjects, AddRefusesWhenTheIdsAreExhausted) {
    Data().subjects.Append(Subject(0xFFFF, "01", "A"));
    EXPECT_EQ(AddSubject(Subject(0, "02", "B"), true), 0);
    EXPECT_EQ(Data().subjects.Count(), 1);
}

TEST_F(SchoolDataSubjects, UpdateMovesAChangedNumberToItsPlace) {
    ManualNumbering();
    struct Case {
        EntityId id;
        const char* number;
        std::vector<std::string> order;
    } cases[] = {
        {2, "3", {"A", "C", "B", "D"}}, // forward past numbers not greater
        {3, "1", {"C", "A", "B", "D"}}, // back past numbers not smaller
        {1, "9", {"B", "C", "D", "A"}},
        {2, "02", {"A", "B", "C", "D"}}, // same value: stays
    };
    for (const Case& c : cases) {
        ResetSchoolData();
        for (SubjectRecord r : {Subject(1, "1", "A"), Subject(2, "2", "B"), Subject(3, "3", "C"),
                                Subject(4, "4", "D")})
            Data().subjects.Append(r);
        // The edit works on a copy found by id. UpdateSubject compares the copy with the stored
        // row and moves the row when its number changed.
        SubjectRecord edited = Data().subjects[FindSubject(c.id)];
        Put(edited.number, c.number);
        // The last case also reports Changed: "02" differs from "2" as text though not as a value,
        // so the row keeps its place.
        EXPECT_EQ(UpdateSubject(edited), UpdateResult::Changed);
        EXPECT_EQ(SubjectNames(), c.order) << c.id << " -> " << c.number;
    }
}

// Passing the stored row back as it is gives Unchanged and writes nothing. An id with no row gives
// Failed, and a changed name gives Changed and writes the file.
TEST_F(SchoolDataSubjects, UpdateReportsIdenticalAndMissingRecords) {
    Data().subjects.Append(Subject(1, "01", "A"));
    EXPECT_EQ(UpdateSubject(Data().subjects[0]), UpdateResult::Unchanged);
    EXPECT_FALSE(DataFileExists(DataFile::Subjects));
    EXPECT_EQ(UpdateSubject(Subject(9, "01", "Z")), UpdateResult::Failed);
    SubjectRecord edited = Data().subjects[0];
    Put(edited.name, "Б");
    EXPECT_EQ(UpdateSubject(edited), UpdateResult::Changed);
    EXPECT_TRUE(DataFileExists(DataFile::Subjects));
}

TEST_F(SchoolDataSubjects, DeleteTakesThePlanAndClassHoursAlong) {
    for (SubjectRecord r : {Subject(1, "01", "A"), Subject(2, "02", "B")}) AddSubject(r, true);
    // Plan 1 gets one row for each subject. The leading false keeps an entry, since the last test
    // shows that entries marked true are skipped.
    ASSERT_TRUE(ReplacePlanHours(1, {{false, 1, {1}, {1}}, {false, 2, {2}, {2}}}));
    Data().classHours.Append(Hours(501, 1, 1, 3));
    // An id with no subject makes DeleteSubject return false.
    EXPECT_FALSE(DeleteSubject(9));
    // Deleting subject 1 also removes its plan hours row and the class hours row of class 501 that
    // names it.
    ASSERT_TRUE(DeleteSubject(1));
    EXPECT_EQ(FindSubject(1), -1);
    ASSERT_EQ(Data().planHours.Count(), 1);
    EXPECT_EQ(EntityId{Data().planHours[0].subject}, 2);
    EXPECT_EQ(Data().classHours.Count(), 0);
    EXPECT_STREQ(Data().subjects[0].number, "01"); // renumbered
    // The last subject gone, its file goes too.
    ASSERT_TRUE(DeleteSubject(2));
    EXPECT_FALSE(DataFileExists(DataFile::Subjects));
}

// The rows of every table that can name a subject, for subject 2 and for subject 3.
void AddRowsNamingSubjects() {
    // The first class added takes id 501, which every row below uses as its class.
    const EntityId classId = AddClass(Class(5, "а"));
    ASSERT_EQ(classId, 501);
    // In the first term, block 1 gives subject 2 three hours and block 2 gives subject 3 two
    // hours, so the class's term1Total is 5 until subject 3 is deleted.
    ASSERT_TRUE(ReplaceClassHours(classId, {Hours(classId, 1, 2, 3), Hours(classId, 2, 3, 2)}));
    // A zero-initialised block with one count of size 2. The copy differs only in its subject,
    // which gives one block row per subject.
    HourBlockRecord block{};
    block.counts[0] = 1;
    block.sizes[0] = 2;
    block.subject = 2;
    HourBlockRecord otherBlock = block;
    otherBlock.subject = 3;
    ASSERT_TRUE(ReplaceClassBlocks(classId, {block, otherBlock}));
    const EntityId teacher = AddTeacher(Teacher("01", "Учител"));
    ASSERT_NE(teacher, 0);
    // Both assignments are for grade 5 class "а", so the teacher's weeklyHours comes to 5, the two
    // class hour counts together.
    ASSERT_TRUE(ReplaceTeacherHours(
        teacher, {Assignment(teacher, 2, 5, "а"), Assignment(teacher, 3, 5, "а")}));
    const EntityId room = AddRoom(Room("001"));
    ASSERT_NE(room, 0);
    // Room links for subjects 2 and 3, which CountRowsOf matches through the partner field.
    ASSERT_TRUE(ReplaceRoomSubjects(room, {2, 3}, true));
    // One group over the class with subjects 1, 2 and 3 gives one group row for each of the three
    // subjects.
    ASSERT_NE(StoreSubjectGroup(0, {classId}, {1, 2, 3}), 0);
}

// How many rows of each table name the subject.
struct RowsOfSubject {
    int classHours = 0;
    int hourBlocks = 0;
    int assignments = 0;
    int roomLinks = 0;
    int groupRows = 0;
    // The defaulted operator compares all five counts, so one EXPECT_EQ checks every table at
    // once.
    bool operator==(const RowsOfSubject&) const = default;
};

// Each comparison adds 1 when true and 0 when false, so each field counts the rows that name the
// subject.
RowsOfSubject CountRowsOf(EntityId subject) {
    const SchoolData& d = Data();
    RowsOfSubject rows;
    for (const ClassHoursRecord& r : d.classHours) rows.classHours += r.subject == subject;
    for (const HourBlockRecord& r : d.hourBlocks) rows.hourBlocks += r.subject == subject;
    for (const TeacherHoursRecord& r : d.teacherHours) rows.assignments += r.subject == subject;
    for (const RoomLink& r : d.roomSubjects) rows.roomLinks += r.partner == subject;
    for (const SubjectGroupRecord& r : d.subjectGroups) rows.groupRows += r.subject == subject;
    return rows;
}

TEST_F(SchoolDataSubjects, ANewSubjectWithTheDeletedIdInheritsNoRows) {
    for (SubjectRecord r : {Subject(1, "01", "A"), Subject(2, "02", "B"), Subject(3, "03", "C")})
        AddSubject(r, true);
    AddRowsNamingSubjects();
    // Subject 3 starts with exactly one row in each of the five tables, and so does subject 2.
    const RowsOfSubject one{1, 1, 1, 1, 1};
    ASSERT_EQ(CountRowsOf(3), one);
    // 5 is the three hours of subject 2 plus the two of subject 3. After the deletion only the
    // three remain, both in the class total and in the teacher's weekly hours.
    ASSERT_EQ(Data().classes[0].term1Total, 5);
    ASSERT_EQ(Data().teachers[0].weeklyHours, 5);

    ASSERT_TRUE(DeleteSubject(3));
    // Gone from memory at once, with the derived values following.
    EXPECT_EQ(CountRowsOf(3), RowsOfSubject{});
    EXPECT_EQ(CountRowsOf(2), one);
    EXPECT_EQ(Data().classes[0].term1Total, 3);
    EXPECT_EQ(Data().teachers[0].weeklyHours, 3);
    // The remaining class hours row, for subject 2, still carries the teacher from the assignment.
    EXPECT_EQ(+Data().classHours[0].teachers[0], +Data().teachers[0].id);

    // The next subject takes id 3 again and finds nothing of the old one after a new start.
    EXPECT_EQ(AddSubject(Subject(0, "04", "D"), true), 3);
    // Id 3 came back because the largest id left was 2. After the reload, subject 3 has no rows
    // and subject 2 keeps one of each. Subject 1 keeps only its group row, since the group named
    // subjects 1 to 3 while the other tables named only 2 and 3.
    LoadSchoolData();
    ASSERT_GE(FindSubject(3), 0);
    EXPECT_EQ(CountRowsOf(3), RowsOfSubject{});
    EXPECT_EQ(CountRowsOf(2), one);
    const RowsOfSubject groupOnly{0, 0, 0, 0, 1};
    EXPECT_EQ(CountRowsOf(1), groupOnly);
}

// Subject 2 is named by no row, so deleting it touches none of the related files. The subjects
// file stays because subject 1 remains, unlike the last deletion in
// DeleteTakesThePlanAndClassHoursAlong.
TEST_F(SchoolDataSubjects, DeletingAnUnusedSubjectWritesOnlyItsOwnFile) {
    for (SubjectRecord r : {Subject(1, "01", "A"), Subject(2, "02", "B")}) AddSubject(r, true);
    ASSERT_TRUE(DeleteSubject(2));
    for (DataFile file : {DataFile::ClassesHours, DataFile::UserHourBlocks, DataFile::TeachersHours,
                          DataFile::RoomsSubjects, DataFile::SubjectGroups, DataFile::PlansHours})
        EXPECT_FALSE(DataFileExists(file)) << DataFileName(file);
    EXPECT_TRUE(DataFileExists(DataFile::Subjects));
}

// Plan numbers compare as text, not as values, and each add renumbers every plan by its position.
// Ids start at 1 in an empty table.
TEST_F(SchoolDataSubjects, PlansKeepTextOrderAndPositionNumbers) {
    StudyPlanRecord plan{};
    Put(plan.number, "05");
    EXPECT_EQ(AddPlan(plan), 1);
    Put(plan.number, "01");
    EXPECT_EQ(AddPlan(plan), 2);
    Put(plan.number, "02");
    EXPECT_EQ(AddPlan(plan), 3);
    // After "01" was renumbered: 2 "01", 1 "02"; "02" goes after the last lower text.
    EXPECT_EQ(Ids(Data().plans), (std::vector<EntityId>{2, 3, 1}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NumberOfPlan(i), i + 1);
    // The added plan had zero grades, but it carries the school's first and last grade.
    EXPECT_EQ(Data().plans[0].fromGrade, School().firstGrade);
    EXPECT_EQ(Data().plans[0].toGrade, School().lastGrade);

    StudyPlanRecord edited = Data().plans[0];
    // "99" is the greatest text, so plan 2 moves to the end and is renumbered "03".
    Put(edited.number, "99");
    EXPECT_EQ(UpdatePlan(edited), UpdateResult::Changed);
    EXPECT_EQ(Ids(Data().plans), (std::vector<EntityId>{3, 1, 2}));
    EXPECT_STREQ(Data().plans[2].number, "03");
    EXPECT_EQ(UpdatePlan(Data().plans[0]), UpdateResult::Unchanged);

    // Deleting plan 1 renumbers the rest. The plans file stays because one plan is left.
    ASSERT_TRUE(DeletePlan(1));
    EXPECT_EQ(Ids(Data().plans), (std::vector<EntityId>{3, 2}));
    EXPECT_STREQ(Data().plans[1].number, "02");
    EXPECT_TRUE(DataFileExists(DataFile::Plans));
}

TEST_F(SchoolDataSubjects, ReplacePlanHoursKeepsSubjectOrderAndSkipsExcludedAndRepeated) {
    // The subject table order is 5, 3, 8, while the list gives 8 first.
    for (SubjectRecord r : {Subject(5, "01", "A"), Subject(3, "02", "B"), Subject(8, "03", "C")})
        Data().subjects.Append(r);
    std::vector<PlanHoursEntry> list = {{false, 8, {1, 2}, {}},
                                        {true, 3, {4}, {}},
                                        {false, 5, {3}, {3}},
                                        {false, 8, {9}, {}},
                                        {false, 0, {1}, {}}};
    // Rows come out in subject-table order. Subject 3 is dropped as excluded, the second entry for
    // 8 is dropped as a repeat, and subject 0 names no subject, which leaves 5 and 8.
    ASSERT_TRUE(ReplacePlanHours(2, list));
    ASSERT_EQ(Data().planHours.Count(), 2);
    EXPECT_EQ(EntityId{Data().planHours[0].subject}, 5); // subject-table order
    EXPECT_EQ(EntityId{Data().planHours[1].subject}, 8);
    EXPECT_EQ(Data().planHours[1].term1Hours[1], 2); // the first of the repeated entries
    EXPECT_TRUE(DataFileExists(DataFile::PlansHours));

    // An empty list clears the plan's rows, and with no rows left the file is removed.
    ASSERT_TRUE(ReplacePlanHours(2, {}));
    EXPECT_EQ(Data().planHours.Count(), 0);
    EXPECT_FALSE(DataFileExists(DataFile::PlansHours));
}

} // namespace
} // namespace horalis::sdtest
