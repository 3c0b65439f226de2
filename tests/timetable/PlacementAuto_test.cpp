// The first-fit placement of the automatic arrangement and its lines in the arrangement log.
#include "PlacementFixture.h"

#include "data/ArrangementLog.h"
#include "data/TableOrder.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "timetable/AutoPlacement.h"

#include <string>

namespace horalis::testing {
namespace {

class PlacementAuto : public PlacementTest {
public:
    // Class symbols, subject and teacher names for the log; the log exists empty.
    void SetUp() override {
        PlacementTest::SetUp();
        for (ClassRecord& row : Data().classes) {
            if (row.id == kMorningClass) CopyText(row.symbol, Utf8ToCp1251("10а"));
        }
        CopyText(Data().subjects[0].name, Utf8ToCp1251("Математика"));
        CopyText(Data().teachers[0].name, Utf8ToCp1251("Иванов"));
        CopyText(Data().teachers[1].name, Utf8ToCp1251("Петров"));
        ASSERT_TRUE(ArrangementLog::Create());
    }
    static std::string Log() { return ReadWholeFile(ArrangementLog::Path()).value_or("?"); }
    // Every slot of days 0..4 of the class gets the flag.
    void BlockWeek(EntityId classId) {
        for (int day = 0; day < 5; ++day) {
            for (LessonSlot& slot : Class(classId).slots[day]) slot.flags |= SlotBlocked;
        }
    }
};

TEST_F(PlacementAuto, MorningPeriodOneOnEveryDayBeforePeriodTwoAndZeroLast) {
    // Each subject can take a day once; five maths lessons fill period 1 of the week.
    for (int day = 0; day < 5; ++day) {
        ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 1, Lesson(kMaths, kTeacherA)));
        EXPECT_EQ(Slot(kMorningClass, day, 1).subject[0], kMaths) << day;
    }
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 1, Lesson(kHistory)));
    EXPECT_EQ(Slot(kMorningClass, 0, 2).subject[0], kHistory);
    // With periods 1..15 taken everywhere only period 0 is left.
    for (int day = 0; day < 5; ++day) {
        for (int period = 1; period < kPeriods; ++period) {
            if (!IsOccupied(Slot(kMorningClass, day, period))) {
                Put(kMorningClass, day, period, 1, Lesson(kArt));
            }
        }
    }
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 1, Lesson(kSport)));
    EXPECT_EQ(Slot(kMorningClass, 0, 0).subject[0], kSport);
    EXPECT_STORE_CONSISTENT();
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
}

TEST_F(PlacementAuto, AfternoonClassStartsAtTheAfternoonPeriodAndWraps) {
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kAfternoonClass), 2, Lesson(kMaths)));
    EXPECT_EQ(Slot(kAfternoonClass, 0, 8).subject[0], kMaths);
    EXPECT_EQ(Slot(kAfternoonClass, 0, 9).subject[0], kMaths);
    // A block of 9 fits only from period 7 down: 8 + 9 > 16, so the search wraps to 0.
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kAfternoonClass), 9, Lesson(kHistory)));
    EXPECT_EQ(Slot(kAfternoonClass, 1, 0).subject[0], kHistory);
    EXPECT_EQ(Slot(kAfternoonClass, 1, 8).subject[0], kHistory);
}

TEST_F(PlacementAuto, PlacesThatBreakARuleAreSkipped) {
    Class(kMorningClass).slots[0][1].flags |= SlotBlocked;
    BusyTeacher(kTeacherA, 1, 1);
    CloseTeacher(kTeacherA, 2, 1);
    Put(kMorningClass, 3, 5, 1, Lesson(kMaths));
    BusyRoom(kRoomA, 4, 2); // the home room of 10 а
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 2,
                                         Lesson(kMaths, kTeacherA, 0, RoomKindClassRoom)));
    // Day 0: blocked; day 1: teacher busy; day 2: teacher closed; day 3: maths already;
    // day 4: home room busy at period 2. Period 2 of day 0 is the first that passes.
    EXPECT_FALSE(IsOccupied(Slot(kMorningClass, 4, 1)));
    EXPECT_EQ(Slot(kMorningClass, 0, 2).subject[0], kMaths);
    EXPECT_EQ(Slot(kMorningClass, 0, 3).room[0], kRoomA);
    EXPECT_EQ(EntityId{RoomCell(kRoomA, 0, 3).occupant}, kMorningClass);
    EXPECT_STORE_CONSISTENT();
}

TEST_F(PlacementAuto, WithoutRoomsTheLessonTakesNone) {
    Settings().UseRooms = 0;
    BusyRoom(kRoomA, 0, 1);
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 1,
                                         Lesson(kMaths, kTeacherA, kRoomB, RoomKindClassRoom)));
    EXPECT_EQ(Slot(kMorningClass, 0, 1).room[0], 0);
    EXPECT_EQ(Slot(kMorningClass, 0, 1).roomKind[0], RoomKindClassRoom);
    EXPECT_EQ(EntityId{RoomCell(kRoomB, 0, 1).occupant}, 0);
}

TEST_F(PlacementAuto, ClosedTeacherPeriodsCountOnlyWhenPreferencesAreRespected) {
    for (int day = 0; day < 5; ++day) CloseTeacher(kTeacherB, day, 1);
    Settings().RespectTeacherPreferences = 0;
    ASSERT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 1, Lesson(kMusic, kTeacherB)));
    EXPECT_EQ(Slot(kMorningClass, 0, 1).subject[0], kMusic);
}

TEST_F(PlacementAuto, AnUnplacedLessonIsLoggedOnceWithItsHeader) {
    BlockWeek(kMorningClass);
    const LessonSlot lesson =
        TwoGroupLesson(kMaths, kTeacherA, 0, RoomKindNone, kMaths, kTeacherB, 0, RoomKindNone);
    const ClassTimetable before = Class(kMorningClass);
    EXPECT_FALSE(PlaceLessonAutomatically(Class(kMorningClass), 2, lesson));
    EXPECT_TRUE(Timetable().hoursLeftUnplanned);
    EXPECT_EQ(std::memcmp(&before, &Class(kMorningClass), sizeof before), 0);
    const std::string first =
        Utf8ToCp1251("\r\n Непланирани часове\r\n\r\n 10а, Математика, 2 ч., Иванов, Петров");
    EXPECT_EQ(Cp1251ToUtf8(Log()), Cp1251ToUtf8(first));

    // A second one adds its line only; missing subject and teachers are left out.
    EXPECT_FALSE(PlaceLessonAutomatically(Class(kMorningClass), 1, Lesson(77, 99)));
    EXPECT_EQ(Cp1251ToUtf8(Log()), Cp1251ToUtf8(first + Utf8ToCp1251("\r\n 10а, 1 ч.")));
}

TEST_F(PlacementAuto, TheHeaderIsNotWrittenAgainWhileTheFlagIsSet) {
    Timetable().hoursLeftUnplanned = true;
    EXPECT_FALSE(PlaceLessonAutomatically(Class(kMorningClass), 17, Lesson(kMaths, kTeacherC)));
    EXPECT_EQ(Cp1251ToUtf8(Log()), "\r\n 10а, Математика, 17 ч., "); // teacher C has no name
}

TEST_F(PlacementAuto, NothingToPlaceIsNoFailure) {
    EXPECT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 2, LessonSlot{}));
    EXPECT_TRUE(PlaceLessonAutomatically(Class(kMorningClass), 0, Lesson(kMaths)));
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
    EXPECT_EQ(Log(), "");
}

} // namespace
} // namespace horalis::testing
