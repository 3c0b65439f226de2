// Room rules: subject and teacher links, home rooms by shift, and the free test of a room.
#include "PlacementFixture.h"

#include "data/Lookups.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"

#include <thread>

namespace horalis::testing {
namespace {

class PlacementRoomRules : public PlacementTest {};

TEST_F(PlacementRoomRules, LinksRestrictOnlyWhenPresent) {
    LinkSubjects(kRoomB, {kMusic, kArt});
    LinkTeachers(kRoomC, {kTeacherB});
    struct Case {
        EntityId room, subject, teacher;
        bool subjectAllowed, teacherAllowed;
    };
    const Case cases[] = {
        {kRoomA, kMaths, kTeacherA, true, true},  // no links at all
        {kRoomB, kMusic, kTeacherA, true, true},  // linked subject, no teacher links
        {kRoomB, kMaths, kTeacherA, false, true}, // subject not among the links
        {kRoomC, kMaths, kTeacherB, true, true},  // linked teacher
        {kRoomC, kMaths, kTeacherA, true, false}, // teacher not among the links
        {kRoomC, kMaths, 0, true, true},          // no teacher is always allowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomAllowsSubject(c.room, c.subject), c.subjectAllowed)
            << c.room << "/" << c.subject;
        EXPECT_EQ(RoomAllowsTeacher(c.room, c.teacher), c.teacherAllowed)
            << c.room << "/" << c.teacher;
    }
}

TEST_F(PlacementRoomRules, LinkIndexAnswersAsTheTables) {
    // Rooms next to each other in the sorted keys, duplicates and partners on either side.
    LinkSubjects(kRoomB, {kMusic, kArt, kMusic});
    LinkSubjects(kRoomC, {kMaths});
    LinkTeachers(kRoomA, {kTeacherB});
    LinkTeachers(kRoomC, {kTeacherA, kTeacherB});
    const RoomLinkScope scope;
    for (EntityId room : {EntityId{0}, kRoomA, kRoomB, kRoomC, EntityId{999}}) {
        for (EntityId partner :
             {EntityId{0}, kMaths, kMusic, kArt, kSport, kTeacherA, kTeacherB, EntityId{65535}}) {
            EXPECT_EQ(IndexedSubjectLinksAccept(room, partner),
                      LinksAccept(Data().roomSubjects, room, partner))
                << room << "/" << partner;
            EXPECT_EQ(IndexedTeacherLinksAccept(room, partner),
                      LinksAccept(Data().roomTeachers, room, partner))
                << room << "/" << partner;
        }
    }
}

TEST_F(PlacementRoomRules, LinkIndexLivesAsLongAsTheOutermostScope) {
    LinkSubjects(kRoomB, {kMusic});
    {
        const RoomLinkScope outer;
        { const RoomLinkScope inner; }
        // The copy is the outer scope's: a link added meanwhile is seen only by other threads
        // and after the scope.
        LinkSubjects(kRoomB, {kArt});
        EXPECT_FALSE(RoomAllowsSubject(kRoomB, kArt));
        bool otherThread = false;
        std::thread([&] { otherThread = RoomAllowsSubject(kRoomB, kArt); }).join();
        EXPECT_TRUE(otherThread);
    }
    EXPECT_TRUE(RoomAllowsSubject(kRoomB, kArt));
    EXPECT_FALSE(RoomAllowsSubject(kRoomB, kMaths));
}

TEST_F(PlacementRoomRules, HomeRoomOfAnotherClassOfTheSameShiftNeverFits) {
    RoomRow(kRoomB).afternoonClass = kAfternoonClass;
    LinkSubjects(kRoomC, {kMusic});
    struct Case {
        EntityId classId, room, subject;
        bool afternoon, fits;
    };
    const Case cases[] = {
        {kMorningClass, kRoomA, kMaths, false, true},  // its own home room
        {kSmallClass, kRoomA, kMaths, false, false},   // 10 а owns it in the morning
        {kSmallClass, kRoomA, kMaths, true, true},     // nobody owns it in the afternoon
        {kAfternoonClass, kRoomB, kMaths, true, true}, // own afternoon room
        {kSmallClass, kRoomB, kMaths, true, false},    // 10 б owns it in the afternoon
        {kSmallClass, kRoomB, kMaths, false, true},
        {kSmallClass, kRoomC, kMaths, false, false}, // links refuse the subject
        {kSmallClass, kRoomC, kMusic, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomFitsLesson(c.classId, c.subject, kTeacherA, RoomRow(c.room), c.afternoon),
                  c.fits)
            << c.classId << " in " << c.room << (c.afternoon ? " afternoon" : " morning");
    }
}

TEST_F(PlacementRoomRules, RoomIsFreeForItsOwnClassAndItsOwnCombinedLesson) {
    Put(kMorningClass, 0, 2, 1, Lesson(kMaths, kTeacherA, kRoomA, RoomKindClassRoom));
    Put(kMorningClass, 0, 3, 1,
        Combined(Lesson(kSport, kTeacherB, kRoomB, RoomKindSpecialised), 7));
    CloseRoom(kRoomC, 1, 5);
    struct Case {
        const char* name;
        EntityId room;
        int day, period, count;
        EntityId classId;
        int combined;
        EntityId subject, teacher;
        bool respect, free;
    };
    const Case cases[] = {
        {"empty run", kRoomA, 0, 4, 3, kSmallClass, 0, kMaths, kTeacherA, true, true},
        {"held by the same class", kRoomA, 0, 1, 2, kMorningClass, 0, kArt, kTeacherC, true, true},
        {"held by another class", kRoomA, 0, 1, 2, kSmallClass, 0, kMaths, kTeacherA, true, false},
        {"same combined lesson", kRoomB, 0, 3, 1, kSmallClass, 7, kSport, kTeacherB, true, true},
        // Another row of the same combined block is another lesson.
        {"same number, other teacher", kRoomB, 0, 3, 1, kSmallClass, 7, kSport, kTeacherC, true,
         false},
        {"same number, other subject", kRoomB, 0, 3, 1, kSmallClass, 7, kArt, kTeacherB, true,
         false},
        {"combined cell, other number", kRoomB, 0, 3, 1, kMorningClass, 8, kSport, kTeacherB,
         true, false},
        {"combined cell, not combined", kRoomB, 0, 3, 1, kMorningClass, 0, kSport, kTeacherB,
         true, false},
        {"closed and respected", kRoomC, 1, 5, 1, kSmallClass, 0, kArt, 0, true, false},
        {"closed but ignored", kRoomC, 1, 4, 2, kSmallClass, 0, kArt, 0, false, true},
        {"room without a view", 99, 0, 2, 1, kSmallClass, 0, kArt, 0, true, true},
        {"run past the day", kRoomC, 0, 15, 2, kSmallClass, 0, kArt, 0, true, false},
        {"negative period", kRoomC, 0, -1, 2, kSmallClass, 0, kArt, 0, true, false},
        {"day past the arrays", kRoomC, 6, 1, 1, kSmallClass, 0, kArt, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRoomFreeFor(c.room, c.day, c.period, c.count, c.classId, c.combined,
                                c.subject, c.teacher, c.respect),
                  c.free)
            << c.name;
    }
}

TEST_F(PlacementRoomRules, TeacherCellIsTheLessonsOwnOnlyForTheSameCombinedLesson) {
    OccupancyCell cell{};
    cell.flags = CellCombined;
    cell.occupant = 7;
    cell.subject = kSport;
    cell.other = kRoomB;
    EXPECT_FALSE(TeacherCellHeldByOther(cell, kSmallClass, 7, kSport));
    EXPECT_TRUE(TeacherCellHeldByOther(cell, kSmallClass, 7, kArt));
    EXPECT_TRUE(TeacherCellHeldByOther(cell, kSmallClass, 8, kSport));
    EXPECT_TRUE(TeacherCellHeldByOther(cell, kSmallClass, 0, kSport));
    cell = OccupancyCell{0, kMorningClass, kMaths, kRoomA};
    EXPECT_FALSE(TeacherCellHeldByOther(cell, kMorningClass, 0, kArt));
    EXPECT_TRUE(TeacherCellHeldByOther(cell, kSmallClass, 0, kMaths));
}

TEST_F(PlacementRoomRules, ClassHomeRoomComesFromTheTimetableRecord) {
    EXPECT_EQ(ClassHomeRoom(kMorningClass), kRoomA);
    EXPECT_EQ(ClassHomeRoom(kAfternoonClass), 0);
    EXPECT_EQ(ClassHomeRoom(1203), 0); // no such class
}

} // namespace
} // namespace horalis::testing
