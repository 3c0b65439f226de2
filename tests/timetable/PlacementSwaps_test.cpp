// Exchanges of two runs of one class: the scratch images, the rooms each run gets at the other's
// place, the swap itself with its views, and the test of a swap within one day.
#include "PlacementFixture.h"

#include "timetable/LessonMoves.h"

namespace horalis::testing {
namespace {

class PlacementSwaps : public PlacementTest {
public:
    // 10 б books the room at (1, 2).
    void BookRoom(EntityId room) {
        Put(kAfternoonClass, 1, 2, 1, Lesson(kHistory, 0, room, RoomKindSpecialised));
    }
    ClassTimetable& Morning() { return Class(kMorningClass); }
    // Swaps the runs the way the optimisers do: rooms first, then the swap.
    bool Swap(EntityId classId, int dayA, int periodA, int dayB, int periodB, int count) {
        if (!ComputeSwapRooms(Class(classId), dayA, periodA, dayB, periodB, count)) return false;
        SwapRuns(Class(classId), dayA, periodA, dayB, periodB, count);
        return true;
    }
};

TEST_F(PlacementSwaps, ScratchImagesSaveRestoreExchangeAndCross) {
    const LessonSlot maths = Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom);
    const LessonSlot history = Lesson(kHistory, kTeacherB);
    Put(kMorningClass, 0, 1, 2, maths);
    Put(kMorningClass, 2, 4, 2, history);
    const ClassTimetable before = Morning();

    ExchangeRunsRaw(Morning(), 0, 1, 2, 4, 2);
    EXPECT_TRUE(SameSlot(Slot(kMorningClass, 0, 1), history));
    EXPECT_TRUE(SameSlot(Slot(kMorningClass, 0, 2), history));
    EXPECT_TRUE(SameSlot(Slot(kMorningClass, 2, 5), maths));
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 0, 1).occupant}, kMorningClass); // views untouched
    EXPECT_EQ(+TeacherCell(kTeacherA, 2, 4).occupant, 0);
    EXPECT_TRUE(SameSlot(ScratchImages().dayA[1], maths));
    EXPECT_TRUE(SameSlot(ScratchImages().dayB[5], history));

    RestoreRunsFromScratch(Morning(), 0, 1, 2, 4, 2);
    EXPECT_EQ(std::memcmp(&before, &Morning(), sizeof before), 0);
    EXPECT_STORE_CONSISTENT();

    CopyRunsCrossed(Morning(), 0, 1, 2, 4, 2);
    EXPECT_TRUE(SameSlot(ScratchImages().dayA[2], history));
    EXPECT_TRUE(SameSlot(ScratchImages().dayB[4], maths));
    EXPECT_EQ(std::memcmp(&before, &Morning(), sizeof before), 0);
}

TEST_F(PlacementSwaps, RawExchangeWithinOneDay) {
    Put(kMorningClass, 3, 1, 1, Lesson(kMaths));
    Put(kMorningClass, 3, 2, 1, Lesson(kHistory));
    ExchangeRunsRaw(Morning(), 3, 1, 3, 2, 1);
    EXPECT_EQ(Slot(kMorningClass, 3, 1).subject[0], kHistory);
    EXPECT_EQ(Slot(kMorningClass, 3, 2).subject[0], kMaths);
    RestoreRunsFromScratch(Morning(), 3, 1, 3, 2, 1);
    EXPECT_EQ(Slot(kMorningClass, 3, 1).subject[0], kMaths);
}

TEST_F(PlacementSwaps, SwapMovesLessonsAndTheirCells) {
    Put(kMorningClass, 0, 1, 2, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    Put(kMorningClass, 1, 1, 1, Lesson(kHistory, kTeacherB, kRoomA, RoomKindClassRoom));
    ASSERT_TRUE(Swap(kMorningClass, 0, 1, 2, 3, 2)); // with an empty run
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 0, 1)));
    EXPECT_EQ(Slot(kMorningClass, 2, 4).subject[0], kMaths);
    EXPECT_EQ(Slot(kMorningClass, 2, 4).room[0], kRoomA);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 2, 3).occupant}, kMorningClass);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherA, 0, 1).occupant}, 0);
    EXPECT_EQ(+RoomCell(kRoomA, 0, 2).occupant, 0);
    EXPECT_STORE_CONSISTENT();
    // Two lessons in the home room exchange and both keep it.
    ASSERT_TRUE(Swap(kMorningClass, 1, 1, 2, 3, 1));
    EXPECT_EQ(Slot(kMorningClass, 1, 1).subject[0], kMaths);
    EXPECT_EQ(Slot(kMorningClass, 2, 3).subject[0], kHistory);
    EXPECT_EQ(Slot(kMorningClass, 1, 1).room[0], kRoomA);
    EXPECT_EQ(Slot(kMorningClass, 2, 3).room[0], kRoomA);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementSwaps, RoomsAtTheOtherPlaceByKind) {
    LinkSubjects(kRoomA, {kMaths});
    BusyRoom(kRoomB, 1, 2);
    struct Case {
        const char* name;
        EntityId classId;
        LessonSlot lesson;
        void (*prepare)(PlacementSwaps&);
        bool ok;
        EntityId room;
        uint8_t kind;
    };
    const Case cases[] = {
        {"specialised: first free fitting room", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised), nullptr, true, kRoomC,
         RoomKindSpecialised},
        {"specialised: closed rooms when no other is left", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised),
         [](PlacementSwaps&) { CloseRoom(kRoomC, 1, 2); }, true, kRoomC, RoomKindSpecialised},
        {"specialised: every fitting room busy", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised),
         [](PlacementSwaps& t) { t.BookRoom(kRoomC); }, false, 0, RoomKindSpecialised},
        {"specialised: no room fits", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised),
         [](PlacementSwaps&) {
             LinkSubjects(kRoomB, {kArt});
             LinkSubjects(kRoomC, {kArt});
         },
         true, 0, RoomKindSpecialised},
        {"specialised: another class's home room never fits", kSmallClass,
         Lesson(kMaths, kTeacherC, kRoomB, RoomKindSpecialised),
         [](PlacementSwaps&) {
             LinkSubjects(kRoomB, {kArt});
             LinkSubjects(kRoomC, {kArt});
         },
         true, 0, RoomKindSpecialised},
        {"class room: the home room", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom), nullptr, true, kRoomA,
         RoomKindClassRoom},
        {"class room: home room busy", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom),
         [](PlacementSwaps& t) { t.BookRoom(kRoomA); }, false, 0, RoomKindClassRoom},
        {"class room: no home room", kAfternoonClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom), nullptr, true, 0, 0},
        {"no room kind", kMorningClass, Lesson(kMusic, kTeacherC, kRoomB, RoomKindNone), nullptr,
         true, 0, RoomKindNone},
        {"part without room keeps its kind", kMorningClass,
         Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised), nullptr, true, 0, RoomKindSpecialised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassTimetable& record = Class(c.classId);
        // The lesson goes from (0, 5) to (1, 2), where 5 а books room B; 5 а's own case goes
        // from (0, 3) to (1, 4), not onto its booking.
        const int from = c.classId == kSmallClass ? 3 : 5;
        PutLesson(record, 0, from, 1, c.lesson);
        if (c.prepare != nullptr) c.prepare(*this);
        const int target = c.classId == kSmallClass ? 4 : 2;
        EXPECT_EQ(ComputeSwapRooms(record, 0, from, 1, target, 1), c.ok);
        const LessonSlot& moved = ScratchImages().dayB[target];
        EXPECT_EQ(moved.subject[0], c.lesson.subject[0]);
        EXPECT_EQ(moved.room[0], c.room);
        EXPECT_EQ(moved.roomKind[0], c.kind);
        // The empty run B goes to the lesson's place with nothing.
        EXPECT_FALSE(IsOccupied(ScratchImages().dayA[from]));
        if (c.ok) {
            SwapRuns(record, 0, from, 1, target, 1);
            EXPECT_EQ(Slot(c.classId, 1, target).room[0], c.room);
            EXPECT_STORE_CONSISTENT();
        }
        // Back to the starting store.
        BuildSmallSchool();
        RoomRow(kRoomA).morningClass = kMorningClass;
        LinkSubjects(kRoomA, {kMaths});
        BusyRoom(kRoomB, 1, 2);
    }
}

TEST_F(PlacementSwaps, ARoomTheTargetRunAlreadyUsesStays) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised));
    Put(kMorningClass, 1, 1, 1, Lesson(kArt, kTeacherA, kRoomB, RoomKindSpecialised));
    ASSERT_TRUE(Swap(kMorningClass, 0, 1, 1, 1, 1));
    EXPECT_EQ(Slot(kMorningClass, 0, 1).subject[0], kArt);
    EXPECT_EQ(Slot(kMorningClass, 0, 1).room[0], kRoomB);
    EXPECT_EQ(Slot(kMorningClass, 1, 1).room[0], kRoomB);
    EXPECT_EQ(EntityId{RoomCell(kRoomB, 1, 1).subject}, kMusic);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementSwaps, CrossedImagesKeepEachLessonsOwnRooms) {
    LinkSubjects(kRoomA, {kMaths});
    Put(kMorningClass, 0, 1, 1, Lesson(kMusic, kTeacherC, kRoomC, RoomKindSpecialised));
    Put(kMorningClass, 0, 2, 1, Lesson(kArt, kTeacherA, kRoomB, RoomKindSpecialised));
    CopyRunsCrossed(Morning(), 0, 1, 0, 2, 1);
    SwapRuns(Morning(), 0, 1, 0, 2, 1);
    EXPECT_EQ(Slot(kMorningClass, 0, 1).subject[0], kArt);
    EXPECT_EQ(Slot(kMorningClass, 0, 1).room[0], kRoomB);
    EXPECT_EQ(Slot(kMorningClass, 0, 2).room[0], kRoomC);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementSwaps, ACombinedLessonSwappedMemberByMemberLeavesOtherCellsAlone) {
    // Group 7 with teacher C in 10 а and 5 а at (0, 1); 10 а alone has teacher C at (1, 1).
    const LessonSlot group = Combined(Lesson(kSport, kTeacherC), 7);
    Put(kMorningClass, 0, 1, 1, group);
    Put(kSmallClass, 0, 1, 1, group);
    Put(kMorningClass, 1, 1, 1, Lesson(kMusic, kTeacherC));
    ASSERT_TRUE(Swap(kMorningClass, 0, 1, 1, 1, 1));
    ASSERT_TRUE(Swap(kSmallClass, 0, 1, 1, 1, 1));
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 0, 1).occupant}, kMorningClass);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherC, 1, 1).occupant}, 7);
    EXPECT_EQ(Slot(kSmallClass, 1, 1).combinedNumber, 7);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementSwaps, BadRunsChangeNothing) {
    Put(kMorningClass, 0, 1, 2, Lesson(kMaths, kTeacherA));
    const ClassTimetable before = Morning();
    EXPECT_FALSE(ComputeSwapRooms(Morning(), 0, 15, 1, 1, 2));
    EXPECT_FALSE(ComputeSwapRooms(Morning(), 0, 1, 6, 1, 1));
    SwapRuns(Morning(), 0, 1, 0, 2, 2); // overlapping
    SwapRuns(Morning(), 0, 1, 1, 15, 2);
    ExchangeRunsRaw(Morning(), 0, -1, 1, 1, 1);
    EXPECT_EQ(std::memcmp(&before, &Morning(), sizeof before), 0);
}

TEST_F(PlacementSwaps, SwapWithinDayNeedsFreeTeachersAndRoomsAndMovableLessons) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    Put(kMorningClass, 0, 2, 1, Lesson(kHistory, kTeacherA, kRoomA, RoomKindClassRoom));
    Put(kMorningClass, 0, 3, 1, Lesson(kMusic, kTeacherB, kRoomB, RoomKindSpecialised));
    Put(kMorningClass, 0, 5, 1, Lesson(kArt, kTeacherC, kRoomC, RoomKindSpecialised));
    Put(kMorningClass, 0, 7, 1, Combined(Lesson(kSport), 4));
    Put(kMorningClass, 0, 8, 1, Lesson(kSport));
    Class(kMorningClass).slots[0][8].flags |= SlotFixed;
    BusyTeacher(kTeacherC, 0, 4);
    BusyRoom(kRoomB, 0, 6);
    CloseTeacher(kTeacherB, 0, 9);
    struct Case {
        const char* name;
        int a, b, count;
        bool ok;
    };
    const Case cases[] = {
        {"same teacher and room", 1, 2, 1, true},
        {"other teacher free at the other period", 3, 9 + 1, 1, true},
        {"teacher busy at the other period", 5, 4, 1, false},
        {"room busy at the other period", 3, 6, 1, false},
        {"teacher closed at the other period", 3, 9, 1, false},
        {"combined lesson", 7, 10, 1, false},
        {"fixed lesson", 8, 10, 1, false},
        {"run past the day", 14, 1, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanSwapWithinDay(Morning(), 0, c.a, c.b, c.count), c.ok) << c.name;
    }
    Settings().RespectTeacherPreferences = 0;
    EXPECT_TRUE(CanSwapWithinDay(Morning(), 0, 3, 9, 1));
}

} // namespace
} // namespace horalis::testing
