// Freeing a teacher by moving the lesson that holds him, with the bounded list of classes.
#include "RegulationFixture.h"
#include "regulation/FreeTeacher.h"

namespace horalis::testing {
namespace {

class FreeTeacherTest : public ArrangeTest {
protected:
    void TearDown() override {
        EXPECT_EQ(VisitedClasses().count, 0);
        VisitedClasses().count = 0;
        ArrangeTest::TearDown();
    }
};

TEST_F(FreeTeacherTest, NothingToFree) {
    EXPECT_TRUE(FreeTeacherAt(0, 0, 1, kClass10a));
    EXPECT_TRUE(FreeTeacherAt(77, 0, 1, kClass10a));        // no teacher timetable
    EXPECT_TRUE(FreeTeacherAt(kTeacherA, 0, 1, kClass10a)); // free cell
    FindTeacherTimetable(kTeacherA)->cells[0][2].flags |= CellUnavailable;
    EXPECT_TRUE(FreeTeacherAt(kTeacherA, 0, 2, kClass10a));
}

TEST_F(FreeTeacherTest, CombinedLessonIsNotMoved) {
    const LessonSlot sport = Combined(Lesson(kSport, kTeacherA), 3);
    Put(kClass10b, 0, 1, 1, sport);
    Put(kClass10b, 1, 1, 1, Lesson(kHistory));
    EXPECT_FALSE(FreeTeacherAt(kTeacherA, 0, 1, kClass10a));
    EXPECT_EQ(DayText(kClass10b, 0), ".f");
}

TEST_F(FreeTeacherTest, MovesTheLessonOfAnotherClass) {
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kLiterature, kTeacherD));
    EXPECT_TRUE(FreeTeacherAt(kTeacherA, 1, 1, kClass10a));
    EXPECT_EQ(DayText(kClass10b, 1), ".l");
    EXPECT_EQ(DayText(kClass10b, 2), ".h");
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherA)->cells[1][1].occupant}, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(FreeTeacherTest, CandidateOfTwoShorterRuns) {
    // History double of 10b at (1, 1-2); day 2 holds geography and literature: together as
    // long as the double.
    Put(kClass10b, 1, 1, 2, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kGeography, kTeacherB));
    Put(kClass10b, 2, 2, 1, Lesson(kLiterature, kTeacherD));
    EXPECT_TRUE(FreeTeacherAt(kTeacherA, 1, 2, kClass10a));
    EXPECT_EQ(DayText(kClass10b, 1), ".gl");
    EXPECT_EQ(DayText(kClass10b, 2), ".hh");
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(FreeTeacherTest, CandidatesTaughtByTheSameTeacherAreSkipped) {
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kLiterature, kTeacherA));
    EXPECT_FALSE(FreeTeacherAt(kTeacherA, 1, 1, kClass10a));
    EXPECT_EQ(DayText(kClass10b, 1), ".h");
    EXPECT_EQ(DayText(kClass10b, 2), ".l");
}

TEST_F(FreeTeacherTest, FreesFurtherTeachersThroughAnotherClass) {
    // Moving 10b's history (A) to day 0 needs teacher B free on day 1, where B teaches 5a;
    // 5a can move that lesson to day 2.
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 0, 1, 1, Lesson(kGeography, kTeacherB));
    Put(kClass5a, 1, 1, 1, Lesson(kMusic, kTeacherB));
    Put(kClass5a, 2, 1, 1, Lesson(kLiterature, kTeacherD));
    EXPECT_TRUE(FreeTeacherAt(kTeacherA, 1, 1, kClass10a));
    EXPECT_EQ(DayText(kClass10b, 0), ".h");
    EXPECT_EQ(DayText(kClass10b, 1), ".g");
    EXPECT_EQ(DayText(kClass5a, 1), ".l");
    EXPECT_EQ(DayText(kClass5a, 2), ".u");
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(FreeTeacherTest, BoundedToFiveClasses) {
    Put(kClass10b, 1, 1, 1, Lesson(kHistory, kTeacherA));
    Put(kClass10b, 2, 1, 1, Lesson(kLiterature, kTeacherD));
    const ClassTimetable before = Class(kClass10b);
    VisitedClassList& visited = VisitedClasses();
    // Five classes already on the way: a sixth is refused without any change.
    for (EntityId id : {kClass5a, kClass5b, kClass6a, kClass9a, kClass10b}) {
        visited.ids[visited.count++] = id;
    }
    EXPECT_FALSE(FreeTeacherAt(kTeacherA, 1, 1, kClass10a));
    EXPECT_EQ(visited.count, 5);
    // A class already asking is refused too.
    visited.count = 1;
    EXPECT_FALSE(FreeTeacherAt(kTeacherA, 1, 1, kClass5a));
    EXPECT_EQ(visited.count, 1);
    visited.count = 0;
    EXPECT_EQ(std::memcmp(&before, &Class(kClass10b), sizeof before), 0);
}

} // namespace
} // namespace horalis::testing
