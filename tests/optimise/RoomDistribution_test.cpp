// The room distribution on the small school: home rooms, specialised rooms through subject and
// teacher links, shift owners, restrictions, parts, combined lessons and the shortage report.
#include "OptimiseFixture.h"

#include "optimise/RoomDistribution.h"

#include <string>
#include <vector>

namespace horalis::testing {
namespace {

// Runs the room distribution on the small school and checks each result against the school's room
// table and class hours rows.
class RoomDistributionTest : public SmallSchoolTest {
protected:
    // Distributes and checks that the store still agrees with its views.
    int Distribute() {
        // report_ keeps its text between calls, so tests that distribute a second time clear it
        // first.
        const int shortage = DistributeRooms(&report_);
        EXPECT_FALSE(CheckTimetableConsistency());
        return shortage;
    }
    // A class hours row appended to the class's own rows (they must stay together).
    static void AddRowToClass(EntityId classId, EntityId subject, uint8_t roomKind,
                              EntityId teacher) {
        // The row goes right after the class's last row, so ClassHoursOf still finds it in the
        // class's run; a zeroed record leaves both terms without hours.
        const RowRun rows = ClassHoursOf(classId);
        ClassHoursRecord row{};
        row.classId = classId;
        row.block = 9;
        row.subject = subject;
        row.roomKind = roomKind;
        row.teachers[0] = teacher;
        Data().classHours.Insert(rows.first + rows.count, row);
    }
    // The store rebuilt after a change of the room table.
    static void ResetStore() {
        // The store is built again, so its room views follow the changed room table.
        ClearTimetableStore();
        ResetTimetableModel();
    }
    // Report text is compared in CP1251, so expected lines written in UTF-8 are converted first.
    static std::string Line(const char* utf8) { return Utf8ToCp1251(utf8); }

    std::string report_;
};

TEST_F(RoomDistributionTest, DoubleLessonGetsTheHomeRoomInBothPeriods) {
    Put(kClassA, 0, 1, 2, Lesson(kMaths, kTeacherMaths));

    // The home room is not counted as busy in period 2 just because the same lesson holds it in
    // period 1.
    EXPECT_EQ(Distribute(), 0);

    for (int period : {1, 2}) {
        const LessonSlot& slot = Slot(kClassA, 0, period);
        EXPECT_EQ(slot.room[0], kHomeA);
        EXPECT_EQ(slot.roomKind[0], RoomKindClassRoom);
        // The room cell names the class as occupant, the subject, and the teacher in other; the
        // teacher cell names the room in other.
        const OccupancyCell& cell = RoomCell(kHomeA, 0, period);
        EXPECT_EQ(+cell.occupant, kClassA);
        EXPECT_EQ(+cell.subject, kMaths);
        EXPECT_EQ(+cell.other, kTeacherMaths);
        EXPECT_EQ(+TeacherCell(kTeacherMaths, 0, period).other, kHomeA);
    }
    EXPECT_TRUE(report_.empty());
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
}

TEST_F(RoomDistributionTest, EachSubjectGoesWhereItsLinksAllow) {
    struct Case {
        EntityId subject;
        EntityId teacher;
        EntityId room;
        uint8_t kind;
    };
    // Computer 1 comes before Computer 2 and before the studio in the table, so IT with the studio
    // teacher still takes Computer 1. Music's row asks for no room, and Art has no row at all.
    const Case cases[] = {
        {kChemistry, kTeacherChemistry, kLab, RoomKindSpecialised},
        {kSport, kTeacherSport, kGym, RoomKindSpecialised},
        {kIT, kTeacherStudio, kComputer1, RoomKindSpecialised}, // first in table order
        {kMusic, kTeacherStudio, 0, RoomKindNone},
        {kArt, kTeacherSport, 0, RoomKindNone}, // no class hours row
    };
    int period = 1;
    for (const Case& c : cases) Put(kClassA, 1, period++, 1, Lesson(c.subject, c.teacher));

    EXPECT_EQ(Distribute(), 0);

    period = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const LessonSlot& slot = Slot(kClassA, 1, period++);
        EXPECT_EQ(slot.room[0], c.room);
        EXPECT_EQ(slot.roomKind[0], c.kind);
    }
}

TEST_F(RoomDistributionTest, BusyRoomsPassToTheNextFittingRoomInClassOrder) {
    // The same period in three classes: the computer rooms go by class id, then the studio
    // takes only its own teacher.
    Put(kClassNoHome, 0, 3, 1, Lesson(kIT, kTeacherStudio));
    Put(kClassB, 0, 3, 1, Lesson(kIT, kTeacherSport));
    Put(kClassA, 0, 3, 1, Lesson(kIT, kTeacherChemistry));

    // Classes go in id order 1001, 1002, 1003: 10 а takes Computer 1, 10 б takes Computer 2, and
    // 10 в is left with the studio, which accepts it only because its teacher is the studio's own
    // teacher.
    EXPECT_EQ(Distribute(), 0);
    EXPECT_EQ(Slot(kClassA, 0, 3).room[0], kComputer1);
    EXPECT_EQ(Slot(kClassB, 0, 3).room[0], kComputer2);
    EXPECT_EQ(Slot(kClassNoHome, 0, 3).room[0], kStudio);
}

TEST_F(RoomDistributionTest, ShortageIsCountedAndReported) {
    Put(kClassA, 0, 3, 1, Lesson(kIT, kTeacherChemistry));
    Put(kClassB, 0, 3, 1, Lesson(kIT, kTeacherSport));
    Put(kClassNoHome, 0, 3, 1, Lesson(kIT, kTeacherMaths)); // the studio refuses this teacher

    // 10 в's Maths teacher is refused by the studio once both computer rooms are taken, so one
    // part is short.
    EXPECT_EQ(Distribute(), 1);

    const LessonSlot& slot = Slot(kClassNoHome, 0, 3);
    EXPECT_EQ(slot.room[0], 0);
    // The kind from the row stays on the part even without a room, and the teacher cell names no
    // room.
    EXPECT_EQ(slot.roomKind[0], RoomKindSpecialised);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherMaths, 0, 3).other}, 0);
    // The line names the class, subject, teacher, day and period, in that order.
    EXPECT_EQ(report_, Line("\r\n 10 в, Информатика, Иванова, Понеделник, 3 ч."));
    EXPECT_EQ(RoomShortageCount(), 1);
    EXPECT_TRUE(Timetable().hoursLeftUnplanned);

    // A second run without the shortage starts the counter again.
    RemoveLessons(kClassNoHome, 0, 3, 1, true);
    report_.clear();
    EXPECT_EQ(Distribute(), 0);
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
    EXPECT_TRUE(report_.empty());
}

TEST_F(RoomDistributionTest, SharedHomeRoomGoesToTheLowerClassId) {
    // 5 а (afternoon) and 10 а (morning) own the same room; both have a lesson at period 8.
    Put(kClassA, 2, 8, 1, Lesson(kMaths, kTeacherMaths));
    Put(kAfternoonClass, 2, 8, 1, Lesson(kMaths, kTeacherChemistry));

    // Room 21 is 10 а's morning room and 5 а's afternoon room; at period 8 both need it and 5 а,
    // id 501, comes before 1001, so 10 а is left short.
    EXPECT_EQ(Distribute(), 1);
    EXPECT_EQ(Slot(kAfternoonClass, 2, 8).room[0], kHomeA);
    EXPECT_EQ(Slot(kClassA, 2, 8).room[0], 0);
    EXPECT_EQ(report_, Line("\r\n 10 а, Математика, Иванова, Сряда, 8 ч."));
}

TEST_F(RoomDistributionTest, AnotherClassesHomeRoomServesOnlyTheOtherShift) {
    // A room without links, first in the table, is the home room of 10 б in the morning.
    constexpr EntityId kSpare = 28;
    RoomRecord spare{};
    spare.id = kSpare;
    spare.morningClass = kClassB;
    // Inserted at index 0, the spare room comes before the lab in the table walk.
    Data().rooms.Insert(0, spare);
    ResetStore();
    Put(kClassA, 0, 2, 1, Lesson(kChemistry, kTeacherChemistry));
    Put(kAfternoonClass, 0, 9, 1, Lesson(kChemistry, kTeacherChemistry));

    EXPECT_EQ(Distribute(), 0);
    // In the morning the spare is 10 б's home room and refused to 10 а, so Chemistry goes to the
    // lab. In the afternoon the spare is free of that owner, and as it has no links it fits
    // Chemistry and comes first.
    EXPECT_EQ(Slot(kClassA, 0, 2).room[0], kLab);
    EXPECT_EQ(Slot(kAfternoonClass, 0, 9).room[0], kSpare);
}

TEST_F(RoomDistributionTest, RestrictedPeriodsCountOnlyWhenRestrictionsAreRespected) {
    RoomRestrictionRecord closed{};
    closed.id = kLab;
    // Bit 0 of the entry for period 3 marks day 0, Monday.
    closed.periods[3] = 1u << 0; // Monday, period 3
    Data().roomRestrictions.Append(closed);
    for (const bool respect : {true, false}) {
        SCOPED_TRACE(respect);
        Settings().RespectRoomRestrictions = respect;
        ResetStore();
        Put(kClassA, 0, 3, 1, Lesson(kChemistry, kTeacherChemistry));
        report_.clear();

        // Respecting the restriction leaves the only lab closed and counts one shortage; ignoring
        // it gives the lab and leaves the cell unflagged.
        EXPECT_EQ(Distribute(), respect ? 1 : 0);
        EXPECT_EQ(Slot(kClassA, 0, 3).room[0], respect ? 0 : kLab);
        EXPECT_EQ((RoomCell(kLab, 0, 3).flags & CellUnavailable) != 0, respect);
    }
}

TEST_F(RoomDistributionTest, PartsWithoutAPossibleRoomAreLeftUnreported) {
    // 10 в has no home room; Art fits no room for its teacher (every room but the studio is
    // linked to other subjects).
    AddRowToClass(kClassA, kArt, RoomKindSpecialised, kTeacherSport);
    // 10 в has no home room for its class-room Maths, and no room fits Art with the sport teacher;
    // both parts keep their kinds but are neither given a room nor reported.
    Put(kClassNoHome, 3, 1, 1, Lesson(kMaths, kTeacherMaths));
    Put(kClassA, 3, 1, 1, Lesson(kArt, kTeacherSport));

    EXPECT_EQ(Distribute(), 0);
    EXPECT_EQ(Slot(kClassNoHome, 3, 1).room[0], 0);
    EXPECT_EQ(Slot(kClassNoHome, 3, 1).roomKind[0], RoomKindClassRoom);
    EXPECT_EQ(Slot(kClassA, 3, 1).room[0], 0);
    EXPECT_EQ(Slot(kClassA, 3, 1).roomKind[0], RoomKindSpecialised);
    EXPECT_TRUE(report_.empty());
}

TEST_F(RoomDistributionTest, ClassWithoutHoursRowsKeepsNoRoomKinds) {
    const RowRun rows = ClassHoursOf(kClassB);
    // Without rows every part's kind becomes RoomKindNone, so the lab given beforehand is taken
    // away and its cell freed.
    Data().classHours.Remove(rows.first, rows.count);
    LessonSlot lesson = Lesson(kChemistry, kTeacherChemistry);
    lesson.room[0] = kLab;
    lesson.roomKind[0] = RoomKindSpecialised;
    Put(kClassB, 4, 2, 1, lesson);

    EXPECT_EQ(Distribute(), 0);
    EXPECT_EQ(Slot(kClassB, 4, 2).room[0], 0);
    EXPECT_EQ(Slot(kClassB, 4, 2).roomKind[0], RoomKindNone);
    EXPECT_EQ(+RoomCell(kLab, 4, 2).occupant, 0);
}

TEST_F(RoomDistributionTest, DoubleLessonIsReportedOnce) {
    Put(kClassA, 1, 2, 1, Lesson(kChemistry, kTeacherChemistry));
    // The lab is busy at period 2, so neither period of 10 б's double lesson gets it, not even the
    // free period 1; the lesson is reported once, at its first period.
    Put(kClassB, 1, 1, 2, Lesson(kChemistry, kTeacherSport)); // the lab is busy at period 2

    EXPECT_EQ(Distribute(), 1);
    EXPECT_EQ(Slot(kClassB, 1, 1).room[0], 0);
    EXPECT_EQ(Slot(kClassB, 1, 2).room[0], 0);
    EXPECT_EQ(EntityId{RoomCell(kLab, 1, 1).occupant}, 0);
    EXPECT_EQ(report_, Line("\r\n 10 б, Химия, Георгиев, Вторник, 1 ч."));
}

TEST_F(RoomDistributionTest, ParallelSpecialisedPartsGetDifferentRooms) {
    LessonSlot lesson = Lesson(kIT, kTeacherChemistry);
    lesson = WithPart(lesson, 1, kIT, kTeacherSport);
    lesson = WithPart(lesson, 2, kIT, kTeacherStudio);
    // Three parts of IT for two periods: each part gets its own room, and the same room in both
    // periods.
    Put(kClassA, 0, 4, 2, lesson);

    EXPECT_EQ(Distribute(), 0);
    for (int period : {4, 5}) {
        const LessonSlot& slot = Slot(kClassA, 0, period);
        EXPECT_EQ(slot.room[0], kComputer1);
        EXPECT_EQ(slot.room[1], kComputer2);
        EXPECT_EQ(slot.room[2], kStudio);
        EXPECT_EQ(+TeacherCell(kTeacherStudio, 0, period).other, kStudio);
    }
}

TEST_F(RoomDistributionTest, TwoHomeRoomPartsLeaveTheSecondReported) {
    // There is only one home room, so part 0 takes it and part 1 is reported under its own
    // teacher.
    Put(kClassA, 0, 1, 1, WithPart(Lesson(kMaths, kTeacherMaths), 1, kMaths, kTeacherSport));

    EXPECT_EQ(Distribute(), 1);
    EXPECT_EQ(Slot(kClassA, 0, 1).room[0], kHomeA);
    EXPECT_EQ(Slot(kClassA, 0, 1).room[1], 0);
    EXPECT_EQ(report_, Line("\r\n 10 а, Математика, Георгиев, Понеделник, 1 ч."));
}

TEST_F(RoomDistributionTest, CombinedLessonSharesOneRoomInEveryMemberClass) {
    // Combined number 7 in 10 а and 10 б: both get Computer 1, its cell names the number instead
    // of a class, and 10 в goes on to Computer 2.
    const LessonSlot lesson = Combined(Lesson(kIT, kTeacherChemistry), 7);
    Put(kClassA, 2, 3, 1, lesson);
    Put(kClassB, 2, 3, 1, lesson);
    Put(kClassNoHome, 2, 3, 1, Lesson(kIT, kTeacherSport));

    EXPECT_EQ(Distribute(), 0);
    EXPECT_EQ(Slot(kClassA, 2, 3).room[0], kComputer1);
    EXPECT_EQ(Slot(kClassB, 2, 3).room[0], kComputer1);
    const OccupancyCell& cell = RoomCell(kComputer1, 2, 3);
    EXPECT_EQ(EntityId{cell.occupant}, 7);
    EXPECT_TRUE(cell.flags & CellCombined);
    EXPECT_EQ(Slot(kClassNoHome, 2, 3).room[0], kComputer2);
}

TEST_F(RoomDistributionTest, PreviousRoomsAreReplaced) {
    LessonSlot lesson = Lesson(kChemistry, kTeacherChemistry);
    lesson.room[0] = kGym;
    lesson.roomKind[0] = RoomKindSpecialised;
    // A fixed lesson with a room that does not fit Chemistry.
    lesson.flags |= SlotFixed;
    Put(kClassA, 4, 5, 1, lesson);
    ASSERT_EQ(RoomCell(kGym, 4, 5).occupant, kClassA);

    // The old room is cleared and the fitting one written, and the fixed flag follows the lesson
    // into the lab's cell.
    EXPECT_EQ(Distribute(), 0);
    EXPECT_EQ(Slot(kClassA, 4, 5).room[0], kLab);
    EXPECT_EQ(EntityId{RoomCell(kGym, 4, 5).occupant}, 0);
    EXPECT_EQ(RoomCell(kLab, 4, 5).flags & CellFixed, CellFixed);
    EXPECT_EQ(EntityId{TeacherCell(kTeacherChemistry, 4, 5).other}, kLab);
}

TEST_F(RoomDistributionTest, FittingRoomWalkFollowsTheRoomTable) {
    struct Case {
        EntityId subject;
        EntityId teacher;
        EntityId classId;
        bool afternoon;
        std::vector<EntityId> rooms;
    };
    const Case cases[] = {
        {kIT, kTeacherStudio, kClassA, false, {kComputer1, kComputer2, kStudio}},
        {kIT, kTeacherSport, kClassA, false, {kComputer1, kComputer2}},
        {kMaths, kTeacherMaths, kClassA, false, {kHomeA}},
        {kMaths, kTeacherMaths, kClassNoHome, false, {}},
        {kMaths, kTeacherMaths, kAfternoonClass, true, {kHomeA, kHomeB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId * 100 + c.subject);
        FittingRoomWalk walk;
        // Starts as 99 so the test can see the end of the walk write 0.
        EntityId room = 99;
        std::vector<EntityId> found;
        // The walk lists fitting rooms in table order. 5 а in the afternoon may use 10 б's morning
        // home room as well as its own; 10 в has no home room and Maths is linked only to home
        // rooms.
        bool more = FirstFittingRoom(walk, c.subject, c.teacher, c.classId, c.afternoon, room);
        while (more) {
            found.push_back(room);
            more = NextFittingRoom(walk, c.subject, c.teacher, c.classId, c.afternoon, room);
        }
        EXPECT_EQ(found, c.rooms);
        EXPECT_EQ(room, 0);
        // After the end the walk starts again at the first fitting room.
        EXPECT_EQ(NextFittingRoom(walk, c.subject, c.teacher, c.classId, c.afternoon, room),
                  !c.rooms.empty());
        if (!c.rooms.empty()) {
            EXPECT_EQ(room, c.rooms.front());
        }
    }
}

TEST_F(RoomDistributionTest, ReportLineNamesWhatExists) {
    // With the afternoon starting at period index 7, index 9 is reported as hour 3, from 9 - 7 +
    // 1.
    Settings().AfternoonFirstPeriod = 7;
    LessonSlot& slot = Class(kAfternoonClass).slots[5][9];
    slot = WithPart(Lesson(kSport, kTeacherSport), 1, 77, 88); // part 1: unknown ids

    const std::string expected =
        Line("\r\n 5 а, Физкултура, Георгиев, Събота, 3 ч.\r\n 5 а, Събота, 3 ч.");
    std::string report;
    ReportMissingRoom(&report, Class(kAfternoonClass), 5, 9, 0);
    ReportMissingRoom(&report, Class(kAfternoonClass), 5, 9, 1);
    EXPECT_EQ(report, expected);

    ReportMissingRoom(nullptr, Class(kAfternoonClass), 5, 9, 0); // no report: nothing happens
    // Once the class is no longer in the school data, the report is left unchanged.
    Data().classes.Remove(FindClass(kAfternoonClass));           // the class is gone
    ReportMissingRoom(&report, Class(kAfternoonClass), 5, 9, 0);
    EXPECT_EQ(report, expected);
}

TEST_F(RoomDistributionTest, WeekDayNames) {
    const char* names[] = {"Понеделник", "Вторник", "Сряда", "Четвъртък", "Петък", "Събота"};
    for (int day = 0; day < 6; ++day) EXPECT_EQ(WeekDayName(day), Line(names[day]));
    // Days outside 0 to 5 give an empty name.
    EXPECT_EQ(WeekDayName(6), "");
    EXPECT_EQ(WeekDayName(-1), "");
}

} // namespace
} // namespace horalis::testing
