// Groups of incompatible subjects: the pair test and the exchange test of the optimisers.
#include "PlacementFixture.h"

#include "timetable/Incompatibility.h"

namespace horalis::testing {
namespace {

class PlacementIncompatibility : public PlacementTest {
public:
    // 5 а: group 1 maths + history. 10 а: group 1 maths + music, group 2 history + art + sport.
    // Rows in table order (class, group, subject).
    void SetUp() override {
        PlacementTest::SetUp();
        const SubjectGroupRecord rows[] = {
            {kSmallClass, 1, kMaths},   {kSmallClass, 1, kHistory},   {kMorningClass, 1, kMaths},
            {kMorningClass, 1, kMusic}, {kMorningClass, 2, kHistory}, {kMorningClass, 2, kSport},
            {kMorningClass, 2, kArt},
        };
        for (const SubjectGroupRecord& row : rows) Data().subjectGroups.Append(row);
    }
};

TEST_F(PlacementIncompatibility, PairsOfOneGroupOfTheClass) {
    struct Case {
        EntityId classId, a, b;
        bool incompatible;
    };
    const Case cases[] = {
        {kMorningClass, kMaths, kMusic, true},
        {kMorningClass, kMusic, kMaths, true},
        {kMorningClass, kArt, kHistory, true},
        {kMorningClass, kSport, kArt, true},
        {kMorningClass, kMaths, kHistory, false}, // groups of another class
        {kMorningClass, kMusic, kArt, false},     // different groups
        {kMorningClass, kMaths, kMaths, false},   // the same subject
        {kMorningClass, kMaths, 0, false},
        {kSmallClass, kMaths, kHistory, true},
        {kSmallClass, kMaths, kMusic, false},
        {kAfternoonClass, kMaths, kMusic, false}, // a class without rows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubjectsIncompatible(c.classId, c.a, c.b), c.incompatible)
            << c.classId << ": " << c.a << "/" << c.b;
    }
}

TEST_F(PlacementIncompatibility, ExchangeBringingASubjectNextToAnIncompatibleOne) {
    ClassTimetable& record = Class(kMorningClass);
    SetLesson(record.slots[0][1], kMaths);
    SetLesson(record.slots[1][3], kMusic);
    SetLesson(record.slots[2][2], kArt);
    SetLesson(record.slots[3][4], kHistory);
    struct Case {
        const char* name;
        int dayA, periodA, dayB, periodB, count;
        bool breaks;
    };
    const Case cases[] = {
        {"maths to a day without music", 0, 1, 4, 2, 1, false},
        {"maths to music's day", 0, 1, 1, 5, 1, true},
        {"run B brings maths to music's day", 1, 5, 0, 1, 1, true},
        {"maths and music exchange places", 0, 1, 1, 3, 1, false},
        {"art to history's day", 2, 2, 3, 1, 1, true},
        {"art replaces history", 2, 2, 3, 4, 1, false},
        {"empty runs", 4, 1, 4, 5, 2, false},
        {"run past the day", 0, 1, 1, 15, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveBreaksIncompatibility(record, c.dayA, c.periodA, c.dayB, c.periodB, c.count),
                  c.breaks)
            << c.name;
    }
    SetLesson(record.slots[4][2], kHistory);
    EXPECT_TRUE(MoveBreaksIncompatibility(record, 4, 1, 2, 3, 2)); // its second period meets art

    Settings().RespectIncompatibleSubjects = 0;
    EXPECT_FALSE(MoveBreaksIncompatibility(record, 0, 1, 1, 5, 1));
}

TEST_F(PlacementIncompatibility, WithinOneDayTheDayIsSeenAsItWouldBe) {
    ClassTimetable& record = Class(kMorningClass);
    SetLesson(record.slots[0][1], kMaths);
    SetLesson(record.slots[0][2], kMusic);
    SetLesson(record.slots[0][4], kSport);
    // The two move together to empty periods of their day: neither meets the other outside
    // the run it lands in, since their old periods will be empty.
    EXPECT_FALSE(MoveBreaksIncompatibility(record, 0, 1, 0, 5, 2));
    // Sport exchanges with maths: maths lands at 4 and still meets music at 2.
    EXPECT_TRUE(MoveBreaksIncompatibility(record, 0, 1, 0, 4, 1));
}

TEST_F(PlacementIncompatibility, ClassWithManyGroupsIsJudgedAlike) {
    // 5 а gets seventy more groups of two subjects each (ids 1000 and up, paired with history
    // in the last one), more than the exchange test folds into its sets. Its rows stay together
    // in front of those of 10 а.
    int at = 2;
    for (int group = 2; group <= 71; ++group) {
        const EntityId first = static_cast<EntityId>(1000 + 2 * group);
        const EntityId second = group == 71 ? kHistory : static_cast<EntityId>(first + 1);
        Data().subjectGroups.Insert(at++, {kSmallClass, static_cast<uint8_t>(group), first});
        Data().subjectGroups.Insert(at++, {kSmallClass, static_cast<uint8_t>(group), second});
    }
    const EntityId last = 1000 + 2 * 71;
    ClassTimetable& record = Class(kSmallClass);
    SetLesson(record.slots[0][1], kMaths);
    SetLesson(record.slots[1][1], last);
    SetLesson(record.slots[2][1], kMusic);
    SetLesson(record.slots[3][1], kHistory);
    EXPECT_TRUE(SubjectsIncompatible(kSmallClass, last, kHistory));
    EXPECT_TRUE(MoveBreaksIncompatibility(record, 0, 1, 3, 2, 1));  // maths meets history
    EXPECT_TRUE(MoveBreaksIncompatibility(record, 1, 1, 3, 2, 1));  // so does the last group
    EXPECT_FALSE(MoveBreaksIncompatibility(record, 2, 1, 3, 2, 1)); // music is in no group
    EXPECT_FALSE(MoveBreaksIncompatibility(record, 0, 1, 2, 2, 1));
}

TEST_F(PlacementIncompatibility, AClassWithoutRowsNeverBreaks) {
    ClassTimetable& record = Class(kAfternoonClass);
    SetLesson(record.slots[0][8], kMaths);
    SetLesson(record.slots[1][8], kMusic);
    EXPECT_FALSE(MoveBreaksIncompatibility(record, 0, 8, 1, 9, 1));
}

} // namespace
} // namespace horalis::testing
