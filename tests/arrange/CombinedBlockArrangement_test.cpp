// The arrangement with rooms of a combined block whose rows share one combined number: a
// combined English lesson of 5 а and 5 б with one teacher, and a German lesson in each class
// with a teacher of its own in a specialised room. The two German lessons are two lessons: the
// placement and the exchanges never put them into one room; with a single German room the
// block cannot stand.
#include "ArrangementFixture.h"
#include "tests/support/RoomBookings.h"

#include "arrange/InitialArrangement.h"
#include "optimise/Random.h"

#include <string>

namespace horalis::testing {
namespace {

constexpr EntityId kSecondGermanTeacher = 90;
constexpr EntityId kGermanRoom1 = 71, kGermanRoom2 = 72;
constexpr uint8_t kBlockNumber = 3;

class CombinedBlockArrangement : public ArrangementTest {
protected:
    void UseSchoolWithBlock(int germanRooms) {
        UseSmallSchool();
        AddTeacher(kSecondGermanTeacher, "Шулц");
        for (int i = 0; i < germanRooms; ++i) {
            const EntityId room = i == 0 ? kGermanRoom1 : kGermanRoom2;
            AddRoomRow(room, i == 0 ? "401" : "402");
            Data().roomSubjects.Append(RoomLink{room, kGerman});
        }
        for (const auto& [classId, german] :
             {std::pair<EntityId, EntityId>{k5a, kGermanTeacher},
              std::pair<EntityId, EntityId>{k5b, kSecondGermanTeacher}}) {
            InsertRow(classId, {8, kEnglish, 2, BlockingEven, RoomKindNone, kEnglishTeacher, 0, 0,
                                kBlockNumber});
            InsertRow(classId, {8, kGerman, 2, BlockingEven, RoomKindSpecialised, german, 0, 0,
                                kBlockNumber});
        }
        ClearTimetableStore();
        ResetTimetableModel();
    }
    // A row at the end of the class's own rows (they must stay together).
    static void InsertRow(EntityId classId, const HoursRow& spec) {
        const RowRun rows = ClassHoursOf(classId);
        AddHours(classId, spec);
        const ClassHoursRecord row = Data().classHours[Data().classHours.Count() - 1];
        Data().classHours.Remove(Data().classHours.Count() - 1);
        Data().classHours.Insert(rows.first + rows.count, row);
    }
    // German lessons of the class, all or only those given a room.
    static int GermanLessons(EntityId classId, bool withRoom) {
        int count = 0;
        const ClassTimetable& record = *FindClassTimetable(classId);
        for (int day = 0; day < WeekDays(); ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                for (int part = 0; part < kLessonParts; ++part) {
                    if (slot.subject[part] == kGerman && (!withRoom || slot.room[part] != 0)) {
                        ++count;
                    }
                }
            }
        }
        return count;
    }
};

TEST_F(CombinedBlockArrangement, GermanGroupsNeverShareARoom) {
    for (int germanRooms : {1, 2}) {
        for (uint64_t seed : {3u, 11u, 29u}) {
            SCOPED_TRACE(std::to_string(germanRooms) + " German room(s), seed " +
                         std::to_string(seed));
            UseSchoolWithBlock(germanRooms);
            SeedRandom(seed);
            ASSERT_TRUE(RunInitialArrangement(true, true, {}).written);
            EXPECT_EQ(DoubleBookedRoom(), "");
            EXPECT_FALSE(CheckTimetableConsistency());
            const int german = GermanLessons(k5a, false) + GermanLessons(k5b, false);
            if (germanRooms == 2) {
                // A room for each group: the block stands, every German lesson in its room.
                EXPECT_GT(german, 0);
                EXPECT_EQ(GermanLessons(k5a, true) + GermanLessons(k5b, true), german);
            } else {
                // One room cannot hold both groups: the block is left unplaced (and logged).
                EXPECT_EQ(german, 0);
            }
            ReleaseSchoolData();
            ClearTimetableStore();
        }
    }
}

} // namespace
} // namespace horalis::testing
