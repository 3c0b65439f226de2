// The test of a combined group's lesson in one member class and the rooms shared through the
// GroupRoomList.
#include "RegulationFixture.h"
#include "regulation/GroupLessons.h"

#include <ostream>

namespace horalis::testing {
namespace {

// Home rooms take history only; the two labs take music and sport; nothing takes geography.
class GroupLessonTest : public ArrangeTest {
protected:
    // Links kRoom1 to kRoom3 with history and both labs with music and sport, then empties the
    // group room list so that no entry from an earlier test can be found again.
    void SetUp() override {
        ArrangeTest::SetUp();
        for (EntityId room : {kRoom1, kRoom2, kRoom3}) Data().roomSubjects.Append({room, kHistory});
        for (EntityId room : {kLab1, kLab2}) {
            Data().roomSubjects.Append({room, kMusic});
            Data().roomSubjects.Append({room, kSport});
        }
        ClearGroupRoomList();
    }
    // Empties the list again so that the entries this test leaves behind do not reach the next
    // one.
    void TearDown() override {
        ClearGroupRoomList();
        ArrangeTest::TearDown();
    }
    // Passes 1 as the part count, so only part 0 of the content is tested.
    bool Test(EntityId classId, int day, int period, int length, const LessonSlot& content) {
        return TestGroupLesson(Class(classId), day, period, length, 1, content);
    }
    // Copies entry i without a range check; callers assert the count first.
    static GroupRoomEntry Entry(int i) { return GroupRooms().entries[i]; }
};

// A run on an empty day, whose content has no room kind, passes and records no room.
TEST_F(GroupLessonTest, EmptyRunWithoutRoomsPasses) {
    EXPECT_TRUE(Test(kClass5a, 0, 1, 2, Lesson(kMusic, kTeacherA)));
    EXPECT_EQ(GroupRooms().count, 0);
}

// Each case names a run that collides with exactly one thing placed in Refuses.
struct RefusalCase {
    const char* name;
    int day, period, length;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) {
    return out << c.name;
}

// 5a holds: history at (0, 2), a blocked slot at (1, 3); teacher A teaches 5b at (2, 2) and
// is unavailable at (3, 1); music is already taught at (4, 5).
// clang-format off
const RefusalCase kRefusals[] = {
    {"OccupiedSlot", 0, 1, 2},        {"BlockedSlot", 1, 2, 2},
    {"SubjectOnTheDay", 4, 1, 1},     {"TeacherBusy", 2, 1, 2},
    {"TeacherUnavailable", 3, 1, 1},  {"PastTheLastPeriod", 0, 15, 2},
    {"DayOutsideTheWeek", 5, 1, 1},   {"NegativePeriod", 0, -1, 1},
};
// clang-format on

class GroupRefusalTest : public GroupLessonTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

// All cases test music with teacher A in 5a. For example, OccupiedSlot's run of periods 1 and 2 on
// day 0 reaches history at period 2, and TeacherBusy's run on day 2 reaches teacher A's lesson for
// 5b at period 2.
TEST_P(GroupRefusalTest, Refuses) {
    const RefusalCase& c = GetParam();
    Put(kClass5a, 0, 2, 1, Lesson(kHistory));
    Class(kClass5a).slots[1][3].flags |= SlotBlocked;
    Put(kClass5b, 2, 2, 1, Lesson(kSport, kTeacherA));
    FindTeacherTimetable(kTeacherA)->cells[3][1].flags |= CellUnavailable;
    Put(kClass5a, 4, 5, 1, Lesson(kMusic));
    EXPECT_FALSE(Test(kClass5a, c.day, c.period, c.length, Lesson(kMusic, kTeacherA)));
}

INSTANTIATE_TEST_SUITE_P(Runs, GroupRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the preference setting is off, the cell that refused TeacherUnavailable is no longer
// checked.
TEST_F(GroupLessonTest, UnavailableTeacherPassesWhenPreferencesAreIgnored) {
    FindTeacherTimetable(kTeacherA)->cells[3][1].flags |= CellUnavailable;
    Settings().RespectTeacherPreferences = 0;
    EXPECT_TRUE(Test(kClass5a, 3, 1, 1, Lesson(kMusic, kTeacherA)));
}

// Teacher B, who teaches part 1, is busy with 10a at (0, 1). With a part count of 1 that conflict
// is never seen; with 2 it refuses.
TEST_F(GroupLessonTest, EveryPartsTeacherMustBeFree) {
    LessonSlot content = Lesson(kSport, kTeacherA);
    content.subject[1] = kSport;
    content.teacher[1] = kTeacherB;
    Put(kClass10a, 0, 1, 1, Lesson(kHistory, kTeacherB));
    EXPECT_TRUE(TestGroupLesson(Class(kClass5a), 0, 1, 1, 1, content)); // part 1 not tested
    EXPECT_FALSE(TestGroupLesson(Class(kClass5a), 0, 1, 1, 2, content));
}

// The slot names no room. The test takes 5a's home room, kRoom1, and records it for part 0
// together with the subject and teacher.
TEST_F(GroupLessonTest, HomeRoomIsRecorded) {
    EXPECT_TRUE(Test(kClass5a, 0, 1, 2, Lesson(kHistory, kTeacherA, 0, RoomKindClassRoom)));
    ASSERT_EQ(GroupRooms().count, 1);
    const GroupRoomEntry entry = Entry(0);
    EXPECT_EQ(entry.classId, kClass5a);
    EXPECT_EQ(entry.part, 0);
    EXPECT_EQ(EntityId{entry.subject}, kHistory);
    EXPECT_EQ(entry.teacher, kTeacherA);
    EXPECT_EQ(entry.room, kRoom1);
    EXPECT_EQ(FindGroupRoom(kClass5a, kHistory, kTeacherA), kRoom1);
}

// 10a holds kRoom1 at period 2, inside 5a's run of periods 1 and 2, so the home room is busy.
TEST_F(GroupLessonTest, OccupiedHomeRoomRefuses) {
    Put(kClass10a, 0, 2, 1, Lesson(kHistory, 0, kRoom1, RoomKindSpecialised));
    EXPECT_FALSE(Test(kClass5a, 0, 1, 2, Lesson(kHistory, kTeacherA, 0, RoomKindClassRoom)));
    // Unavailability of the home room is not looked at.
    FindRoomTimetable(kRoom2)->cells[0][1].flags |= CellUnavailable;
    EXPECT_TRUE(Test(kClass5b, 0, 1, 2, Lesson(kHistory, kTeacherA, 0, RoomKindClassRoom)));
}

// The test passes and adds no entry, since 6a's lesson has no home room to take.
TEST_F(GroupLessonTest, ClassWithoutHomeRoomPassesWithoutEntry) {
    EXPECT_TRUE(Test(kClass6a, 0, 1, 1, Lesson(kHistory, kTeacherA, 0, RoomKindClassRoom)));
    EXPECT_EQ(GroupRooms().count, 0);
}

// kLab1 comes before kLab2. A lab taken at the slot is skipped, and once both labs are taken the
// test refuses.
TEST_F(GroupLessonTest, SpecialisedRoomIsTheFirstFreeCandidate) {
    const LessonSlot music = Lesson(kMusic, kTeacherA, 0, RoomKindSpecialised);
    EXPECT_TRUE(Test(kClass5a, 0, 1, 1, music));
    EXPECT_EQ(FindGroupRoom(kClass5a, kMusic, kTeacherA), kLab1);

    ClearGroupRoomList();
    Put(kClass10a, 0, 1, 1, Lesson(kSport, 0, kLab1, RoomKindSpecialised));
    EXPECT_TRUE(Test(kClass5a, 0, 1, 1, music));
    EXPECT_EQ(FindGroupRoom(kClass5a, kMusic, kTeacherA), kLab2);

    ClearGroupRoomList();
    Put(kClass10b, 0, 1, 1, Lesson(kSport, 0, kLab2, RoomKindSpecialised));
    EXPECT_FALSE(Test(kClass5a, 0, 1, 1, music));
}

// No room is linked to geography, yet the test passes and records the entry with room 0.
TEST_F(GroupLessonTest, NoFittingRoomGivesRoomZero) {
    EXPECT_TRUE(Test(kClass5a, 0, 1, 1, Lesson(kGeography, kTeacherA, 0, RoomKindSpecialised)));
    ASSERT_EQ(GroupRooms().count, 1);
    EXPECT_EQ(Entry(0).room, 0);
    EXPECT_EQ(FindGroupRoom(kClass5a, kGeography, kTeacherA), 0);
}

// Once kLab1 is linked to teacher B, it is no longer a candidate for teacher A, so kLab2 is
// chosen.
TEST_F(GroupLessonTest, TeacherLinksNarrowTheCandidates) {
    Data().roomTeachers.Append({kLab1, kTeacherB});
    EXPECT_TRUE(Test(kClass5a, 0, 1, 1, Lesson(kMusic, kTeacherA, 0, RoomKindSpecialised)));
    EXPECT_EQ(FindGroupRoom(kClass5a, kMusic, kTeacherA), kLab2);
}

// 5b finds the entry for music with teacher A and reuses kLab1. The count of 3 shows that 5a, 5b
// and 6a each add an entry, and 9a's refused test adds none.
TEST_F(GroupLessonTest, MembersShareTheRoomOfTheSameLesson) {
    const LessonSlot music = Lesson(kMusic, kTeacherA, 0, RoomKindSpecialised);
    EXPECT_TRUE(Test(kClass5a, 0, 1, 1, music));
    EXPECT_TRUE(Test(kClass5b, 0, 1, 1, music));
    EXPECT_EQ(FindGroupRoom(kClass5b, kMusic, kTeacherA), kLab1);
    // Another lesson of the group (other teacher) cannot take the room already chosen.
    EXPECT_TRUE(Test(kClass6a, 0, 1, 1, Lesson(kMusic, kTeacherB, 0, RoomKindSpecialised)));
    EXPECT_EQ(FindGroupRoom(kClass6a, kMusic, kTeacherB), kLab2);
    EXPECT_FALSE(Test(kClass9a, 0, 1, 1, Lesson(kSport, kTeacherC, 0, RoomKindSpecialised)));
    EXPECT_EQ(GroupRooms().count, 3);
}

// Both parts are tested, so each part records its own entry, and part 1 gets kLab2 because part 0
// already took kLab1. A lookup gives 0 unless class, subject and teacher all match an entry.
TEST_F(GroupLessonTest, FindGroupRoomMatchesClassSubjectAndTeacher) {
    LessonSlot content = Lesson(kMusic, kTeacherA, 0, RoomKindSpecialised);
    content.subject[1] = kSport;
    content.teacher[1] = kTeacherB;
    content.roomKind[1] = RoomKindSpecialised;
    EXPECT_TRUE(TestGroupLesson(Class(kClass5a), 0, 1, 1, 2, content));
    ASSERT_EQ(GroupRooms().count, 2);
    EXPECT_EQ(Entry(1).part, 1);
    EXPECT_EQ(FindGroupRoom(kClass5a, kMusic, kTeacherA), kLab1);
    EXPECT_EQ(FindGroupRoom(kClass5a, kSport, kTeacherB), kLab2);
    EXPECT_EQ(FindGroupRoom(kClass5a, kSport, kTeacherA), 0);
    EXPECT_EQ(FindGroupRoom(kClass5b, kMusic, kTeacherA), 0);
    ClearGroupRoomList();
    EXPECT_EQ(FindGroupRoom(kClass5a, kMusic, kTeacherA), 0);
}

} // namespace
} // namespace horalis::testing
