// Rooms for the automatic placement, and the change of a run's specialised rooms.
#include "PlacementFixture.h"

#include "timetable/RoomSearch.h"

namespace horalis::testing {
namespace {

class PlacementRoomSearch : public PlacementTest {};

TEST_F(PlacementRoomSearch, FindRoomsForRunByKindAndShift) {
    // Room C takes music and art only. 10 б books room B at (2, 3), rooms B and C at (2, 4) and
    // room B at (3, 1), where room C is closed.
    LinkSubjects(kRoomC, {kMusic, kArt});
    Put(kAfternoonClass, 2, 3, 1, Lesson(kHistory, 0, kRoomB, RoomKindSpecialised));
    Put(kAfternoonClass, 2, 4, 1,
        TwoGroupLesson(kHistory, 0, kRoomB, RoomKindSpecialised, kArt, 0, kRoomC,
                       RoomKindSpecialised));
    Put(kAfternoonClass, 3, 1, 1, Lesson(kHistory, 0, kRoomB, RoomKindSpecialised));
    CloseRoom(kRoomC, 3, 1);
    Settings().RespectRoomRestrictions = 0; // the search counts closed rooms anyway
    struct Case {
        const char* name;
        EntityId classId;
        LessonSlot content;
        int day, period, count;
        bool afternoon, found;
        EntityId room0, room1;
    };
    const Case cases[] = {
        {"home room", kMorningClass, Lesson(kMaths, kTeacherA, kRoomC, RoomKindClassRoom), 0, 1, 2,
         false, true, kRoomA, 0},
        {"no home room", kAfternoonClass, Lesson(kMaths, kTeacherA, kRoomC, RoomKindClassRoom), 0,
         8, 1, true, true, 0, 0},
        {"no room kind clears the room", kMorningClass,
         Lesson(kMaths, kTeacherA, kRoomC, RoomKindNone), 0, 1, 1, false, true, 0, 0},
        {"another class's home room is skipped", kSmallClass,
         Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 0, 1, 1, false, true, kRoomB, 0},
        {"in the afternoon that room may be taken", kSmallClass,
         Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 0, 1, 1, true, true, kRoomA, 0},
        {"busy room skipped", kSmallClass, Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 2, 3,
         1, false, true, kRoomC, 0},
        {"busy in one period of the run", kSmallClass,
         Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 2, 2, 2, false, true, kRoomC, 0},
        {"closed room counts whatever the setting", kSmallClass,
         Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 3, 1, 1, false, false, 0, 0},
        {"earlier part's room not taken again", kSmallClass,
         TwoGroupLesson(kMusic, kTeacherC, 0, RoomKindSpecialised, kArt, kTeacherB, 0,
                        RoomKindSpecialised),
         0, 1, 1, false, true, kRoomB, kRoomC},
        {"every fitting room busy, later parts still done", kSmallClass,
         TwoGroupLesson(kMusic, kTeacherC, 0, RoomKindSpecialised, kMaths, kTeacherB, kRoomC,
                        RoomKindNone),
         2, 4, 1, false, false, 0, 0},
        {"part without subject gets no room", kSmallClass,
         TwoGroupLesson(kMusic, kTeacherC, 0, RoomKindNone, 0, 0, kRoomC, RoomKindSpecialised), 0,
         1, 1, false, true, 0, 0},
        {"run past the day", kSmallClass, Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), 0, 15,
         2, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        LessonSlot content = c.content;
        EXPECT_EQ(FindRoomsForRun(c.classId, c.day, c.period, c.count, content, c.afternoon),
                  c.found)
            << c.name;
        EXPECT_EQ(content.room[0], c.room0) << c.name;
        EXPECT_EQ(content.room[1], c.room1) << c.name;
    }
}

TEST_F(PlacementRoomSearch, BusyHomeRoomFailsAtOnce) {
    BusyRoom(kRoomA, 1, 2);
    LessonSlot content = Lesson(kMaths, kTeacherA, 0, RoomKindClassRoom);
    EXPECT_FALSE(FindRoomsForRun(kMorningClass, 1, 1, 2, content, false));
    CloseRoom(kRoomA, 1, 5);
    EXPECT_FALSE(FindRoomsForRun(kMorningClass, 1, 5, 1, content, false));
    EXPECT_TRUE(FindRoomsForRun(kMorningClass, 1, 6, 1, content, false));
    EXPECT_EQ(content.room[0], kRoomA);
}

class PlacementReassign : public PlacementTest {
public:
    void SetUp() override {
        PlacementTest::SetUp();
        LinkSubjects(kRoomA, {kMaths});
    }
};

TEST_F(PlacementReassign, ASpecialisedRunMovesToTheNextFreeRoomWithItsCells) {
    Put(kMorningClass, 0, 1, 2, Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised));
    EXPECT_TRUE(ReassignRoomsForRun(Class(kMorningClass), 0, 1, 2));
    for (int period : {1, 2}) {
        EXPECT_EQ(Slot(kMorningClass, 0, period).room[0], kRoomC);
        EXPECT_EQ(Slot(kMorningClass, 0, period).roomKind[0], RoomKindSpecialised);
        EXPECT_EQ(+RoomCell(kRoomB, 0, period).occupant, 0);
        EXPECT_EQ(+RoomCell(kRoomC, 0, period).occupant, kMorningClass);
        EXPECT_EQ(+TeacherCell(kTeacherC, 0, period).other, kRoomC);
    }
    EXPECT_STORE_CONSISTENT();
    // Back to room B: the first fitting room it does not use.
    EXPECT_TRUE(ReassignRoomsForRun(Class(kMorningClass), 0, 1, 2));
    EXPECT_EQ(Slot(kMorningClass, 0, 2).room[0], kRoomB);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementReassign, EachStretchOfAPartIsTreatedOnItsOwn) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised));
    Put(kMorningClass, 0, 2, 1, Lesson(kArt, kTeacherC, kRoomC, RoomKindSpecialised));
    BusyRoom(kRoomC, 0, 1); // room C is taken at period 1 by 5 а
    EXPECT_TRUE(ReassignRoomsForRun(Class(kMorningClass), 0, 1, 2));
    EXPECT_EQ(Slot(kMorningClass, 0, 1).room[0], kRoomB); // no other room free at 1
    EXPECT_EQ(Slot(kMorningClass, 0, 2).room[0], kRoomB);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementReassign, OtherKindsGroupLessonsAndBadRunsStay) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    Put(kMorningClass, 0, 2, 1, Lesson(kMusic, kTeacherB, 0, RoomKindSpecialised));
    Put(kMorningClass, 0, 3, 1,
        Combined(Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised), 3));
    Put(kMorningClass, 0, 4, 1, Lesson(kArt, kTeacherB, kRoomB, RoomKindSpecialised));
    BusyRoom(kRoomC, 0, 4);
    const ClassTimetable before = Class(kMorningClass);
    EXPECT_FALSE(ReassignRoomsForRun(Class(kMorningClass), 0, 1, 1)); // class room
    EXPECT_TRUE(ReassignRoomsForRun(Class(kMorningClass), 0, 2, 1));  // no room yet: gets one
    EXPECT_EQ(Slot(kMorningClass, 0, 2).room[0], kRoomB);
    EXPECT_FALSE(ReassignRoomsForRun(Class(kMorningClass), 0, 2, 2));  // holds a group lesson
    EXPECT_FALSE(ReassignRoomsForRun(Class(kMorningClass), 0, 4, 1));  // no other room free
    EXPECT_FALSE(ReassignRoomsForRun(Class(kMorningClass), 0, 15, 2)); // past the day
    EXPECT_EQ(
        std::memcmp(&before.slots[0][3], &Class(kMorningClass).slots[0][3], sizeof(LessonSlot) * 2),
        0);
    EXPECT_STORE_CONSISTENT();
}

} // namespace
} // namespace horalis::testing
