// The school's frame: which classes go and come, shifts, home-room clashes, and the record.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/Rooms.h"
#include "data/SchoolFrame.h"
#include "data/Subjects.h"

namespace horalis::sdtest {
namespace {

class SchoolFrameTest : public SchoolDataTest {
protected:
    // Adds subject 1, room 1 and three classes, which the tests call 501 (5 а, morning, home room
    // 1), 503 (5 в) and 901 (9 а, afternoon, home room 1). Class 503 gets three hours in each
    // term.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        AddSubject(Subject(0, "01", "Математика"), true);
        AddRoom(Room("101"));
        AddClass(Class(5, "а", 0, 1));
        AddClass(Class(5, "в"));
        AddClass(Class(9, "а", 1, 1));
        AssignHomeRooms();
        ASSERT_TRUE(ReplaceClassHours(503, {Hours(503, 1, 1, 3, 3)}));
    }
};

TEST_F(SchoolFrameTest, TheStoredFrameMarksEveryClass) {
    const SchoolFrame frame = CurrentSchoolFrame();
    // Marks are indexed by grade minus one and letter position, so [4][2] is 5 в. Every class that
    // exists is marked, so nothing would be removed.
    EXPECT_TRUE(frame.marks[4][0]);
    EXPECT_TRUE(frame.marks[4][2]);
    EXPECT_TRUE(frame.marks[8][0]);
    EXPECT_FALSE(frame.marks[4][1]);
    EXPECT_TRUE(ClassesRemovedBy(frame).empty());
}

TEST_F(SchoolFrameTest, RangeAndMarksChooseTheClasses) {
    SchoolFrame frame = CurrentSchoolFrame();
    const uint8_t shifts[kGrades] = {};
    // Grade 9 falls outside the range 5 to 8 and 5 в is unmarked, so 901 and 503 go, while marking
    // 5 б adds 502.
    frame.school = ChosenSchoolSettings(School(), 5, 8, 6, 8, shifts);
    frame.marks[4][2] = false; // 5 в
    frame.marks[4][1] = true;  // 5 б
    EXPECT_EQ(ClassesRemovedBy(frame), (std::vector<EntityId>{503, 901}));
    ASSERT_TRUE(ApplySchoolFrame(frame));
    EXPECT_EQ(Ids(Data().classes), (std::vector<EntityId>{501, 502}));
    // The removed class's hours go with it, so a class added later does not inherit them.
    EXPECT_EQ(ClassHoursOf(503).count, 0);
    EXPECT_EQ(Data().classHours.Count(), 0);
}

TEST_F(SchoolFrameTest, ASixDayWeekAndCoursesSurvive) {
    School().daysPerWeek = 6;
    School().gradeWord = 1;
    const uint8_t shifts[kGrades] = {};
    // Days per week and the grade word come from the settings passed in, and the fifth argument,
    // 9, comes back as afternoonStart.
    const SchoolSettings next = ChosenSchoolSettings(School(), 1, 13, 6, 9, shifts);
    EXPECT_EQ(next.daysPerWeek, 6);
    EXPECT_EQ(next.gradeWord, 1);
    EXPECT_EQ(next.afternoonStart, 9);
}

TEST_F(SchoolFrameTest, ShiftsOutsideTheRangeStay) {
    School().gradeShift[11] = 1;
    uint8_t shifts[kGrades] = {};
    shifts[6] = 1;
    // Only grades inside the range take their shift from the array. Index 6 becomes 1, while index
    // 11 keeps the 1 already in the settings.
    const SchoolSettings next = ChosenSchoolSettings(School(), 5, 8, 6, 8, shifts);
    EXPECT_EQ(next.gradeShift[6], 1);
    EXPECT_EQ(next.gradeShift[11], 1);
}

TEST_F(SchoolFrameTest, AGradeTurnedToTheAfternoonMovesItsClasses) {
    SchoolFrame frame = CurrentSchoolFrame();
    uint8_t shifts[kGrades] = {};
    shifts[4] = 1;
    shifts[8] = 0;
    frame.school = ChosenSchoolSettings(School(), 1, 13, 6, 8, shifts);
    // 5 а (morning, room 101) and 9 а (afternoon, room 101) swap shifts: no clash.
    EXPECT_FALSE(ShiftClash(frame));
    // Applying moves each class to its grade's new shift: both grade 5 classes go to the afternoon
    // and 9 а goes to the morning.
    ASSERT_TRUE(ApplySchoolFrame(frame));
    EXPECT_EQ(Data().classes[FindClass(501)].shift, 1);
    EXPECT_EQ(Data().classes[FindClass(503)].shift, 1);
    EXPECT_EQ(Data().classes[FindClass(901)].shift, 0);
}

TEST_F(SchoolFrameTest, TwoClassesOfOneHomeRoomInOneShiftClash) {
    SchoolFrame frame = CurrentSchoolFrame();
    uint8_t shifts[kGrades] = {};
    // With every shift at 0, 5 а and 9 а share home room 1 in the morning, so the clash names both
    // classes and the room.
    frame.school = ChosenSchoolSettings(School(), 1, 13, 6, 8, shifts); // grade 9 to the morning
    const HomeRoomClash clash = ShiftClash(frame);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash.first, 501);
    EXPECT_EQ(clash.second, 901);
    EXPECT_EQ(clash.room, 1);
    frame.marks[8][0] = false; // 9 а goes: no clash left
    EXPECT_FALSE(ShiftClash(frame));
}

TEST_F(SchoolFrameTest, AnUnchangedFrameWritesNothing) {
    const SchoolFrame frame = CurrentSchoolFrame();
    // An unchanged frame applies successfully without writing the school settings file.
    ASSERT_TRUE(ApplySchoolFrame(frame));
    EXPECT_FALSE(FileExists(ProgramFilePath("", kSchoolFile)));
}

} // namespace
} // namespace horalis::sdtest
