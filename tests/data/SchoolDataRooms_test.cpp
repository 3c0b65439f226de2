// Rooms, their links and restrictions, teacher preferences, groups of incompatible subjects.
#include "SchoolDataSupport.h"

#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SubjectGroups.h"
#include "data/Teachers.h"

#include <vector>

namespace horalis::sdtest {
namespace {

// Tests rooms and the tables tied to them, with subjects 1 to 3 and two teachers added in SetUp.
// Rooms sort by the text of their number. Subject and teacher link lists replace a room's run of
// links, refuse unknown ids and repeats, and write only on a change and when asked. RoomAccepts
// checks a subject and teacher against a room's links. Teacher preferences and room restrictions
// are period masks kept in id order, and subject groups store one row per class and subject under
// a group number.
class SchoolDataRooms : public SchoolDataTest {
protected:
    void SetUp() override {
        SchoolDataTest::SetUp();
        for (SubjectRecord r :
             {Subject(1, "01", "A"), Subject(2, "02", "B"), Subject(3, "03", "C")})
            Data().subjects.Append(r);
        for (const char* name : {"Първи", "Втори"}) AddTeacher(Teacher("1", name));
    }
};

// Room numbers in table order.
std::vector<std::string> RoomNumbers() {
    std::vector<std::string> numbers;
    for (const RoomRecord& r : Data().rooms) numbers.emplace_back(r.number);
    return numbers;
}

// The partner ids of one room's links, in table order.
std::vector<EntityId> Partners(const RecordTable<RoomLink>& links, EntityId room) {
    std::vector<EntityId> ids;
    for (const RoomLink& link : links)
        if (link.room == room) ids.push_back(link.partner);
    return ids;
}

// Builds a mask with only the first period byte set, which is enough to tell masks apart.
PeriodMaskRecord Mask(EntityId id, uint8_t firstPeriod) {
    PeriodMaskRecord r{};
    r.id = id;
    r.periods[0] = firstPeriod;
    return r;
}

// Numbers compare as text, so 07 precedes 10 and 10 precedes 2. Room 2, numbered 10, moves between
// 2 and 7 once it is renumbered 3. morningClass is derived, so the edit's 1001 is dropped. A room
// not in the table fails.
TEST_F(SchoolDataRooms, RoomsKeepTheTextOrderOfTheirNumbers) {
    for (const char* number : {"2", "10", "07", "7"}) AddRoom(Room(number));
    EXPECT_EQ(RoomNumbers(), (std::vector<std::string>{"07", "10", "2", "7"}));
    RoomRecord edited = Data().rooms[FindRoom(2)]; // "10"
    Put(edited.number, "3");
    edited.morningClass = 1001; // derived: ignored
    EXPECT_EQ(UpdateRoom(edited), UpdateResult::Changed);
    EXPECT_EQ(RoomNumbers(), (std::vector<std::string>{"07", "2", "3", "7"}));
    EXPECT_EQ(Data().rooms[FindRoom(2)].morningClass, 0);
    EXPECT_EQ(UpdateRoom(Data().rooms[0]), UpdateResult::Unchanged);
    EXPECT_EQ(UpdateRoom(Room("9")), UpdateResult::Failed);
    EXPECT_TRUE(DataFileExists(DataFile::Rooms));
}

// Room 1's links stand before room 2's though written later, so the table is ordered by room.
TEST_F(SchoolDataRooms, LinkListsReplaceTheRoomsRunOrChangeNothing) {
    const EntityId first = AddRoom(Room("1"));
    const EntityId second = AddRoom(Room("2"));
    ASSERT_TRUE(ReplaceRoomSubjects(second, {3}, true));
    // Unknown subjects and a repeated id are refused; the rest stand in the given order.
    ASSERT_TRUE(ReplaceRoomSubjects(first, {2, 9, 1, 2}, true));
    EXPECT_EQ(Partners(Data().roomSubjects, first), (std::vector<EntityId>{2, 1}));
    EXPECT_EQ(Data().roomSubjects[0].room, first); // placed before the links of room 2
    // With the file deleted, its absence shows whether a call wrote it. An unchanged run writes
    // nothing, and write=false changes memory without writing.
    ASSERT_TRUE(DeleteFileRetrying(DataFilePath(DataFile::RoomsSubjects)));
    ASSERT_TRUE(ReplaceRoomSubjects(first, {2, 1}, true)); // the same run: nothing written
    EXPECT_FALSE(DataFileExists(DataFile::RoomsSubjects));
    ASSERT_TRUE(ReplaceRoomSubjects(first, {1}, false)); // not asked to write
    EXPECT_FALSE(DataFileExists(DataFile::RoomsSubjects));
    // An empty list removes the room's links and writes the file. A room that does not exist
    // returns true and stores nothing.
    ASSERT_TRUE(ReplaceRoomSubjects(first, {}, true));
    EXPECT_TRUE(Partners(Data().roomSubjects, first).empty());
    EXPECT_TRUE(DataFileExists(DataFile::RoomsSubjects));
    ASSERT_TRUE(ReplaceRoomTeachers(99, {1}, true)); // no such room
    EXPECT_EQ(Data().roomTeachers.Count(), 0);
}

// A room with no links accepts any subject and teacher. The lab allows only subject 3 and teacher
// 2, and teacher 0 passes the teacher check.
TEST_F(SchoolDataRooms, ARoomAcceptsWhatItsLinksAllow) {
    const EntityId open = AddRoom(Room("1"));
    const EntityId lab = AddRoom(Room("2"));
    EXPECT_TRUE(ReplaceRoomSubjects(lab, {3}, true));
    EXPECT_TRUE(ReplaceRoomTeachers(lab, {2}, true));
    struct Case {
        EntityId room;
        EntityId subject;
        EntityId teacher;
        bool accepts;
    } cases[] = {
        {open, 1, 1, true}, {lab, 3, 2, true},  {lab, 3, 0, true},
        {lab, 3, 1, false}, {lab, 1, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomAccepts(c.room, c.subject, c.teacher), c.accepts)
            << c.room << " " << c.subject << " " << c.teacher;
    // SomeRoomAccepts holds while the open room has no links. Once that room takes only subject 2,
    // no room accepts subject 1.
    EXPECT_TRUE(SomeRoomAccepts(1, 1));
    EXPECT_TRUE(ReplaceRoomSubjects(open, {2}, true));
    EXPECT_FALSE(SomeRoomAccepts(1, 1));
}

// Deleting a room removes its subject and teacher links, and the subject links file goes with the
// last link. Other rooms' links stay, and a second delete fails.
TEST_F(SchoolDataRooms, DeletingARoomTakesItsLinks) {
    const EntityId room = AddRoom(Room("1"));
    const EntityId other = AddRoom(Room("2"));
    EXPECT_TRUE(ReplaceRoomSubjects(room, {1, 2}, true));
    EXPECT_TRUE(ReplaceRoomTeachers(room, {1}, true));
    EXPECT_TRUE(ReplaceRoomTeachers(other, {2}, true));
    ASSERT_TRUE(DeleteRoom(room));
    EXPECT_EQ(Data().roomSubjects.Count(), 0);
    EXPECT_FALSE(DataFileExists(DataFile::RoomsSubjects));
    EXPECT_EQ(Partners(Data().roomTeachers, other), (std::vector<EntityId>{2}));
    EXPECT_FALSE(DeleteRoom(room));
}

// Masks stored out of order are kept by id, and an existing id is overwritten in place.
TEST_F(SchoolDataRooms, PeriodMasksAreStoredInIdOrderOnlyWhenChanged) {
    ASSERT_TRUE(StoreTeacherPreference(Mask(2, 1)));
    ASSERT_TRUE(StoreTeacherPreference(Mask(1, 4)));
    ASSERT_EQ(Data().teacherPreferences.Count(), 2);
    EXPECT_EQ(Data().teacherPreferences[0].id, 1);
    EXPECT_TRUE(FileExists(TeacherPreferencesPath()));
    ASSERT_TRUE(StoreTeacherPreference(Mask(1, 8))); // overwritten in place
    EXPECT_EQ(Data().teacherPreferences[FindTeacherPreference(1)].periods[0], 8);
    // With the file deleted, identical bytes and id 0 write nothing, while removing an entry
    // writes the file again.
    ASSERT_TRUE(DeleteFileRetrying(TeacherPreferencesPath()));
    ASSERT_TRUE(StoreTeacherPreference(Mask(1, 8))); // the same bytes: nothing written
    ASSERT_TRUE(StoreTeacherPreference(Mask(0, 8))); // id 0: nothing
    EXPECT_FALSE(FileExists(TeacherPreferencesPath()));
    ASSERT_TRUE(RemoveTeacherPreference(2));
    EXPECT_EQ(FindTeacherPreference(2), -1);
    EXPECT_TRUE(FileExists(TeacherPreferencesPath()));

    const EntityId room = AddRoom(Room("1"));
    ASSERT_TRUE(StoreRoomRestriction(Mask(room, 3)));
    EXPECT_TRUE(FileExists(RoomRestrictionsPath()));
    ASSERT_TRUE(RemoveRoomRestriction(room));
    EXPECT_EQ(Data().roomRestrictions.Count(), 0);
    ASSERT_TRUE(DeleteFileRetrying(RoomRestrictionsPath()));
    // Removing a restriction that is not there still returns true and writes nothing.
    ASSERT_TRUE(RemoveRoomRestriction(room)); // none left: nothing written
    EXPECT_FALSE(FileExists(RoomRestrictionsPath()));
}

// StoreSubjectGroup takes a group number, 0 for a new group, then classes and subjects. It stores
// one row per class and subject and returns the group number, or 0 when it refuses.
TEST_F(SchoolDataRooms, SubjectGroupsTakeTheFirstFreeNumberAndNeedTwoSubjects) {
    EXPECT_EQ(StoreSubjectGroup(0, {501}, {1}), 0); // one subject is no group
    EXPECT_EQ(StoreSubjectGroup(0, {}, {1, 2}), 0); // nor one without classes
    EXPECT_FALSE(DataFileExists(DataFile::SubjectGroups));
    // Classes 502 and 501 with subjects 2 and 1 give four rows sorted by class, group and subject,
    // numbered 1 as the first free group.
    EXPECT_EQ(StoreSubjectGroup(0, {502, 501}, {2, 1}), 1);
    EXPECT_EQ(Data().subjectGroups.Count(), 4);
    EXPECT_EQ(Data().subjectGroups[0].classId, 501); // class, group, subject order
    EXPECT_EQ(+Data().subjectGroups[0].subject, 1);
    EXPECT_EQ(StoreSubjectGroup(0, {501}, {1, 3}), 2);
    // Editing group 1 replaces its four rows with two, so with group 2's two rows the count stays
    // 4.
    EXPECT_EQ(StoreSubjectGroup(1, {503}, {2, 3}), 1); // an edited group replaces its rows
    EXPECT_EQ(Data().subjectGroups.Count(), 4);
    // A row is refused when it repeats an existing row or has group or subject 0.
    EXPECT_FALSE(AddSubjectGroupRow(SubjectGroupRecord{503, 1, 2})); // exact repeat
    EXPECT_FALSE(AddSubjectGroupRow(SubjectGroupRecord{503, 0, 2}));
    EXPECT_FALSE(AddSubjectGroupRow(SubjectGroupRecord{503, 4, 0}));
    // Deleting group 2 frees its number, and deleting the last group removes the file.
    ASSERT_TRUE(DeleteSubjectGroup(2));
    EXPECT_EQ(FreeSubjectGroupNumber(), 2);
    EXPECT_EQ(Data().subjectGroups.Count(), 2);
    ASSERT_TRUE(DeleteSubjectGroup(1));
    EXPECT_FALSE(DataFileExists(DataFile::SubjectGroups));
}

} // namespace
} // namespace horalis::sdtest
