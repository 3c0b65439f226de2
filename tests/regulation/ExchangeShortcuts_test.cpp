// The exchange after a passing test reuses the rooms that test found, and the count of
// exchanges that callers holding facts about a class's days watch.
#include "RegulationFixture.h"
#include "regulation/RunExchange.h"
#include "timetable/LessonMoves.h"

#include <cstring>

namespace horalis::testing {
namespace {

class ExchangeShortcutsTest : public ArrangeTest {
protected:
    // 10a (home room 3) with a home-room lesson and a lab lesson; 10b holds the lab at (1, 2).
    void PutWeekWithRooms() {
        Put(kClass10a, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoom3, RoomKindClassRoom));
        Put(kClass10a, 0, 2, 1, Lesson(kPhysics, kTeacherB, kLab1, RoomKindSpecialised));
        Put(kClass10a, 1, 1, 1, Lesson(kChemistry, kTeacherC, kLab1, RoomKindSpecialised));
        Put(kClass10b, 1, 2, 1, Lesson(kMusic, kTeacherD, kLab1, RoomKindSpecialised));
    }

    static bool SameStore(const TimetableModel& a, const TimetableModel& b) {
        auto same = [](const auto& x, const auto& y) {
            return x.size() == y.size() &&
                   std::memcmp(x.data(), y.data(), sizeof(x[0]) * x.size()) == 0;
        };
        return same(a.classes, b.classes) && same(a.teachers, b.teachers) && same(a.rooms, b.rooms);
    }
};

struct Exchange {
    int dayA, periodA, dayB, periodB;
};

TEST_F(ExchangeShortcutsTest, TestedExchangeLeavesTheStoreAsTheFullExchange) {
    PutWeekWithRooms();
    const TimetableModel start = Timetable();
    // To free periods, between lessons with rooms, and onto a day where the lab is taken.
    for (const Exchange& e :
         {Exchange{0, 1, 2, 3}, Exchange{0, 2, 1, 1}, Exchange{0, 2, 1, 2}, Exchange{1, 1, 3, 0}}) {
        Timetable() = start;
        ClassTimetable& record = Class(kClass10a);
        ASSERT_EQ(TestExchange(record, e.dayA, e.periodA, e.dayB, e.periodB, 1, true), ExchangeOk)
            << e.dayA << " " << e.periodA << " " << e.dayB << " " << e.periodB;
        ASSERT_TRUE(ExchangeTestedRuns(record, e.dayA, e.periodA, e.dayB, e.periodB, 1));
        const TimetableModel tested = Timetable();

        Timetable() = start;
        ASSERT_TRUE(ExchangeRuns(Class(kClass10a), e.dayA, e.periodA, e.dayB, e.periodB, 1));
        EXPECT_TRUE(SameStore(tested, Timetable()));
    }
}

TEST_F(ExchangeShortcutsTest, RoomSearchThatStopsEarlyGivesTheSameAnswer) {
    PutWeekWithRooms();
    const ClassTimetable& record = Class(kClass10a);
    for (int day = 0; day < 4; ++day) {
        for (int period = 0; period < 4; ++period) {
            if (RunsOverlap(0, 2, day, period, 1)) continue;
            EXPECT_EQ(SwapRoomsFound(record, 0, 2, day, period, 1),
                      ComputeSwapRooms(record, 0, 2, day, period, 1))
                << day << " " << period;
        }
    }
}

TEST_F(ExchangeShortcutsTest, CountGrowsOnlyWithExchangesMade) {
    PutWeekWithRooms();
    const unsigned before = ExchangesMade();
    ClassTimetable& record = Class(kClass10a);
    EXPECT_FALSE(ExchangeRuns(record, 0, 1, 0, 1, 1)); // overlapping runs
    EXPECT_EQ(ExchangesMade(), before);
    EXPECT_TRUE(TryExchange(record, 0, 1, 2, 3, 1, false));
    EXPECT_EQ(ExchangesMade(), before + 1);
}

} // namespace
} // namespace horalis::testing
