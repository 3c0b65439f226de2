// The room distribution command's work: the log with its heading and shortage lines, the
// switched-on and saved UseRooms setting, the saved timetable, and the log taken away after.
#include "OptimiseFixture.h"

#include "data/ArrangementLog.h"
#include "optimise/RoomPlanning.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"

#include <string>

namespace horalis::testing {
namespace {

class RoomPlanningTest : public SmallSchoolTest {
protected:
    void TearDown() override {
        ResetClock();
        SmallSchoolTest::TearDown();
    }
    // Saves the store as the final timetable and empties the store.
    static void SaveFinal() {
        ASSERT_TRUE(SaveTimetable(FinalTimetable));
        ClearTimetableStore();
        ResetTimetableModel();
    }
    static std::string Heading() { return Utf8ToCp1251("\r\n Недостиг на кабинети\r\n"); }
};

TEST_F(RoomPlanningTest, ShortageIsLoggedAndTheRoomsAreSaved) {
    Settings().UseRooms = 0;
    Put(kClassA, 0, 1, 1, Lesson(kChemistry, kTeacherChemistry));
    Put(kClassB, 0, 1, 1, Lesson(kChemistry, kTeacherSport));
    SaveFinal();

    EXPECT_EQ(PlanRooms().shortage, 1);

    const std::string expectedLog =
        Heading() + Utf8ToCp1251("\r\n 10 б, Химия, Георгиев, Понеделник, 1 ч.");
    EXPECT_EQ(ReadWholeFile(ArrangementLog::Path()).value_or(""), expectedLog);
    EXPECT_TRUE(Settings().UseRooms);
    const std::string settings = ReadWholeFile(ArrangementSettingsPath()).value_or("");
    ASSERT_EQ(settings.size(), sizeof(ArrangementSettings));
    EXPECT_EQ(settings[offsetof(ArrangementSettings, UseRooms)], 1);

    // The file holds the rooms: a reload finds them and keeps UseRooms on.
    Settings().UseRooms = 0;
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(Slot(kClassA, 0, 1).room[0], kLab);
    EXPECT_EQ(EntityId{RoomCell(kLab, 0, 1).occupant}, kClassA);
    EXPECT_TRUE(Settings().UseRooms);

    EXPECT_EQ(TakeRoomShortageReport(), expectedLog);
    EXPECT_FALSE(FileExists(ArrangementLog::Path()));
}

TEST_F(RoomPlanningTest, WithoutShortageOnlyTheHeadingIsWrittenAndTheLogGoes) {
    // The timetable holds rooms already, so UseRooms stays on and "Horalis.cfg" is not written.
    LessonSlot lesson = Lesson(kChemistry, kTeacherChemistry);
    lesson.room[0] = kGym;
    lesson.roomKind[0] = RoomKindSpecialised;
    Put(kClassA, 0, 1, 1, lesson);
    SaveFinal();

    EXPECT_EQ(PlanRooms().shortage, 0);
    EXPECT_EQ(Slot(kClassA, 0, 1).room[0], kLab);
    EXPECT_FALSE(FileExists(ArrangementSettingsPath()));
    EXPECT_EQ(TakeRoomShortageReport(), Heading());
    EXPECT_FALSE(FileExists(ArrangementLog::Path()));
    EXPECT_EQ(TakeRoomShortageReport(), "");
}

TEST_F(RoomPlanningTest, RunsWithoutAReportWhenTheLogCannotBeCreated) {
    ASSERT_TRUE(MakeFolders(ArrangementLog::Path())); // a folder stands where the log goes
    // The writer's ten-second retries pass at once.
    uint64_t now = 0;
    SetClock({[&now] { return now += 1000; }, [](unsigned) {}});
    Put(kClassA, 0, 1, 1, Lesson(kChemistry, kTeacherChemistry));
    Put(kClassB, 0, 1, 1, Lesson(kChemistry, kTeacherSport));
    SaveFinal();

    EXPECT_EQ(PlanRooms().shortage, 1);
    LoadTimetable(FinalTimetable, true);
    EXPECT_EQ(Slot(kClassA, 0, 1).room[0], kLab);
    EXPECT_TRUE(FolderExists(ArrangementLog::Path()));
}

} // namespace
} // namespace horalis::testing
