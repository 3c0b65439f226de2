// The combined block whose rows share one combined number: a combined English lesson of 10 а
// and 10 б with one teacher, and a German lesson in each class with a teacher of its own. The
// English lesson is one lesson and shares its room; the two German lessons are two lessons and
// never sit in one room, in the room distribution, in the exchanges of the arrangement and in
// the class optimisation, with one German room and with two.
#include "OptimiseFixture.h"
#include "tests/support/RoomBookings.h"

#include "regulation/RunExchange.h"
#include "optimise/ImprovementStep.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "optimise/RoomDistribution.h"

#include <string>

namespace horalis::testing {
namespace {

constexpr EntityId kEnglish = 7, kGerman = 8;
constexpr EntityId kTeacherEnglish = 15, kTeacherGermanA = 16, kTeacherGermanB = 17;
constexpr EntityId kLanguageRoom = 30, kGermanRoom1 = 31, kGermanRoom2 = 32;
constexpr uint8_t kBlockNumber = 5;

class CombinedBlockTest : public SmallSchoolTest {
protected:
    // The block's rows in both classes, and one or two German rooms.
    void BuildBlock(int germanRooms) {
        AddSubject(kEnglish, "Английски");
        AddSubject(kGerman, "Немски");
        AddTeacher(kTeacherEnglish, "Смит");
        AddTeacher(kTeacherGermanA, "Мюлер");
        AddTeacher(kTeacherGermanB, "Шулц");
        AddRoom(kLanguageRoom);
        Data().roomSubjects.Append(RoomLink{kLanguageRoom, kEnglish});
        for (int i = 0; i < germanRooms; ++i) {
            const EntityId room = i == 0 ? kGermanRoom1 : kGermanRoom2;
            AddRoom(room);
            Data().roomSubjects.Append(RoomLink{room, kGerman});
        }
        for (const auto& [classId, german] :
             {std::pair{kClassA, kTeacherGermanA}, std::pair{kClassB, kTeacherGermanB}}) {
            AddRowToClass(classId, kEnglish, RoomKindSpecialised, kTeacherEnglish);
            AddRowToClass(classId, kGerman, RoomKindSpecialised, german);
        }
        ClearTimetableStore();
        ResetTimetableModel();
    }
    static LessonSlot Block(EntityId germanTeacher) {
        LessonSlot slot = Lesson(kEnglish, kTeacherEnglish);
        slot.subject[1] = kGerman;
        slot.teacher[1] = germanTeacher;
        return Combined(slot, kBlockNumber);
    }
    static void PutBlock(int day, int period) {
        Put(kClassA, day, period, 1, Block(kTeacherGermanA));
        Put(kClassB, day, period, 1, Block(kTeacherGermanB));
    }
    // A week the optimisation can work on: the block on Tuesday, and lessons of the classes'
    // own teachers around it with windows to fill (no teacher in two classes at once).
    static void PutWeek() {
        PutBlock(1, 2);
        Put(kClassA, 0, 1, 2, Lesson(kMaths, kTeacherMaths));
        Put(kClassA, 1, 1, 1, Lesson(kMusic, kTeacherStudio));
        Put(kClassA, 2, 3, 1, Lesson(kChemistry, kTeacherChemistry));
        Put(kClassA, 3, 1, 1, Lesson(kSport, kTeacherSport));
        Put(kClassA, 3, 4, 1, Lesson(kIT, kTeacherStudio));
        Put(kClassB, 0, 3, 2, Lesson(kMaths, kTeacherMaths));
        Put(kClassB, 2, 4, 1, Lesson(kChemistry, kTeacherChemistry));
        Put(kClassB, 4, 1, 1, Lesson(kSport, kTeacherSport));
        Put(kClassB, 4, 3, 1, Lesson(kIT, kTeacherStudio));
    }

    // A class hours row appended to the class's own rows (they must stay together).
    static void AddRowToClass(EntityId classId, EntityId subject, uint8_t roomKind,
                              EntityId teacher) {
        const RowRun rows = ClassHoursOf(classId);
        ClassHoursRecord row{};
        row.classId = classId;
        row.block = 9;
        row.subject = subject;
        row.roomKind = roomKind;
        row.teachers[0] = teacher;
        row.combinedNumber = kBlockNumber;
        Data().classHours.Insert(rows.first + rows.count, row);
    }

    static EntityId GermanRoomOf(EntityId classId, int day, int period) {
        return Slot(classId, day, period).room[1];
    }
};

TEST_F(CombinedBlockTest, RoomDistributionGivesEachGermanGroupItsOwnRoom) {
    BuildBlock(2);
    PutBlock(1, 2);
    std::string report;
    EXPECT_EQ(DistributeRooms(&report), 0) << Cp1251ToUtf8(report);
    EXPECT_EQ(Slot(kClassA, 1, 2).room[0], kLanguageRoom);
    EXPECT_EQ(Slot(kClassB, 1, 2).room[0], kLanguageRoom);
    EXPECT_EQ(GermanRoomOf(kClassA, 1, 2), kGermanRoom1);
    EXPECT_EQ(GermanRoomOf(kClassB, 1, 2), kGermanRoom2);
    EXPECT_EQ(EntityId{RoomCell(kGermanRoom2, 1, 2).other}, kTeacherGermanB);
    EXPECT_EQ(DoubleBookedRoom(), "");
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(CombinedBlockTest, RoomDistributionReportsTheShortageOfTheOnlyGermanRoom) {
    BuildBlock(1);
    PutBlock(1, 2);
    std::string report;
    EXPECT_EQ(DistributeRooms(&report), 1);
    EXPECT_EQ(GermanRoomOf(kClassA, 1, 2), kGermanRoom1);
    EXPECT_EQ(GermanRoomOf(kClassB, 1, 2), 0);
    EXPECT_EQ(Cp1251ToUtf8(report), "\r\n 10 б, Немски, Шулц, Вторник, 2 ч.");
    EXPECT_EQ(DoubleBookedRoom(), "");
    EXPECT_FALSE(CheckTimetableConsistency());
}

struct RoomsCase {
    const char* name;
    int germanRooms;
};
const RoomsCase kRoomCases[] = {{"one German room", 1}, {"two German rooms", 2}};

TEST_F(CombinedBlockTest, ExchangesOfTheBlockKeepEveryRoomSingle) {
    for (const RoomsCase& c : kRoomCases) {
        SCOPED_TRACE(c.name);
        BuildBlock(c.germanRooms);
        PutWeek();
        DistributeRooms(nullptr);
        ASSERT_EQ(DoubleBookedRoom(), "");
        // The block to every free or exchangeable single period of the week and back.
        int made = 0;
        int day = 1;
        int period = 2;
        for (int toDay = 0; toDay < WeekDays(); ++toDay) {
            for (int toPeriod = 1; toPeriod < 7; ++toPeriod) {
                if (!TryExchange(Class(kClassA), day, period, toDay, toPeriod, 1, false)) continue;
                ++made;
                day = toDay;
                period = toPeriod;
                ASSERT_EQ(CombinedNumberOf(Slot(kClassB, day, period)), kBlockNumber);
                EXPECT_EQ(DoubleBookedRoom(), "") << "block moved to " << day << "/" << period;
                EXPECT_FALSE(CheckTimetableConsistency());
                // With two German rooms each group keeps one.
                if (c.germanRooms == 2) {
                    EXPECT_NE(GermanRoomOf(kClassA, day, period), 0);
                    EXPECT_NE(GermanRoomOf(kClassB, day, period), 0);
                }
            }
        }
        EXPECT_GT(made, 3);
        BuildSmallSchool();
    }
}

TEST_F(CombinedBlockTest, ClassOptimisationKeepsEveryRoomSingle) {
    for (const RoomsCase& c : kRoomCases) {
        SCOPED_TRACE(c.name);
        for (uint64_t seed : {1u, 7u, 23u}) {
            BuildBlock(c.germanRooms);
            PutWeek();
            DistributeRooms(nullptr);
            SeedRandom(seed);
            Worker().ImprovementMode = ClassImprovement;
            Worker().currentClass = 0;
            const unsigned before = ExchangesMade();
            for (int step = 0; step < 400; ++step) {
                ImprovementStep();
                const std::string doubled = DoubleBookedRoom();
                ASSERT_EQ(doubled, "") << "seed " << seed << ", step " << step;
            }
            EXPECT_GT(ExchangesMade(), before) << "seed " << seed;
            EXPECT_FALSE(CheckTimetableConsistency()) << "seed " << seed;
            BuildSmallSchool();
        }
    }
}

} // namespace
} // namespace horalis::testing
