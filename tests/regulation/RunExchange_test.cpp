// The exchange test, the exchange itself with combined groups, and the repairing variant.
#include "RegulationFixture.h"
#include "regulation/FreeTeacher.h"
#include "regulation/RunExchange.h"

#include <ostream>

namespace horalis::testing {
namespace {

class RunExchangeTest : public ArrangeTest {
protected:
    // members defaults to true, so combined-group member classes are checked unless a test passes
    // false.
    ExchangeResult Test(EntityId classId, int dayA, int periodA, int dayB, int periodB, int length,
                        bool members = true) {
        return TestExchange(Class(classId), dayA, periodA, dayB, periodB, length, members);
    }
    // The week of 10a used by the table of refusals.
    void PutRefusalWeek() {
        // Day 0: history double at 1-2, maths at 3. Day 1: maths at 1, music at 2 (fixed).
        // Day 2: physics at 1, blocked slot at 3. Day 3: empty.
        Put(kClass10a, 0, 1, 2, Lesson(kHistory, kTeacherA));
        Put(kClass10a, 0, 3, 1, Lesson(kMaths, kTeacherB));
        Put(kClass10a, 1, 1, 1, Lesson(kMaths, kTeacherB));
        LessonSlot music = Lesson(kMusic, kTeacherC);
        // The fixed flag makes the music refuse any exchange, whether the other run holds a lesson
        // or is empty.
        music.flags |= SlotFixed;
        Put(kClass10a, 1, 2, 1, music);
        Put(kClass10a, 2, 1, 1, Lesson(kPhysics, kTeacherD));
        // The flag is set straight on the slot, without Put, so (2, 3) stays empty but still
        // refuses as a target.
        Class(kClass10a).slots[2][3].flags |= SlotBlocked;
        // Teacher D teaches 10b at (3, 1).
        Put(kClass10b, 3, 1, 1, Lesson(kGeography, kTeacherD));
    }
};

// Run A starts at (dayA, periodA) and run B at (dayB, periodB), and both are length periods long.
struct ExchangeCase {
    const char* name;
    int dayA, periodA, dayB, periodB, length;
    ExchangeResult expected;
};

// gtest prints a failing parameter with this operator, so only the case name shows.
std::ostream& operator<<(std::ostream& out, const ExchangeCase& c) {
    return out << c.name;
}

// clang-format off
const ExchangeCase kExchangeCases[] = {
    {"MoveToEmptyPeriods", 2, 1, 3, 2, 1, ExchangeOk},
    {"WholeBlockToEmptyPeriods", 0, 1, 3, 3, 2, ExchangeOk},
    {"DayOutsideTheWeek", 0, 3, 5, 1, 1, ExchangeOutOfRange},
    {"NegativeDay", -1, 3, 3, 1, 1, ExchangeOutOfRange},
    {"NegativePeriod", 0, -1, 3, 1, 1, ExchangeOutOfRange},
    {"PastTheLastPeriod", 0, 15, 3, 14, 2, ExchangeOutOfRange},
    {"EmptyLength", 0, 3, 3, 1, 0, ExchangeOutOfRange},
    {"OverlappingRuns", 3, 1, 3, 2, 2, ExchangeOutOfRange},
    // The first hour of a two-hour block with a single lesson elsewhere.
    {"CutsBlockAtItsEnd", 0, 1, 3, 1, 1, ExchangeStructure},
    {"CutsBlockAtItsStart", 3, 1, 0, 2, 1, ExchangeStructure},
    {"CutsBlockFromOutside", 0, 2, 3, 1, 2, ExchangeStructure},
    {"FixedLesson", 1, 2, 3, 2, 1, ExchangeStructure},
    {"FixedLessonAgainstEmpty", 3, 5, 1, 2, 1, ExchangeStructure},
    {"BlockedSlot", 2, 1, 2, 3, 1, ExchangeStructure},
    // A subject may not meet itself on another day; within its day it may move.
    {"SubjectOnTargetDay", 0, 3, 1, 3, 1, ExchangeSubjectTwice},
    {"SubjectOnSourceDay", 1, 3, 0, 3, 1, ExchangeSubjectTwice},
    {"SubjectWithinItsDay", 0, 3, 0, 5, 1, ExchangeOk},
    {"SubjectsExchangedAcrossDays", 0, 3, 2, 1, 1, ExchangeOk},
    {"TeacherBusyAtTarget", 2, 1, 3, 1, 1, ExchangeTeacherBusy},
};
// clang-format on

class ExchangeCaseTest : public RunExchangeTest,
                         public ::testing::WithParamInterface<ExchangeCase> {};

// Besides the verdict, memcmp checks that the test leaves every byte of 10a's record as it was.
TEST_P(ExchangeCaseTest, Tests) {
    const ExchangeCase& c = GetParam();
    PutRefusalWeek();
    const ClassTimetable before = Class(kClass10a);
    EXPECT_EQ(Test(kClass10a, c.dayA, c.periodA, c.dayB, c.periodB, c.length), c.expected);
    EXPECT_EQ(std::memcmp(&before, &Class(kClass10a), sizeof before), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExchangeCaseTest, ::testing::ValuesIn(kExchangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With DaysPerWeek 4, day 3 is the last valid day, and day 4 is out of range.
TEST_F(RunExchangeTest, FourDayWeekEndsAtDayThree) {
    Settings().DaysPerWeek = 4;
    Put(kClass10a, 0, 1, 1, Lesson(kMaths));
    EXPECT_EQ(Test(kClass10a, 0, 1, 3, 1, 1), ExchangeOk);
    EXPECT_EQ(Test(kClass10a, 0, 1, 4, 1, 1), ExchangeOutOfRange);
}

// The unavailable cell of teacher A counts as busy only while RespectTeacherPreferences is set.
TEST_F(RunExchangeTest, TeacherPreferencesCountWhenRespected) {
    Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA));
    FindTeacherTimetable(kTeacherA)->cells[2][4].flags |= CellUnavailable;
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 4, 1), ExchangeTeacherBusy);
    Settings().RespectTeacherPreferences = 0;
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 4, 1), ExchangeOk);
}

// Teacher A ends up teaching in both places after the swap, so A does not count as busy.
TEST_F(RunExchangeTest, SameTeacherInBothRunsIsNotBusy) {
    Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kClass10a, 2, 1, 1, Lesson(kHistory, kTeacherA));
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 1, 1), ExchangeOk);
}

TEST_F(RunExchangeTest, IncompatibleSubjectsMayNotShareADay) {
    Data().subjectGroups.Append({kClass10a, 1, kMaths});
    Data().subjectGroups.Append({kClass10a, 1, kPhysics});
    Put(kClass10a, 0, 1, 1, Lesson(kMaths));
    Put(kClass10a, 1, 1, 1, Lesson(kPhysics));
    // Tested before the fixed lessons.
    Class(kClass10a).slots[1][3].flags |= SlotFixed;
    EXPECT_EQ(Test(kClass10a, 0, 1, 1, 3, 1), ExchangeIncompatible);
    Settings().RespectIncompatibleSubjects = 0;
    EXPECT_EQ(Test(kClass10a, 0, 1, 1, 3, 1), ExchangeStructure);
    Class(kClass10a).slots[1][3].flags = 0;
    EXPECT_EQ(Test(kClass10a, 0, 1, 1, 3, 1), ExchangeOk);
}

TEST_F(RunExchangeTest, RoomsThatCannotBeFoundFail) {
    for (EntityId lab : {kLab1, kLab2}) Data().roomSubjects.Append({lab, kMusic});
    for (EntityId room : {kRoom1, kRoom2, kRoom3}) Data().roomSubjects.Append({room, kHistory});
    Put(kClass10a, 0, 1, 1, Lesson(kMusic, 0, kLab1, RoomKindSpecialised));
    Put(kClass10b, 2, 1, 1, Lesson(kMusic, 0, kLab1, RoomKindSpecialised));
    Put(kClass5a, 2, 1, 1, Lesson(kMusic, 0, kLab2, RoomKindSpecialised));
    // Music may only use lab1 or lab2. On day 2, period 1, 10b holds lab1 and 5a holds lab2, so no
    // room is left. On day 3 both labs are free.
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 1, 1), ExchangeRoomsFail);
    EXPECT_EQ(Test(kClass10a, 0, 1, 3, 1, 1), ExchangeOk);
    // The repair tries to give the run another room, which does not help here.
    EXPECT_FALSE(TryExchange(Class(kClass10a), 0, 1, 2, 1, 1, true));
    EXPECT_EQ(Class(kClass10a).slots[0][1].subject[0], kMusic);
}

// Run A holds the history double at (0, 1-2). Run B is (2, 2-3): empty, then maths.
TEST_F(RunExchangeTest, ExchangeRunsMovesLessonsRoomsAndCells) {
    Put(kClass10a, 0, 1, 2, Lesson(kHistory, kTeacherA, kRoom3, RoomKindClassRoom));
    Put(kClass10a, 2, 3, 1, Lesson(kMaths, kTeacherB, kRoom3, RoomKindClassRoom));
    ASSERT_EQ(Test(kClass10a, 0, 1, 2, 2, 2), ExchangeOk);
    EXPECT_TRUE(ExchangeRuns(Class(kClass10a), 0, 1, 2, 2, 2));
    // Run B (empty, maths) went to periods 1-2 of day 0.
    EXPECT_EQ(DayText(kClass10a, 0), "..m");
    EXPECT_EQ(DayText(kClass10a, 2), "..hh");
    // Teacher and room cells follow the lessons: the old cells are cleared and the new ones name
    // 10a.
    EXPECT_EQ(+FindTeacherTimetable(kTeacherA)->cells[2][2].occupant, kClass10a);
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherA)->cells[0][1].occupant}, 0);
    EXPECT_EQ(+FindTeacherTimetable(kTeacherB)->cells[0][2].occupant, kClass10a);
    EXPECT_EQ(EntityId{FindRoomTimetable(kRoom3)->cells[2][3].occupant}, kClass10a);
    EXPECT_EQ(+FindRoomTimetable(kRoom3)->cells[0][2].occupant, kClass10a);
    // A false result is expected after each valid change, as in the combined fixture's setup.
    EXPECT_FALSE(CheckTimetableConsistency());
    // The runs (2, 2-3) and (2, 3-4) share period 3, so ExchangeRuns does nothing and returns
    // false.
    EXPECT_FALSE(ExchangeRuns(Class(kClass10a), 2, 2, 2, 3, 2)); // overlapping runs
}

class CombinedExchangeTest : public RunExchangeTest {
protected:
    // Group 7 (sport, teacher C) at (0, 1) in 10a and 10b; 5a has a lesson of its own there.
    void SetUp() override {
        RunExchangeTest::SetUp();
        const LessonSlot sport = Combined(Lesson(kSport, kTeacherC), 7);
        Put(kClass10a, 0, 1, 1, sport);
        Put(kClass10b, 0, 1, 1, sport);
        Put(kClass5a, 0, 1, 1, Lesson(kMusic, kTeacherD));
        // Here the setup itself is checked before any test changes it.
        ASSERT_FALSE(CheckTimetableConsistency());
    }
};

TEST_F(CombinedExchangeTest, LessonMovesInEveryMemberClass) {
    // members is false, yet both 10a and 10b move, so the whole group moves. Teacher C's cell then
    // holds group number 7 and not a class id, and 5a's own lesson stays put.
    EXPECT_TRUE(TryExchange(Class(kClass10a), 0, 1, 2, 3, 1, false));
    for (EntityId member : {kClass10a, kClass10b}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(DayText(member, 0), "");
        EXPECT_EQ(DayText(member, 2), "...f");
        EXPECT_EQ(Class(member).slots[2][3].combinedNumber, 7);
    }
    EXPECT_EQ(DayText(kClass5a, 0), ".u");
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherC)->cells[2][3].occupant}, 7);
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherC)->cells[0][1].occupant}, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

// 10b holds a fixed history at (2, 3). The member check refuses, and 10a alone would pass.
// TryExchange with repair fails and moves nothing in any class.
TEST_F(CombinedExchangeTest, NothingMovesWhenAMemberCannotTakeIt) {
    LessonSlot fixed = Lesson(kHistory);
    fixed.flags |= SlotFixed;
    Put(kClass10b, 2, 3, 1, fixed);
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 3, 1), ExchangeStructure);
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 3, 1, false), ExchangeOk); // the class alone could
    EXPECT_FALSE(TryExchange(Class(kClass10a), 0, 1, 2, 3, 1, true));
    EXPECT_EQ(DayText(kClass10a, 0), ".f");
    EXPECT_EQ(DayText(kClass10b, 0), ".f");
    EXPECT_EQ(DayText(kClass10b, 2), "...h");
}

// 10b already has sport on day 2, so taking the group's sport there would give 10b the subject
// twice. A member's refusal comes back as Structure.
TEST_F(CombinedExchangeTest, MemberRefusesSubjectTwice) {
    Put(kClass10b, 2, 5, 1, Lesson(kSport));
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 3, 1), ExchangeStructure);
}

TEST_F(CombinedExchangeTest, DifferentGroupsDoNotMix) {
    Put(kClass10a, 2, 3, 1, Combined(Lesson(kMusic, kTeacherE), 8));
    // The target already holds group 8, and two different groups are not swapped.
    EXPECT_EQ(Test(kClass10a, 0, 1, 2, 3, 1), ExchangeStructure);
    // A member holding another group in the runs refuses too.
    Put(kClass10b, 3, 3, 1, Combined(Lesson(kMusic, kTeacherF), 9));
    EXPECT_EQ(Test(kClass10a, 0, 1, 3, 3, 1), ExchangeStructure);
    EXPECT_EQ(Test(kClass10a, 0, 1, 3, 3, 1, false), ExchangeOk);
}

TEST_F(RunExchangeTest, TryExchangeWithoutRepairOnlyTests) {
    Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kLiterature, kTeacherD));
    // Without repair TryExchange only tests. Teacher A is busy in 10b at (1, 1), so it fails and
    // 10b keeps its history.
    EXPECT_FALSE(TryExchange(Class(kClass10a), 0, 1, 1, 1, 1, false));
    EXPECT_EQ(DayText(kClass10b, 1), ".h");
    // Runs (0, 1) and (0, 1) are the same, so the call is refused.
    EXPECT_FALSE(TryExchange(Class(kClass10a), 0, 1, 0, 1, 1, true)); // overlapping
}

TEST_F(RunExchangeTest, TryExchangeFreesTheBusyTeacher) {
    // Teacher A teaches 10a maths at (0, 1) and 10b history at (1, 1). 10b can move its history
    // to day 2 (literature, teacher D) but not to day 0, where A teaches 10a.
    Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kClass10b, 0, 1, 1, Lesson(kGeography, kTeacherB));
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kLiterature, kTeacherD));
    ASSERT_EQ(Test(kClass10a, 0, 1, 1, 1, 1), ExchangeTeacherBusy);
    // With repair, TryExchange swaps 10b's history with its literature on day 2, which frees A,
    // and then makes the exchange.
    EXPECT_TRUE(TryExchange(Class(kClass10a), 0, 1, 1, 1, 1, true));
    EXPECT_EQ(DayText(kClass10a, 0), "");
    EXPECT_EQ(DayText(kClass10a, 1), ".m");
    EXPECT_EQ(DayText(kClass10b, 0), ".g");
    EXPECT_EQ(DayText(kClass10b, 1), ".l");
    EXPECT_EQ(DayText(kClass10b, 2), ".h");
    // The list of visited classes is empty again once the repair ends.
    EXPECT_EQ(VisitedClasses().count, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(RunExchangeTest, TryExchangeGivesUpWhenTheTeacherCannotBeFreed) {
    Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA));
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    // The repair finds no way to free A. Both weeks stay as they were, and the visited list is
    // emptied.
    EXPECT_FALSE(TryExchange(Class(kClass10a), 0, 1, 1, 1, 1, true));
    EXPECT_EQ(DayText(kClass10a, 0), ".m");
    EXPECT_EQ(DayText(kClass10b, 1), ".h");
    EXPECT_EQ(VisitedClasses().count, 0);
}

} // namespace
} // namespace horalis::testing
