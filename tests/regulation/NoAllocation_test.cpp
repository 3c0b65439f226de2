// The inner tests of the optimisers run before and after every candidate move and must not
// allocate: the daily-load evaluation and the exchange test (with combined-group members).
#include "RegulationFixture.h"
#include "regulation/BlockDays.h"
#include "regulation/ClassLoad.h"
#include "regulation/GroupLessons.h"
#include "regulation/RunExchange.h"
#include "tests/support/AllocationCounter.h"

namespace horalis::testing {
namespace {

// The fixture fills 10a and 5a with whole weeks and adds a room-bound lesson, a combined group and
// an incompatible pair, so the counted calls run over real lessons and not only empty slots.
class NoAllocationTest : public ArrangeTest {
protected:
    void SetUp() override {
        ArrangeTest::SetUp();
        // Maths and physics share group 1 of 10a, which makes them subjects that may not meet on
        // one day.
        Data().subjectGroups.Append({kClass10a, 1, kMaths});
        Data().subjectGroups.Append({kClass10a, 1, kPhysics});
        // Both labs take music, so room searches for music have rooms to look through.
        for (EntityId lab : {kLab1, kLab2}) Data().roomSubjects.Append({lab, kMusic});
        // These extra rules are switched on so that EvaluateExtraRequirements checks them inside
        // the counted scope.
        Settings().ExtraRequirementsMask =
            ExtraNoConsecutiveDays | ExtraSeniorEasyRule | ExtraNoEasyPair;
        PutWeek(kClass10a, {".mhuagl", ".pmhgc", ".uhlgmm", ".chsal", ".gmhlu"});
        PutWeek(kClass5a, {".mhua", ".ahm", ".lhgu", ".mfh", ".gl"});
        Put(kClass10a, 0, 7, 1, Lesson(kMusic, kTeacherB, kLab1, RoomKindSpecialised));
        // Group 4 puts 10a and 10b into one sport lesson, so exchanges that touch it also walk the
        // member classes.
        const LessonSlot sport = Combined(Lesson(kSport, kTeacherC, kRoom3, RoomKindClassRoom), 4);
        Put(kClass10a, 1, 6, 1, sport);
        Put(kClass10b, 1, 6, 1, Combined(Lesson(kSport, kTeacherC), 4));
    }
};

// This checks the counter itself, since a counter that never counts would let every zero check
// below pass.
TEST_F(NoAllocationTest, CounterSeesAnAllocation) {
    static int* volatile escape = nullptr; // keeps the allocation from being optimised away
    CountAllocations counter;
    escape = new int(3);
    const long seen = counter.Count();
    delete escape;
    EXPECT_EQ(seen, 1);
}

TEST_F(NoAllocationTest, EvaluationAllocatesNothing) {
    // Results go into sink, and the last check also asks that the evaluations gave a nonzero
    // score.
    int sink = 0;
    long seen = 0;
    {
        CountAllocations counter;
        for (const ClassTimetable& record : Timetable().classes) {
            const RegulationRecord result = EvaluateClassLoad(record);
            sink += result.score + AllDaysMet(result);
        }
        // Id 1303 is not among the fixture's classes, so the lookup that finds no class is counted
        // too.
        sink += EvaluateClassLoad(kClass5a).score + EvaluateClassLoad(EntityId{1303}).score;
        RegulationRecord result = EvaluateClassLoad(Class(kClass10a));
        EvaluateExtraRequirements(result, Class(kClass10a));
        sink += RegulationTotals().days;
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    EXPECT_GT(sink, 0);
}

// results keeps one counter per ExchangeResult value the walk returns.
TEST_F(NoAllocationTest, ExchangeTestAllocatesNothing) {
    int results[7] = {};
    long seen = 0;
    {
        CountAllocations counter;
        for (EntityId classId : {kClass10a, kClass5a}) {
            const ClassTimetable& record = Class(classId);
            for (int dayA = 0; dayA < 5; ++dayA) {
                for (int dayB = 0; dayB < 5; ++dayB) {
                    for (int periodA = 0; periodA < 9; ++periodA) {
                        for (int length = 1; length <= 2; ++length) {
                            // The target period is (periodA + dayB) % 9; for example periodA 3 and
                            // dayB 2 give period 5. When dayA equals dayB and both periods are 0,
                            // the runs overlap.
                            const ExchangeResult r = TestExchange(
                                record, dayA, periodA, dayB, (periodA + dayB) % 9, length, true);
                            ++results[r];
                        }
                    }
                }
            }
        }
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    // The walk met the common outcomes.
    EXPECT_GT(results[ExchangeOk], 0);
    EXPECT_GT(results[ExchangeStructure], 0);
    EXPECT_GT(results[ExchangeSubjectTwice], 0);
    EXPECT_GT(results[ExchangeOutOfRange], 0);
}

TEST_F(NoAllocationTest, PlacementTestsAllocateNothing) {
    int sink = 0;
    long seen = 0;
    {
        CountAllocations counter;
        DayPattern pattern{};
        sink += PlanBlockDays(Class(kClass10a), kMaths, 5, true, pattern);
        // The list is cleared inside the counted scope, so clearing it must not allocate either.
        ClearGroupRoomList();
        sink += TestGroupLesson(Class(kClass6a), 0, 1, 1, 1,
                                Lesson(kMusic, kTeacherE, 0, RoomKindSpecialised));
        sink += FindGroupRoom(kClass6a, kMusic, kTeacherE);
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    EXPECT_GT(sink, 0);
}

} // namespace
} // namespace horalis::testing
