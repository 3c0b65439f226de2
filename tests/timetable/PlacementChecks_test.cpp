// CanPlaceLesson, CanMoveLesson and CanRelocateRun: refusals with their reasons, the rooms a
// successful check fills in, and that no check changes the store.
#include "PlacementFixture.h"

#include <vector>

namespace horalis::testing {
namespace {

// Fixture shared by the check tests. SetUp arranges a small timetable and copies every class
// timetable into before_, so a test can show by byte comparison that no check wrote to the store.
class PlacementChecks : public PlacementTest {
protected:
    // 10 а: maths with teacher A in its home room on Monday period 1, a slot reserved for
    // combined group 6 on Thursday period 4. 5 а: history with teacher B on Tuesday period 2.
    void SetUp() override {
        PlacementTest::SetUp();
        Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
        // A slot with no subject that carries combined group number 6. The "combined target" cases
        // aim a run of two at Thursday periods 3 and 4, so it covers this slot.
        Class(kMorningClass).slots[3][4] = Combined(LessonSlot{}, 6);
        Put(kSmallClass, 1, 2, 1, Lesson(kHistory, kTeacherB));
        // Closes Wednesday period 3 for teacher C. The "teacher unavailable" cases use this
        // closure, and it counts only when preferences are respected.
        CloseTeacher(kTeacherC, 2, 3);
        // The arranged store must already pass the consistency check. Otherwise a failing case
        // could come from the setup rather than from the function under test.
        ASSERT_FALSE(CheckTimetableConsistency());
        // The snapshot is taken after every setup step, so later changes made by a test's own
        // arrangement show up as differences.
        before_ = Timetable().classes;
    }
    // Compares each class timetable byte for byte with memcmp. The size assertion comes first so
    // the loop never indexes past either vector; a failing ASSERT here leaves only this helper.
    void ExpectStoreUnchanged() {
        ASSERT_EQ(Timetable().classes.size(), before_.size());
        for (size_t i = 0; i < before_.size(); ++i) {
            EXPECT_EQ(std::memcmp(&Timetable().classes[i], &before_[i], sizeof(ClassTimetable)), 0)
                << i;
        }
    }

    std::vector<ClassTimetable> before_;
};

// Each case calls CanPlaceLesson with room restrictions always respected. Bound failures (a run
// past period 16, a negative period, day 6, an unknown class 1203) are refused with RefusedNone, a
// refusal that carries no reason.
TEST_F(PlacementChecks, RefusalsCarryTheirReason) {
    struct Case {
        const char* name;
        EntityId classId;
        LessonSlot content;
        int day, period, count;
        bool preferences, subjectTwice, combinedTarget;
        bool accepted;
        PlacementRefusal reason;
    };
    // Lessons already in the run itself, or of the same class, do not count against it. Maths at
    // Monday 1 for two periods, or history with teacher A where A teaches this class, is accepted.
    // An empty LessonSlot is accepted even on the reserved slot.
    const Case cases[] = {
        {"free place", kMorningClass, Lesson(kHistory, kTeacherB), 0, 2, 2, true, true, true, true,
         RefusedNone},
        {"subject twice in a day", kMorningClass, Lesson(kMaths, kTeacherA), 0, 3, 1, true, true,
         true, false, RefusedSubjectTwice},
        {"subject twice not asked", kMorningClass, Lesson(kMaths, kTeacherA), 0, 3, 1, true, false,
         true, true, RefusedNone},
        {"subject inside the run itself", kMorningClass, Lesson(kMaths, kTeacherA), 0, 1, 2, true,
         true, true, true, RefusedNone},
        {"teacher busy in another class", kMorningClass, Lesson(kSport, kTeacherB), 1, 2, 1, true,
         true, true, false, RefusedTeachersBusy},
        {"teacher busy in the run's second period", kMorningClass, Lesson(kSport, kTeacherB), 1, 1,
         2, true, true, true, false, RefusedTeachersBusy},
        {"teacher busy with this class", kMorningClass, Lesson(kHistory, kTeacherA), 0, 1, 1, true,
         true, true, true, RefusedNone},
        {"teacher unavailable, respected", kMorningClass, Lesson(kSport, kTeacherC), 2, 3, 1, true,
         true, true, false, RefusedTeachersBusy},
        {"teacher unavailable, ignored", kMorningClass, Lesson(kSport, kTeacherC), 2, 3, 1, false,
         true, true, true, RefusedNone},
        {"teacher without a record", kMorningClass, Lesson(kSport, 99), 1, 2, 1, true, true, true,
         true, RefusedNone},
        {"combined target", kMorningClass, Lesson(kSport, kTeacherC), 3, 3, 2, true, true, true,
         false, RefusedCombinedTarget},
        {"combined target not asked", kMorningClass, Lesson(kSport, kTeacherC), 3, 3, 2, true, true,
         false, true, RefusedNone},
        {"no subject accepts anything", kMorningClass, LessonSlot{}, 3, 4, 1, true, true, true,
         true, RefusedNone},
        {"run past the day", kMorningClass, Lesson(kSport), 0, 15, 2, true, true, true, false,
         RefusedNone},
        {"negative period", kMorningClass, Lesson(kSport), 0, -1, 1, true, true, true, false,
         RefusedNone},
        {"day past the week arrays", kMorningClass, Lesson(kSport), 6, 1, 1, true, true, true,
         false, RefusedNone},
        {"class without a timetable", 1203, Lesson(kSport), 0, 1, 1, true, true, true, false,
         RefusedNone},
    };
    for (const Case& c : cases) {
        // A value that is not a real reason is stored first, so each expectation proves the call
        // writes its reason on every call, RefusedNone included.
        Timetable().placementRefusal = 99;
        // A copy is passed because a successful check may rewrite its rooms. A refused check must
        // hand the content back exactly as given.
        LessonSlot content = c.content;
        EXPECT_EQ(CanPlaceLesson(c.classId, content, c.day, c.period, c.count, c.preferences, true,
                                 c.subjectTwice, c.combinedTarget),
                  c.accepted)
            << c.name;
        EXPECT_EQ(LastPlacementRefusal(), c.reason) << c.name;
        if (!c.accepted) {
            EXPECT_TRUE(SameSlot(content, c.content)) << c.name;
        }
    }
    // No case in the table, accepted or refused, may change any class timetable.
    ExpectStoreUnchanged();
}

// Friday period 5 has room B booked, and room A links to maths only. A requested room that is free
// stays whatever its links. A busy one is replaced according to its part's room kind, and the room
// kind itself never changes.
TEST_F(PlacementChecks, BusyRoomsAreReplacedByKind) {
    LinkSubjects(kRoomA, {kMaths}); // room A takes maths only
    BusyRoom(kRoomB, 4, 5);
    struct Case {
        const char* name;
        EntityId classId;
        LessonSlot content;
        EntityId alsoBusy; // a room booked besides room B, or 0
        bool accepted;
        EntityId room0, room1;
    };
    // A class-room kind takes the class's home room, A for 10 а; 10 б has none and ends with room
    // 0. A specialised kind takes the first free room allowed for the subject: C, since A takes
    // maths only and B is busy. Kind none just drops the room.
    const Case cases[] = {
        {"free room stays", kMorningClass, Lesson(kMusic, kTeacherC, kRoomC, RoomKindSpecialised),
         0, true, kRoomC, 0},
        {"free room stays whatever its links", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomA, RoomKindSpecialised), 0, true, kRoomA, 0},
        {"no room stays none", kMorningClass, Lesson(kMusic, kTeacherC, 0, RoomKindSpecialised),
         kRoomC, true, 0, 0},
        {"home room replaces a busy room", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom), 0, true, kRoomA, 0},
        {"busy home room refuses", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom), kRoomA, false, 0, 0},
        {"no home room loses the room", kAfternoonClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom), 0, true, 0, 0},
        {"first free allowed room", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised), 0, true, kRoomC, 0},
        {"allowed rooms all busy", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised), kRoomC, false, 0, 0},
        {"kind none loses a busy room", kMorningClass,
         Lesson(kMusic, kTeacherC, kRoomB, RoomKindNone), 0, true, 0, 0},
        {"earlier part's room is not taken again", kMorningClass,
         TwoGroupLesson(kMusic, kTeacherC, kRoomB, RoomKindClassRoom, kArt, kTeacherB, kRoomA,
                        RoomKindSpecialised),
         0, true, kRoomA, kRoomC},
    };
    for (const Case& c : cases) {
        // The case's busy room joins room B in 5 а's second part at Friday period 5.
        if (c.alsoBusy != 0) {
            // Booking in two parts in 5 а: part 0 keeps room B busy and part 1 makes the case's
            // extra room busy in the same period.
            LessonSlot booking = Lesson(kArt, 0, kRoomB, RoomKindSpecialised);
            booking.subject[1] = kArt;
            booking.room[1] = c.alsoBusy;
            Put(kSmallClass, 4, 5, 1, booking);
        }
        LessonSlot content = c.content;
        EXPECT_EQ(CanPlaceLesson(c.classId, content, 4, 5, 1, true, true, true, true), c.accepted)
            << c.name;
        if (c.accepted) {
            EXPECT_EQ(LastPlacementRefusal(), RefusedNone) << c.name;
            EXPECT_EQ(content.room[0], c.room0) << c.name;
            EXPECT_EQ(content.room[1], c.room1) << c.name;
            EXPECT_EQ(content.roomKind[0], c.content.roomKind[0]) << c.name;
        } else {
            EXPECT_EQ(LastPlacementRefusal(), RefusedNoFreeRoom) << c.name;
            EXPECT_TRUE(SameSlot(content, c.content)) << c.name;
        }
        // Clears 5 а's Friday period 5 and books room B again, so the next case starts from only
        // room B being busy.
        RemoveLessons(kSmallClass, 4, 5, 1, true);
        BusyRoom(kRoomB, 4, 5);
    }
}

// Every room links to maths, and room B also to music, but B is busy. Music therefore finds no
// free allowed room and is refused. Sport is linked to no room at all, so it is accepted and left
// with room 0.
TEST_F(PlacementChecks, SpecialisedPartWithoutAnyAllowedRoomLosesItsRoom) {
    LinkSubjects(kRoomA, {kMaths});
    LinkSubjects(kRoomB, {kMaths});
    LinkSubjects(kRoomC, {kMaths});
    LinkSubjects(kRoomB, {kMusic}); // room B would take music, but is busy
    BusyRoom(kRoomB, 4, 5);
    LessonSlot content = Lesson(kMusic, kTeacherC, kRoomB, RoomKindSpecialised);
    EXPECT_FALSE(CanPlaceLesson(kMorningClass, content, 4, 5, 1, true, true, true, true));
    EXPECT_EQ(LastPlacementRefusal(), RefusedNoFreeRoom);
    content = Lesson(kSport, kTeacherC, kRoomB, RoomKindSpecialised);
    EXPECT_TRUE(CanPlaceLesson(kMorningClass, content, 4, 5, 1, true, true, true, true));
    EXPECT_EQ(content.room[0], 0);
}

// The seventh argument selects whether room closures count. With it on, closed room C is unusable
// and rooms A and B are maths-only, so music is refused. With it off, C is kept.
TEST_F(PlacementChecks, ClosedRoomCountsOnlyWhenRestrictionsAreRespected) {
    CloseRoom(kRoomC, 4, 6);
    LinkSubjects(kRoomA, {kMaths});
    LinkSubjects(kRoomB, {kMaths});
    LessonSlot content = Lesson(kMusic, kTeacherC, kRoomC, RoomKindSpecialised);
    EXPECT_FALSE(CanPlaceLesson(kMorningClass, content, 4, 6, 1, true, true, true, true));
    EXPECT_EQ(LastPlacementRefusal(), RefusedNoFreeRoom);
    EXPECT_TRUE(CanPlaceLesson(kMorningClass, content, 4, 6, 1, true, false, true, true));
    EXPECT_EQ(content.room[0], kRoomC);
}

// The source lesson stays in the store during the check. Moving maths from Monday 1 to Monday 5
// with the subject test on therefore meets the same maths lesson and is refused. The reserved slot
// refuses even with the subject test off.
TEST_F(PlacementChecks, CanMoveLessonTestsTheTargetOfTheSourceContent) {
    struct Case {
        const char* name;
        int fromDay, fromPeriod, toDay, toPeriod, count;
        bool subjectTwice, accepted;
        PlacementRefusal reason;
    };
    const Case cases[] = {
        {"same place", 0, 1, 0, 1, 1, true, true, RefusedNone},
        {"to a free place", 0, 1, 2, 1, 1, true, true, RefusedNone},
        {"within its day, subject test off", 0, 1, 0, 5, 1, false, true, RefusedNone},
        {"within its day, subject test on", 0, 1, 0, 5, 1, true, false, RefusedSubjectTwice},
        {"onto a reserved slot", 0, 1, 3, 4, 1, false, false, RefusedCombinedTarget},
        {"source past the day", 0, 15, 1, 1, 2, false, false, RefusedNone},
        {"target past the day", 0, 1, 1, 15, 2, false, false, RefusedNone},
        {"negative period", 0, -1, 1, 1, 1, false, false, RefusedNone},
        {"day past the arrays", 0, 1, 6, 1, 1, false, false, RefusedNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanMoveLesson(kMorningClass, c.fromDay, c.fromPeriod, c.toDay, c.toPeriod,
                                c.count, true, true, c.subjectTwice),
                  c.accepted)
            << c.name;
        EXPECT_EQ(LastPlacementRefusal(), c.reason) << c.name;
    }
    // Teacher A, who teaches the maths lesson, is busy in another class at Friday period 2. The
    // move is refused for that reason even with the subject test off.
    BusyTeacher(kTeacherA, 4, 2);
    EXPECT_FALSE(CanMoveLesson(kMorningClass, 0, 1, 4, 2, 1, true, true, false));
    EXPECT_EQ(LastPlacementRefusal(), RefusedTeachersBusy);
    // A class without a timetable refuses any move.
    EXPECT_FALSE(CanMoveLesson(1203, 0, 1, 2, 1, 1, true, true, false));
}

// Group 2 is one lesson held in two classes with different teachers. A move check from either
// member must hold for both.
class PlacementCombinedMoveCheck : public PlacementTest {
protected:
    // Group 2: sport in 10 а (teacher C) and 10 б (teacher B) on Wednesday period 3.
    void SetUp() override {
        PlacementTest::SetUp();
        Put(kMorningClass, 2, 3, 1, Combined(Lesson(kSport, kTeacherC), 2));
        Put(kAfternoonClass, 2, 3, 1, Combined(Lesson(kSport, kTeacherB), 2));
    }
};

TEST_F(PlacementCombinedMoveCheck, EveryMemberMustTakeTheLesson) {
    EXPECT_TRUE(CanMoveLesson(kMorningClass, 2, 3, 0, 4, 1, true, true, false));
    // 10 б has a lesson at the target: the group cannot go there.
    Put(kAfternoonClass, 0, 5, 1, Lesson(kMaths));
    // Only 10 б has a lesson at Monday period 5, yet the check asked from 10 а refuses.
    EXPECT_FALSE(CanMoveLesson(kMorningClass, 2, 3, 0, 5, 1, true, true, false));
    // Teacher B of 10 б is busy at the target, in 5 а.
    BusyTeacher(kTeacherB, 0, 6);
    // Asked from 10 б, teacher B's lesson in 5 а at the target blocks the group.
    EXPECT_FALSE(CanMoveLesson(kAfternoonClass, 2, 3, 0, 6, 1, true, true, false));
    EXPECT_EQ(LastPlacementRefusal(), RefusedTeachersBusy);
    // A slot reserved for any group in a member is a combined target.
    Class(kAfternoonClass).slots[0][7] = Combined(LessonSlot{}, 9);
    EXPECT_FALSE(CanMoveLesson(kMorningClass, 2, 3, 0, 7, 1, true, true, false));
    EXPECT_EQ(LastPlacementRefusal(), RefusedCombinedTarget);
}

TEST_F(PlacementChecks, CanRelocateRunWantsFreeTeachersAndRoomsAndNoGroupLesson) {
    // Wednesday obstacles for the maths lesson at Monday 1, which uses teacher A and room A:
    // teacher busy at period 1, room busy at 2, room closed at 4, teacher closed at 6. Period 8 is
    // left free.
    BusyTeacher(kTeacherA, 2, 1);
    BusyRoom(kRoomA, 2, 2);
    CloseRoom(kRoomA, 2, 4);
    CloseTeacher(kTeacherA, 2, 6);
    struct Case {
        const char* name;
        int day, period, toDay, toPeriod, count;
        bool preferences, restrictions, ok;
    };
    // Monday periods 2 and 3 hold nothing, so that run needs no teacher and may go onto busy
    // Wednesday period 1. A run holding the reserved group slot is refused, and so is 15 + 2 past
    // the 16 periods.
    const Case cases[] = {
        {"to free periods", 0, 1, 2, 8, 1, true, true, true},
        {"teacher busy", 0, 1, 2, 1, 1, true, true, false},
        {"room busy", 0, 1, 2, 2, 1, true, true, false},
        {"room closed, respected", 0, 1, 2, 4, 1, true, true, false},
        {"room closed, ignored", 0, 1, 2, 4, 1, true, false, true},
        {"teacher closed, respected", 0, 1, 2, 6, 1, true, true, false},
        {"teacher closed, ignored", 0, 1, 2, 6, 1, false, true, true},
        {"empty run", 0, 2, 2, 1, 2, true, true, true},
        {"reserved slot", 3, 4, 2, 8, 1, true, true, false},
        {"run past the day", 0, 15, 2, 8, 2, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanRelocateRun(Class(kMorningClass), c.day, c.period, c.toDay, c.toPeriod,
                                 c.count, c.preferences, c.restrictions),
                  c.ok)
            << c.name;
    }
}

} // namespace
} // namespace horalis::testing
