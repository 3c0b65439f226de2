// The consistency check: a rebuilt store passes; every kind of disagreement between the class
// timetables and the views is found.
#include "TimetableFixture.h"

#include <functional>

namespace horalis::testing {
namespace {

class ConsistencyTest : public SmallSchoolTest {
public:
    // 10 а: maths with teacher A in room A on Monday period 2; sport of combined group 42 with
    // teacher B in room C on Thursday period 4, shared with 10 б.
    void SetUp() override {
        SmallSchoolTest::SetUp();
        SetLesson(Class(kMorningClass).slots[0][2], kMaths, kTeacherA, kRoomA, RoomKindClassRoom);
        for (EntityId id : {kMorningClass, kAfternoonClass}) {
            LessonSlot& slot = Class(id).slots[3][4];
            SetLesson(slot, kSport, kTeacherB, kRoomC, RoomKindSpecialised);
            slot.flags = SlotCombined;
            slot.combinedNumber = 42;
        }
        RebuildTeacherViews();
        RebuildRoomViews();
    }
    OccupancyCell& TeacherCell(EntityId id, int day, int period) {
        return FindTeacherTimetable(id)->cells[day][period];
    }
    OccupancyCell& RoomCell(EntityId id, int day, int period) {
        return FindRoomTimetable(id)->cells[day][period];
    }
    // A second row of the combined block on Thursday period 4: art with a teacher of the
    // member class's own, in the room given; the views are rebuilt.
    void AddBlockRow(EntityId classId, EntityId teacher, EntityId room) {
        LessonSlot& slot = Class(classId).slots[3][4];
        slot.subject[1] = kArt;
        slot.teacher[1] = teacher;
        slot.room[1] = room;
        slot.roomKind[1] = RoomKindSpecialised;
        RebuildTeacherViews();
        RebuildRoomViews();
    }
};

TEST_F(ConsistencyTest, RebuiltStorePasses) {
    Timetable().inconsistent = true;
    EXPECT_FALSE(CheckTimetableConsistency());
    EXPECT_FALSE(Timetable().inconsistent);
}

TEST_F(ConsistencyTest, EveryDisagreementIsFound) {
    struct Case {
        const char* name;
        std::function<void(ConsistencyTest&)> spoil;
    };
    const Case cases[] = {
        {"teacher cell of another class",
         [](ConsistencyTest& t) { t.TeacherCell(kTeacherA, 0, 2).occupant = kSmallClass; }},
        {"teacher cell with another subject",
         [](ConsistencyTest& t) { t.TeacherCell(kTeacherA, 0, 2).subject = kArt; }},
        {"teacher cell with another room",
         [](ConsistencyTest& t) { t.TeacherCell(kTeacherA, 0, 2).other = kRoomB; }},
        {"room cell with another teacher",
         [](ConsistencyTest& t) { t.RoomCell(kRoomA, 0, 2).other = kTeacherC; }},
        {"room cell cleared", [](ConsistencyTest& t) { t.RoomCell(kRoomA, 0, 2) = {}; }},
        {"part without subject keeps a teacher",
         [](ConsistencyTest& t) { t.Class(kSmallClass).slots[1][1].teacher[3] = kTeacherC; }},
        {"part without subject keeps a room",
         [](ConsistencyTest& t) { t.Class(kSmallClass).slots[1][1].room[0] = kRoomB; }},
        {"teacher without a timetable",
         [](ConsistencyTest& t) { t.Class(kMorningClass).slots[0][2].teacher[0] = 99; }},
        {"lesson missing from the class",
         [](ConsistencyTest& t) { t.Class(kMorningClass).slots[0][2] = {}; }},
        {"teacher cell of a class without timetable",
         [](ConsistencyTest& t) {
             t.TeacherCell(kTeacherC, 2, 2) = {0, 1203, kMaths, 0};
         }},
        {"teacher cell of a combined group nobody holds",
         [](ConsistencyTest& t) {
             t.TeacherCell(kTeacherC, 2, 2) = {CellCombined, 43, kMaths, 0};
         }},
        {"combined cell with another number",
         [](ConsistencyTest& t) { t.TeacherCell(kTeacherB, 3, 4).occupant = 41; }},
        {"combined teacher cell with another subject",
         [](ConsistencyTest& t) { t.TeacherCell(kTeacherB, 3, 4).subject = kMusic; }},
        {"combined room cell with another teacher",
         [](ConsistencyTest& t) { t.RoomCell(kRoomC, 3, 4).other = kTeacherA; }},
        // The rows of one combined block with teachers of their own are two lessons: one room
        // cannot hold both.
        {"two rows of a combined block in one room",
         [](ConsistencyTest& t) {
             t.AddBlockRow(kMorningClass, kTeacherA, kRoomB);
             t.AddBlockRow(kAfternoonClass, kTeacherC, kRoomB);
         }},
        {"one teacher in two lessons",
         [](ConsistencyTest& t) {
             SetLesson(t.Class(kSmallClass).slots[3][4], kMaths, kTeacherB, kRoomA,
                       RoomKindClassRoom);
             RebuildTeacherViews();
             RebuildRoomViews();
         }},
        {"room cell of a lesson on another day",
         [](ConsistencyTest& t) {
             t.RoomCell(kRoomB, 1, 2) = {0, kMorningClass, kMaths, kTeacherA};
         }},
    };
    for (const Case& c : cases) {
        TearDown(); // a fresh store for every case
        SetUp();
        ASSERT_FALSE(CheckTimetableConsistency()) << c.name;
        c.spoil(*this);
        EXPECT_TRUE(CheckTimetableConsistency()) << c.name;
        EXPECT_TRUE(Timetable().inconsistent) << c.name;
    }
}

TEST_F(ConsistencyTest, DaysOutsideTheWeekAreNotChecked) {
    FindTeacherTimetable(kTeacherC)->cells[5][2] = {0, 1203, kMaths, 0};
    EXPECT_FALSE(CheckTimetableConsistency());
    Settings().DaysPerWeek = 6;
    EXPECT_TRUE(CheckTimetableConsistency());
}

TEST_F(ConsistencyTest, RowsOfACombinedBlockInRoomsOfTheirOwnPass) {
    AddBlockRow(kMorningClass, kTeacherA, kRoomA);
    AddBlockRow(kAfternoonClass, kTeacherC, kRoomB);
    EXPECT_FALSE(CheckTimetableConsistency());
}

} // namespace
} // namespace horalis::testing
