// The list records: deletes with their cascades over every table, and the proposals of new
// records.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/DataWrites.h"
#include "data/ListRecords.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SchoolDataLoad.h"
#include "data/SubjectGroups.h"
#include "data/Subjects.h"
#include "data/Teachers.h"
#include "platform/FaultSeam.h"

#include <cerrno>

namespace horalis::sdtest {
namespace {

// Class ids come out as grade times 100 plus the letter's place, 5 б being 502; 5 б is named by
// class hours, the one hour-block row, the combined assignment, the teacher's own class, room 1's
// home-room slot and the subject group, so deleting it reaches every table.
class ListRecords : public SchoolDataTest {
protected:
    // Classes 5 а, 5 б, 6 а; subjects 1 and 2; teacher 1 teaching subject 1 to 5 а, б (combined)
    // and to 6 а, with 5 б as own class; room 1, home room of 5 б, linked to teacher 1.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        ManualNumbering();
        ASSERT_EQ(AddSubject(Subject(0, "01", "Математика"), true), 1);
        ASSERT_EQ(AddSubject(Subject(0, "02", "Музика"), true), 2);
        ASSERT_EQ(AddRoom(Room("101")), 1);
        ASSERT_EQ(AddClass(Class(5, "а")), 501);
        ASSERT_EQ(AddClass(Class(5, "б", 0, 1)), 502);
        ASSERT_EQ(AddClass(Class(6, "а")), 601);
        AssignHomeRooms();
        for (EntityId c : {501, 502, 601})
            ASSERT_TRUE(ReplaceClassHours(c, {Hours(c, 1, 1, 4, 4), Hours(c, 2, 2, 1, 1)}));
        // The only hour-block row belongs to 502 and subject 1, so deleting either must empty the
        // table.
        HourBlockRecord blocks{};
        blocks.classId = 502;
        blocks.subject = 1;
        blocks.counts[0] = 2;
        blocks.sizes[0] = 2;
        ASSERT_TRUE(ReplaceClassBlocks(502, {blocks}));
        TeacherRecord teacher = Teacher("01", "Иванова");
        teacher.ownClassGrade = 5;
        teacher.ownClassLetter = L("б");
        ASSERT_EQ(AddTeacher(teacher), 1);
        ASSERT_TRUE(ReplaceTeacherHours(1, {Assignment(1, 1, 5, "аб", true),
                                            Assignment(1, 1, 6, "а")}));
        ASSERT_TRUE(ReplaceRoomTeachers(1, {1}, true));
        // One preference for teacher 1 and one restriction for room 1, which must go when that
        // teacher or room is deleted.
        ASSERT_TRUE(StoreTeacherPreference({1, {1, 2, 3}}));
        ASSERT_TRUE(StoreRoomRestriction({1, {4}}));
        // Group 1 over classes 502 and 601 and subjects 1 and 2 is kept as one row per class and
        // subject, four in all.
        ASSERT_EQ(StoreSubjectGroup(0, {502, 601}, {1, 2}), 1);
    }
    void TearDown() override {
        // Fault injection is switched off even when a test stops early, so no later test writes
        // under a fault.
        InjectFileFault(FileFault::Off, 0);
        SchoolDataTest::TearDown();
    }
};

TEST_F(ListRecords, DeletingAClassTakesEveryRowThatNamesIt) {
    ASSERT_EQ(DeleteClassRecord(502), DeleteResult::Done);
    const SchoolData& d = Data();
    EXPECT_EQ(FindClass(502), -1);
    EXPECT_EQ(ClassHoursOf(502).count, 0);
    EXPECT_EQ(d.hourBlocks.Count(), 0);
    for (const SubjectGroupRecord& row : d.subjectGroups) EXPECT_NE(EntityId{row.classId}, 502);
    EXPECT_EQ(d.subjectGroups.Count(), 2); // 6 а's two subjects stay
    ASSERT_EQ(d.teacherHours.Count(), 2);
    EXPECT_EQ(LettersOf(d.teacherHours[0].letters), "а"); // б left the combined set
    // Teacher 1 no longer has 5 б as own class, and room 1 no longer names 502 as its morning
    // class.
    EXPECT_EQ(d.teachers[0].ownClassGrade, 0);
    EXPECT_EQ(d.teachers[0].ownClassLetter, 0);
    EXPECT_EQ(EntityId{d.rooms[0].morningClass}, 0);
    // The files say the same after a fresh load.
    LoadSchoolData();
    EXPECT_EQ(Data().classHours.Count(), 4);
    EXPECT_EQ(Data().subjectGroups.Count(), 2);
    EXPECT_EQ(Data().teacherHours.Count(), 2);
    EXPECT_EQ(Data().hourBlocks.Count(), 0);
    EXPECT_EQ(Data().teachers[0].ownClassGrade, 0);
    // With no hour blocks left, the user-blocks file is removed rather than left empty.
    EXPECT_FALSE(DataFileExists(DataFile::UserHourBlocks));
}

TEST_F(ListRecords, AClassAddedUnderAFormerKeyStartsClean) {
    ASSERT_EQ(DeleteClassRecord(502), DeleteResult::Done);
    ASSERT_EQ(AddClass(Class(5, "б")), 502);
    // Even after teachers are assigned to the rows again, nothing of the old 5 б returns: no class
    // hours and no assignment with grade 5 and б.
    AssignAllRowTeachers();
    EXPECT_EQ(ClassHoursOf(502).count, 0);
    for (const TeacherHoursRecord& row : Data().teacherHours)
        EXPECT_FALSE(row.grade == 5 && HasLetter(row.letters, L("б")));
}

TEST_F(ListRecords, AnAssignmentLeftWithoutAClassGoes) {
    // 6 а was the only class of the second assignment, so that whole row goes while the 5 а, б row
    // stays.
    ASSERT_EQ(DeleteClassRecord(601), DeleteResult::Done);
    ASSERT_EQ(Data().teacherHours.Count(), 1);
    EXPECT_EQ(Data().teacherHours[0].grade, 5);
}

TEST_F(ListRecords, DeletingATeacherTakesItsPreferenceAndRoomLinks) {
    // Besides its assignments, the teacher leaves no preference, no room link (the links file
    // itself goes) and no first-teacher entry in any class-hours row.
    ASSERT_EQ(DeleteTeacherRecord(1), DeleteResult::Done);
    EXPECT_EQ(Data().teacherHours.Count(), 0);
    EXPECT_EQ(FindTeacherPreference(1), -1);
    EXPECT_EQ(Data().roomTeachers.Count(), 0);
    EXPECT_FALSE(DataFileExists(DataFile::RoomsTeachers));
    for (int i = 0; i < Data().classHours.Count(); ++i)
        EXPECT_EQ(EntityId{Data().classHours[i].teachers[0]}, 0);
}

TEST_F(ListRecords, DeletingARoomTakesItsLinksRestrictionAndHomeRoom) {
    ASSERT_EQ(DeleteRoomRecord(1), DeleteResult::Done);
    EXPECT_EQ(Data().roomTeachers.Count(), 0);
    EXPECT_EQ(FindRoomRestriction(1), -1);
    EXPECT_EQ(EntityId{Data().classes[FindClass(502)].homeRoom}, 0);
}

TEST_F(ListRecords, DeletingASubjectTakesEveryRowThatNamesIt) {
    // Linking room 1 to both subjects first shows the subject-1 link going while the subject-2
    // link stays.
    ASSERT_TRUE(ReplaceRoomSubjects(1, {1, 2}, true));
    ASSERT_EQ(DeleteSubjectRecord(1), DeleteResult::Done);
    const SchoolData& d = Data();
    for (const ClassHoursRecord& row : d.classHours) EXPECT_NE(EntityId{row.subject}, 1);
    EXPECT_EQ(d.teacherHours.Count(), 0);
    EXPECT_EQ(d.hourBlocks.Count(), 0);
    EXPECT_EQ(d.roomSubjects.Count(), 1);
    for (const SubjectGroupRecord& row : d.subjectGroups) EXPECT_NE(EntityId{row.subject}, 1);
    // All of teacher 1's assignments were subject 1, so its weekly hours fall to 0; 501's
    // term1Total keeps only its subject-2 row, giving 1.
    EXPECT_EQ(d.teachers[0].weeklyHours, 0);
    EXPECT_EQ(d.classes[FindClass(501)].term1Total, 1);
}

TEST_F(ListRecords, AMissingRecordIsReported) {
    EXPECT_EQ(DeleteSubjectRecord(99), DeleteResult::Missing);
    // No class with key 1301 was added.
    EXPECT_EQ(DeleteClassRecord(1301), DeleteResult::Missing);
    EXPECT_EQ(DeleteTeacherRecord(99), DeleteResult::Missing);
    EXPECT_EQ(DeleteRoomRecord(99), DeleteResult::Missing);
}

TEST_F(ListRecords, AFailedWriteOfTheCascadeIsReported) {
    // The file's bytes before the attempt; the failed cascade must leave them as they were.
    const std::string before = ReadWholeFile(DataFilePath(DataFile::SubjectGroups)).value_or("");
    InjectFileFault(FileFault::Every, ENOSPC);
    EXPECT_EQ(DeleteClassRecord(502), DeleteResult::WriteFailed);
    InjectFileFault(FileFault::Off, 0);
    EXPECT_EQ(ReadWholeFile(DataFilePath(DataFile::SubjectGroups)).value_or(""), before);
}

// The record's own file is the first write of each delete: the caller's collection names it, and
// the file keeps its old bytes while the record is gone from memory.
TEST_F(ListRecords, AFailedDeleteNamesTheRecordsFile) {
    struct Case {
        // Each delete function has this signature, so one loop covers all four.
        DeleteResult (*remove)(EntityId);
        EntityId id;
        DataFile file;
    };
    for (const Case& c : {Case{DeleteSubjectRecord, 2, DataFile::Subjects},
                          Case{DeleteClassRecord, 601, DataFile::Classes},
                          Case{DeleteTeacherRecord, 1, DataFile::Teachers},
                          Case{DeleteRoomRecord, 1, DataFile::Rooms}}) {
        const std::string path = DataFilePath(c.file);
        const std::string before = ReadWholeFile(path).value_or("");
        // Opened before the delete and read after it: Result gives the failing path and errno.
        DataWrites writes;
        InjectFileFault(FileFault::Every, ENOSPC);
        EXPECT_EQ(c.remove(c.id), DeleteResult::WriteFailed) << path;
        InjectFileFault(FileFault::Off, 0);
        EXPECT_EQ(writes.Result().Path(), path);
        EXPECT_EQ(writes.Result().Error(), ENOSPC);
        EXPECT_EQ(ReadWholeFile(path).value_or(""), before);
    }
    EXPECT_LT(FindSubject(2), 0);
    EXPECT_LT(FindClass(601), 0);
}

// Nothing is added beyond the base fixture, so each proposal starts from empty tables.
class ListProposals : public SchoolDataTest {};

TEST_F(ListProposals, NumbersFollowTheLargest) {
    ManualNumbering();
    // With no records, subject and teacher numbers start at two digits and room numbers at three.
    EXPECT_EQ(U(ProposedSubject().number), "01");
    EXPECT_EQ(U(ProposedSubject().name), "Нов предмет");
    EXPECT_EQ(U(ProposedSubject().abbreviation), "НОВ");
    EXPECT_EQ(U(ProposedTeacher().number), "01");
    EXPECT_EQ(U(ProposedTeacher().name), "Нов учител");
    EXPECT_EQ(U(ProposedRoom().number), "001");
    EXPECT_EQ(U(ProposedRoom().name), "Нов кабинет");
    // Numbers 1 to 98 are added unpadded; the proposal is the largest plus one, 99, and 100 once
    // 99 exists, so it grows past two digits.
    for (int i = 1; i <= 98; ++i) AddSubject(Subject(0, std::to_string(i), "П" + std::to_string(i)), false);
    EXPECT_EQ(U(ProposedSubject().number), "99");
    AddSubject(Subject(0, "99", "П99"), false);
    EXPECT_EQ(U(ProposedSubject().number), "100");
    EXPECT_EQ(Colour{ProposedRoom().colour}, kNoColour);
}

TEST_F(ListProposals, AClassTakesTheFirstFreeLetter) {
    // With no classes, asking for grade 0 proposes 1 а.
    EXPECT_EQ(U(ProposedClass(0).symbol), "1 а");
    AddClass(Class(5, "а"));
    AddClass(Class(5, "б"));
    // The first letter grade 5 lacks, в after а and б; a grade with no classes starts at а.
    EXPECT_EQ(U(ProposedClass(5).symbol), "5 в");
    EXPECT_EQ(U(ProposedClass(7).symbol), "7 а");
    for (const char* letter : {"в", "г", "д", "е"}) AddClass(Class(5, letter));
    AddClass(Class(3, "а"));
    // With а to е all taken in grade 5, the proposal leaves that grade, here for the next letter
    // of grade 3.
    EXPECT_EQ(U(ProposedClass(5).symbol), "3 б");
}

} // namespace
} // namespace horalis::sdtest
