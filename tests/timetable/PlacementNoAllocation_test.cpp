// The placement checks and the exchange helpers run millions of times in the optimisers: none
// of them may allocate, on the accepting or the refusing path.
#include "PlacementFixture.h"
#include "tests/support/AllocationCounter.h"

#include "timetable/AutoPlacement.h"
#include "timetable/Incompatibility.h"
#include "timetable/LessonMoves.h"
#include "timetable/RoomRules.h"
#include "timetable/RoomSearch.h"

namespace horalis::testing {
namespace {

class PlacementNoAllocation : public PlacementTest {
public:
    // 10 а: maths in its home room, music in a specialised room, a combined sport lesson with
    // 5 а; room links and incompatible subjects so that every branch has something to walk.
    void SetUp() override {
        // The base setup runs first, so room A's morning owner (10 а) is already set when the
        // links below are added.
        PlacementTest::SetUp();
        LinkSubjects(kRoomB, {kMusic, kArt});
        LinkTeachers(kRoomC, {kTeacherB, kTeacherC});
        // Both rows are group 1 of 10 а, which makes maths and music an incompatible pair for that
        // class only.
        Data().subjectGroups.Append({kMorningClass, 1, kMaths});
        Data().subjectGroups.Append({kMorningClass, 1, kMusic});
        // The two maths periods (day 0, periods 1 and 2) are the source run that the
        // CanMoveLesson, CanRelocateRun and MoveBreaksIncompatibility calls below read from.
        Put(kMorningClass, 0, 1, 2, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
        Put(kMorningClass, 1, 3, 1, Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised));
        // Group number 4 is put into both classes at day 2 period 2, so the CanMoveLesson call
        // from (2, 2) and MoveCombinedLesson(4, 2, 2, …) have a combined lesson to find.
        const LessonSlot group =
            Combined(Lesson(kSport, kTeacherB, kRoomC, RoomKindSpecialised), 4);
        Put(kMorningClass, 2, 2, 1, group);
        Put(kSmallClass, 2, 2, 1, group);
        // Room B is taken by 5 а on day 3 period 1, so room checks for room B meet a cell that is
        // already occupied.
        BusyRoom(kRoomB, 3, 1);
        // Teacher A is closed on day 4 period 1, so placements with teacher A have a refusing cell
        // to reach.
        CloseTeacher(kTeacherA, 4, 1);
    }
};

TEST_F(PlacementNoAllocation, ChecksAndSearchesAllocateNothing) {
    ClassTimetable& record = Class(kMorningClass);
    // The call results are summed into sink so that they are used, and the final check can require
    // that at least one call accepted.
    long sink = 0;
    long seen = 0;
    {
        // Only allocations made while counter is alive are counted, so Count is read inside the
        // block and the EXPECTs run after it.
        CountAllocations counter;
        for (int day = 0; day < 5; ++day) {
            // Every day and every period is tried, including the last periods, where runs of two
            // overhang the day and the checks must refuse.
            for (int period = 0; period < kPeriods; ++period) {
                LessonSlot content = Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised);
                sink +=
                    CanPlaceLesson(kMorningClass, content, day, period, 2, true, true, true, true);
                LessonSlot home = Lesson(kHistory, kTeacherA, kRoomC, RoomKindClassRoom);
                sink +=
                    CanPlaceLesson(kMorningClass, home, day, period, 1, true, true, false, false);
                sink += CanMoveLesson(kMorningClass, 0, 1, day, period, 1, true, true, true);
                sink += CanMoveLesson(kMorningClass, 2, 2, day, period, 1, true, true, false);
                sink += CanRelocateRun(record, 0, 1, day, period, 2, true, true);
                sink += IsRoomFreeFor(kRoomB, day, period, 2, kMorningClass, 0, kArt, kTeacherC, true);
                sink += MoveBreaksIncompatibility(record, 0, 1, day, period, 1);
                sink += ComputeSwapRooms(record, 1, 3, day, period, 1);
                sink += CanSwapWithinDay(record, day, 1, period, 1);
                // With no room given and a specialised kind, FindRoomsForRun has to search for a
                // room itself.
                LessonSlot found = Lesson(kArt, kTeacherC, 0, RoomKindSpecialised);
                sink += FindRoomsForRun(kSmallClass, day, period, 1, found, false);
            }
        }
        // Room B is linked only to music and art, and room C only to teachers B and C, so both
        // lookups ask about an entity that is not linked.
        sink += RoomAllowsSubject(kRoomB, kMaths) + RoomAllowsTeacher(kRoomC, kTeacherA);
        sink += RoomFitsLesson(kSmallClass, kMaths, kTeacherA, Data().rooms[0], false);
        sink += SubjectsIncompatible(kMorningClass, kMaths, kMusic);
        sink += LastPlacementRefusal() + PartCount(record.slots[0][1]);
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    // A zero sum would mean every call refused, and then the accepting paths would not have been
    // measured.
    EXPECT_GT(sink, 0);
}

TEST_F(PlacementNoAllocation, ChangesAllocateNothing) {
    ClassTimetable& record = Class(kMorningClass);
    long seen = 0;
    {
        CountAllocations counter;
        // The runs are day 0 from period 1 (maths) and day 3 from period 4 (empty), two periods
        // each; the scratch copy is saved before the raw exchange so that the restore can bring
        // the runs back.
        SaveRunsToScratch(record, 0, 1, 3, 4, 2);
        ExchangeRunsRaw(record, 0, 1, 3, 4, 2);
        RestoreRunsFromScratch(record, 0, 1, 3, 4, 2);
        CopyRunsCrossed(record, 0, 1, 3, 4, 2);
        // SwapRuns is called only when ComputeSwapRooms accepts.
        if (ComputeSwapRooms(record, 0, 1, 3, 4, 2)) SwapRuns(record, 0, 1, 3, 4, 2);
        ReassignRoomsForRun(record, 1, 3, 1);
        MoveCombinedLesson(4, 2, 2, 4, 5, 1);
        MakeRoomByMoving(record, 3, 4, 2, true, true, true);
        PlaceLessonAutomatically(record, 2, Lesson(kHistory, kTeacherA, 0, RoomKindClassRoom));
        // Art is put at day 4 period 9 and then removed again with the whole-group flag set, which
        // covers that path for a lesson that is not combined.
        PutLesson(record, 4, 9, 1, Lesson(kArt, kTeacherC, kRoomB, RoomKindSpecialised));
        RemoveLessons(kMorningClass, 4, 9, 1, true);
        RemoveLessons(kMorningClass, 4, 5, 1, false);
        seen = counter.Count();
    }
    EXPECT_EQ(seen, 0);
    EXPECT_STORE_CONSISTENT();
}

} // namespace
} // namespace horalis::testing
