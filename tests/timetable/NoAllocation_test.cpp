// The primitive operations run inside the optimisers' inner loops and must not allocate. The
// global operator new of this test program counts allocations (AllocationCounter), but only
// while a test switches the counter on around the calls it measures.
#include "TimetableFixture.h"
#include "tests/support/AllocationCounter.h"

namespace horalis::testing {
namespace {

class NoAllocationTest : public SmallSchoolTest {};

TEST_F(NoAllocationTest, CounterSeesAnAllocation) {
    static int* volatile escape = nullptr; // keeps the allocation from being optimised away
    CountAllocations counter;
    escape = new int(3);
    const long seen = counter.Count();
    delete escape;
    EXPECT_EQ(seen, 1);
}

TEST_F(NoAllocationTest, PrimitiveOperationsAllocateNothing) {
    SetLesson(Class(kMorningClass).slots[1][2], kMaths, kTeacherA, kRoomA, RoomKindClassRoom);
    RebuildTeacherViews();
    RebuildRoomViews();
    const ClassTimetable& record = Class(kMorningClass);
    const OccupancyCell cell = MakeTeacherCell(kMorningClass, record.slots[1][2], 0);

    int sink = 0;
    long seen = 0;
    {
        CountAllocations counter;
        for (int day = 0; day < kMaxDays; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                sink += IsTeacherBusy(kTeacherA, day, period, 2, true);
                sink += IsRoomBusy(kRoomA, day, period, 2, false);
                int start = period;
                int length = 0;
                sink += FindRun(record, 0, day, start, length);
                sink +=
                    HasFixedInRun(record, day, period, 3) + HasDayEdgeInRun(record, day, period, 3);
                sink += CountLessonsInRange(record, day, 0, period);
            }
            int first = 0;
            int end = 0;
            FindDayBounds(record, 0, day, first, end);
            sink += first + end;
        }
        SetTeacherCells(kTeacherB, 2, 3, 2, &cell);
        SetTeacherCells(kTeacherB, 2, 3, 2, nullptr);
        SetRoomCells(kRoomB, 2, 3, 2, &cell);
        SetRoomCells(kRoomB, 2, 3, 2, nullptr);
        sink += IndexOfClassTimetable(kAfternoonClass) + IndexOfRoomTimetable(kRoomC);
        sink += CountZeroHourLessons(record) + ShiftStartPeriod(record);
        sink += CheckTimetableConsistency();
        UpdateDayStatistics(Class(kMorningClass));
        RebuildTeacherViews();
        RebuildRoomViews();
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    EXPECT_GT(sink, 0);
}

} // namespace
} // namespace horalis::testing
