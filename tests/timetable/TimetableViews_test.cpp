// The teacher and room views: rebuilding, the cell writers and the occupancy tests.
#include "TimetableFixture.h"

namespace horalis::testing {
namespace {

// An empty subclass, so these tests run on the small school fixture under their own suite name.
class TimetableViewsTest : public SmallSchoolTest {};

// A rebuild turns every lesson part with a subject into one cell in its teacher's view and one in
// its room's view, at the same day and period. In a teacher cell, other is the room; in a room
// cell, other is the teacher. Occupant is the class, or the combined number for a combined lesson.
// A SlotFixed slot gives CellFixed. Part 1 has no room, so its teacher cell has other 0 and it
// adds no room cell.
TEST_F(TimetableViewsTest, RebuildRegistersEveryPartWithItsFlags) {
    LessonSlot& plain = Class(kMorningClass).slots[1][2];
    SetLesson(plain, kMaths, kTeacherA, kRoomB, RoomKindSpecialised);
    plain.subject[1] = kArt; // a second group with its own teacher and no room
    plain.teacher[1] = kTeacherB;
    LessonSlot& fixed = Class(kSmallClass).slots[0][1];
    SetLesson(fixed, kHistory, kTeacherC, kRoomA, RoomKindClassRoom);
    fixed.flags = SlotFixed;
    for (EntityId id : {kMorningClass, kAfternoonClass}) {
        LessonSlot& combined = Class(id).slots[3][4];
        SetLesson(combined, kSport, kTeacherB, kRoomC, RoomKindSpecialised);
        combined.flags = SlotCombined;
        // Both classes carry combined number 42 in the same slot, and the views expect a single
        // cell with occupant 42. After this, CheckTimetableConsistency must still return false.
        combined.combinedNumber = 42;
    }
    RebuildTeacherViews();
    RebuildRoomViews();

    struct Expected {
        const char* name;
        const OccupancyTimetable* view;
        int day, period;
        uint8_t flags;
        EntityId occupant, subject, other;
    };
    // Each row gives a view, day, period, the expected flags, and the expected occupant, subject
    // and other. The last row checks that a cell with no lesson stays all zero.
    const Expected cases[] = {
        {"teacher of part 0", FindTeacherTimetable(kTeacherA), 1, 2, 0, kMorningClass, kMaths,
         kRoomB},
        {"teacher of part 1", FindTeacherTimetable(kTeacherB), 1, 2, 0, kMorningClass, kArt, 0},
        {"room of part 0", FindRoomTimetable(kRoomB), 1, 2, 0, kMorningClass, kMaths, kTeacherA},
        {"fixed teacher", FindTeacherTimetable(kTeacherC), 0, 1, CellFixed, kSmallClass, kHistory,
         kRoomA},
        {"fixed room", FindRoomTimetable(kRoomA), 0, 1, CellFixed, kSmallClass, kHistory,
         kTeacherC},
        {"combined teacher", FindTeacherTimetable(kTeacherB), 3, 4, CellCombined, 42, kSport,
         kRoomC},
        {"combined room", FindRoomTimetable(kRoomC), 3, 4, CellCombined, 42, kSport, kTeacherB},
        {"free cell", FindTeacherTimetable(kTeacherA), 0, 1, 0, 0, 0, 0},
    };
    for (const Expected& c : cases) {
        ASSERT_NE(c.view, nullptr) << c.name;
        const OccupancyCell& cell = c.view->cells[c.day][c.period];
        EXPECT_EQ(cell.flags, c.flags) << c.name;
        // The unary plus turns each cell field into a plain integer, so it compares and prints as
        // a number.
        EXPECT_EQ(+cell.occupant, c.occupant) << c.name;
        EXPECT_EQ(+cell.subject, c.subject) << c.name;
        EXPECT_EQ(+cell.other, c.other) << c.name;
    }
    EXPECT_FALSE(CheckTimetableConsistency());
}

// periods[p] is a bit mask of days for period p. The teacher preference 1u << 2 | 1u << 5
// therefore marks period 3 on days 2 and 5. The room restriction's bit 0 in periods[0] marks day
// 0, period 0. That makes exactly three CellUnavailable cells over both views, and no others.
TEST_F(TimetableViewsTest, UnavailabilityComesFromPreferencesAndRestrictions) {
    PeriodMaskRecord preference{};
    preference.id = kTeacherA;
    preference.periods[3] = 1u << 2 | 1u << 5; // day 2 and day 5, period 3
    Data().teacherPreferences.Append(preference);
    PeriodMaskRecord restriction{};
    restriction.id = kRoomB;
    restriction.periods[0] = 1u << 0;
    Data().roomRestrictions.Append(restriction);
    // Old view contents are dropped by the rebuild.
    FindTeacherTimetable(kTeacherA)->cells[4][4].occupant = kSmallClass;
    RebuildTeacherViews();
    RebuildRoomViews();

    const TeacherTimetable& teacher = *FindTeacherTimetable(kTeacherA);
    const RoomTimetable& room = *FindRoomTimetable(kRoomB);
    int unavailable = 0;
    for (int day = 0; day < kMaxDays; ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            unavailable += (teacher.cells[day][period].flags & CellUnavailable) ? 1 : 0;
            unavailable += (room.cells[day][period].flags & CellUnavailable) ? 1 : 0;
        }
    }
    EXPECT_EQ(unavailable, 3);
    EXPECT_TRUE(teacher.cells[2][3].flags & CellUnavailable);
    EXPECT_TRUE(teacher.cells[5][3].flags & CellUnavailable);
    EXPECT_TRUE(room.cells[0][0].flags & CellUnavailable);
    EXPECT_EQ(+teacher.cells[4][4].occupant, 0);
}

// Teacher 99 and room 98 have no view. Part 0 of the first slot is expected to lose its teacher,
// its room kRoomA and its room kind. Part 2 has a teacher and room but no subject; all three are
// cleared, and kTeacherB gets no cell. In the second slot only the missing room is zeroed: the
// teacher stays, and so does the kind.
TEST_F(TimetableViewsTest, DanglingReferencesAreClearedByTheRebuild) {
    LessonSlot& slot = Class(kMorningClass).slots[0][1];
    SetLesson(slot, kMaths, 99, kRoomA, RoomKindClassRoom); // teacher 99 has no timetable
    slot.teacher[2] = kTeacherB;                            // a part without subject
    slot.room[2] = kRoomB;
    slot.roomKind[2] = 1;
    LessonSlot& other = Class(kSmallClass).slots[0][1];
    SetLesson(other, kHistory, kTeacherA, 98, RoomKindSpecialised); // room 98 has none
    RebuildTeacherViews();
    RebuildRoomViews();
    EXPECT_EQ(slot.teacher[0], 0);
    EXPECT_EQ(slot.room[0], 0);
    EXPECT_EQ(slot.roomKind[0], 0);
    EXPECT_EQ(slot.teacher[2], 0);
    EXPECT_EQ(slot.room[2], 0);
    EXPECT_EQ(slot.roomKind[2], 0);
    EXPECT_EQ(other.teacher[0], kTeacherA);
    EXPECT_EQ(other.room[0], 0);
    EXPECT_EQ(other.roomKind[0], RoomKindSpecialised); // the kind stays for a later choice
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherB)->cells[0][1].occupant}, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Three lessons are planted with rooms, and one of them has teacher 0. Once UseRooms is 0,
// rebuilding only the room views clears the room and kind of every part of every slot. Teacher
// cells lose their other (the room) but keep their occupant, and room views hold no occupant.
TEST_F(TimetableViewsTest, RoomViewsWithoutUseRoomsClearEveryPlannedRoom) {
    SetLesson(Class(kMorningClass).slots[0][1], kMaths, kTeacherA, kRoomA, RoomKindClassRoom);
    SetLesson(Class(kSmallClass).slots[5][15], kArt, kTeacherB, kRoomB, RoomKindSpecialised);
    SetLesson(Class(kAfternoonClass).slots[2][9], kMusic, 0, kRoomC, RoomKindSpecialised);
    RebuildTeacherViews();
    RebuildRoomViews();
    // This confirms the room was in the teacher cell before UseRooms is switched off, so the later
    // zero comes from that setting.
    ASSERT_EQ(FindTeacherTimetable(kTeacherA)->cells[0][1].other, kRoomA);

    Settings().UseRooms = 0;
    RebuildRoomViews();
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                for (int part = 0; part < kLessonParts; ++part) {
                    EXPECT_EQ(slot.room[part], 0);
                    EXPECT_EQ(slot.roomKind[part], 0);
                }
            }
        }
    }
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherA)->cells[0][1].other}, 0);
    EXPECT_EQ(EntityId{FindTeacherTimetable(kTeacherA)->cells[0][1].occupant}, kMorningClass);
    EXPECT_EQ(EntityId{FindRoomTimetable(kRoomA)->cells[0][1].occupant}, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

// SetTeacherCells and SetRoomCells take (id, day, first period, count, cell). They write the cell
// over the run, or clear it when the pointer is null. Either way, each cell keeps its own
// CellUnavailable bit, and a CellUnavailable in the written cell is not copied. Periods 4 and 7
// are outside the run 5–6 and keep their sentinel occupant 7.
TEST_F(TimetableViewsTest, CellWritersKeepUnavailability) {
    struct Case {
        const char* name;
        bool unavailableBefore;
        bool write;           // write a cell, else clear
        uint8_t writtenFlags; // flags of the written cell
    };
    const Case cases[] = {
        {"write over available", false, true, 0},
        {"write over unavailable", true, true, 0},
        {"written unavailability is not taken", false, true, CellUnavailable | CellFixed},
        {"clear available", false, false, 0},
        {"clear unavailable", true, false, 0},
    };
    for (const Case& c : cases) {
        for (bool teacherSide : {true, false}) {
            OccupancyTimetable& view =
                teacherSide ? *FindTeacherTimetable(kTeacherA) : *FindRoomTimetable(kRoomA);
            for (int period = 4; period < 8; ++period) {
                // The fields go in the order flags, occupant, subject, other. Every field is set
                // to 7, so any cell the writer touches is visible.
                view.cells[1][period] = OccupancyCell{CellCombined, 7, 7, 7};
                if (c.unavailableBefore) view.cells[1][period].flags |= CellUnavailable;
            }
            const OccupancyCell written{c.writtenFlags, kSmallClass, kMaths, kRoomB};
            // A null cell pointer asks the writer to clear the run instead of writing it.
            const OccupancyCell* cell = c.write ? &written : nullptr;
            if (teacherSide) {
                SetTeacherCells(kTeacherA, 1, 5, 2, cell);
            } else {
                SetRoomCells(kRoomA, 1, 5, 2, cell);
            }
            for (int period = 4; period < 8; ++period) {
                const OccupancyCell& got = view.cells[1][period];
                const bool inRun = period == 5 || period == 6;
                // Inside the run or not, the unavailable bit must match what was set before the
                // call.
                EXPECT_EQ((got.flags & CellUnavailable) != 0, c.unavailableBefore)
                    << c.name << " period " << period;
                if (!inRun) {
                    EXPECT_EQ(+got.occupant, 7) << c.name;
                } else if (c.write) {
                    EXPECT_EQ(+got.occupant, kSmallClass) << c.name;
                    EXPECT_EQ(+got.other, kRoomB) << c.name;
                    EXPECT_EQ(got.flags & ~CellUnavailable, c.writtenFlags & ~CellUnavailable)
                        << c.name;
                } else {
                    EXPECT_EQ(+got.occupant, 0) << c.name;
                    EXPECT_EQ(got.flags & ~CellUnavailable, 0) << c.name;
                }
            }
        }
    }
}

// Unknown ids (99 for a teacher, 0 for a room) and day 7 are ignored. Runs are clipped to the
// grid. Start 14 with count 5 writes only periods 14 and 15. Start -2 with count 3 covers -2, -1
// and 0, so it writes only period 0. Periods 13 of day 0 and 1 of day 1 must stay free.
TEST_F(TimetableViewsTest, CellWritersIgnoreUnknownIdsAndClipTheRun) {
    const OccupancyCell written{0, kSmallClass, kMaths, 0};
    SetTeacherCells(99, 0, 0, 16, &written); // no record: nothing, no crash
    SetRoomCells(0, 0, 0, 16, &written);
    SetTeacherCells(kTeacherA, 0, 14, 5, &written);
    SetTeacherCells(kTeacherA, 7, 0, 16, &written); // no such day
    SetTeacherCells(kTeacherA, 1, -2, 3, &written);
    const TeacherTimetable& view = *FindTeacherTimetable(kTeacherA);
    EXPECT_EQ(EntityId{view.cells[0][13].occupant}, 0);
    EXPECT_EQ(+view.cells[0][14].occupant, kSmallClass);
    EXPECT_EQ(EntityId{view.cells[0][15].occupant}, kSmallClass);
    EXPECT_EQ(+view.cells[1][0].occupant, kSmallClass);
    EXPECT_EQ(EntityId{view.cells[1][1].occupant}, 0);
}

// A teacher cell for part 0 holds the class, the subject and the room as other. A room cell holds
// the teacher as other. With SlotCombined, the occupant becomes the combined number (200) and the
// flags are CellCombined alone.
TEST_F(TimetableViewsTest, CellsOfALessonPart) {
    LessonSlot slot{};
    SetLesson(slot, kMaths, kTeacherA, kRoomB);
    OccupancyCell teacher = MakeTeacherCell(kMorningClass, slot, 0);
    OccupancyCell room = MakeRoomCell(kMorningClass, slot, 0);
    EXPECT_EQ(teacher.flags, 0);
    EXPECT_EQ(EntityId{teacher.occupant}, kMorningClass);
    EXPECT_EQ(EntityId{teacher.subject}, kMaths);
    EXPECT_EQ(EntityId{teacher.other}, kRoomB);
    EXPECT_EQ(+room.other, kTeacherA);
    slot.flags = SlotCombined | SlotFixed;
    slot.combinedNumber = 200;
    teacher = MakeTeacherCell(kMorningClass, slot, 0);
    EXPECT_EQ(teacher.flags, CellCombined); // CellFixed comes from the rebuild only
    EXPECT_EQ(EntityId{teacher.occupant}, 200);
}

// IsTeacherBusy and IsRoomBusy take (id, day, first period, count, respect). Occupied cells are
// set at day 1 period 4, unavailable ones at day 1 period 6. The rows expect a run touching an
// occupied cell to be busy. An unavailable cell counts only when respect is true. A run that
// reaches outside periods 0–15 is busy even on the empty day 0, while 13 to 15 is not. An empty
// run, a free record and an unknown or zero id are never busy.
TEST_F(TimetableViewsTest, OccupancyTests) {
    TeacherTimetable& teacher = *FindTeacherTimetable(kTeacherA);
    teacher.cells[1][4].occupant = kSmallClass;
    teacher.cells[1][6].flags = CellUnavailable;
    RoomTimetable& room = *FindRoomTimetable(kRoomA);
    room.cells[1][4].occupant = kSmallClass;
    room.cells[1][6].flags = CellUnavailable;
    struct Case {
        EntityId teacher, room;
        int day, period, count;
        bool respect, busy;
    };
    const Case cases[] = {
        {kTeacherA, kRoomA, 1, 4, 1, false, true},
        {kTeacherA, kRoomA, 1, 2, 2, true, false},
        {kTeacherA, kRoomA, 1, 3, 2, false, true},
        {kTeacherA, kRoomA, 1, 5, 1, true, false},
        {kTeacherA, kRoomA, 1, 6, 1, true, true},
        {kTeacherA, kRoomA, 1, 6, 1, false, false},
        {kTeacherA, kRoomA, 1, 5, 3, false, false},
        {kTeacherA, kRoomA, 2, 4, 3, true, false},
        {kTeacherA, kRoomA, 0, 14, 3, false, true}, // runs past period 15
        {kTeacherA, kRoomA, 0, -1, 2, false, true}, // starts before period 0
        {kTeacherA, kRoomA, 0, 13, 3, false, false},
        {kTeacherA, kRoomA, 1, 4, 0, true, false}, // an empty run
        {kTeacherB, kRoomB, 1, 4, 1, true, false}, // other records are free
        {99, 98, 1, 4, 3, true, false},            // no record: never busy
        {0, 0, 1, 4, 3, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTeacherBusy(c.teacher, c.day, c.period, c.count, c.respect), c.busy)
            << c.teacher << " " << c.day << "/" << c.period << "+" << c.count;
        EXPECT_EQ(IsRoomBusy(c.room, c.day, c.period, c.count, c.respect), c.busy)
            << c.room << " " << c.day << "/" << c.period << "+" << c.count;
    }
}

} // namespace
} // namespace horalis::testing
