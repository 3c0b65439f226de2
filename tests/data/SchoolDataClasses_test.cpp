// Classes: keys, order, the class grid, updates that change the key, home rooms.
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/Rooms.h"

#include <vector>

namespace horalis::sdtest {
namespace {

// Exercises the class table through the fixture's shared school data. AddClass, UpdateClass and
// DeleteClass keep each class under a key built from its grade and letter. They also keep the
// class grid and the rooms' morning and afternoon owners in step, and write or remove the classes
// file. A new letter moves a class to a new key and carries its hours rows and hour blocks with
// it. AssignHomeRooms settles clashes between records appended directly, and DeleteRoom clears the
// home room of its classes so that a reused room id is not inherited.
class SchoolDataClasses : public SchoolDataTest {};

// The key is grade times 100 plus the letter's index plus one: 10 б gives 1000 + 1 + 1 = 1002, and
// 5 а gives 501. The table ends up in key order whatever the order of adding, and the grid row for
// grade 5 sits at index 4.
TEST_F(SchoolDataClasses, AddStoresUnderTheClassKeyInIdOrder) {
    EXPECT_EQ(AddClass(Class(10, "Б")), 1002);
    EXPECT_EQ(AddClass(Class(5, "а")), 501);
    EXPECT_EQ(AddClass(Class(10, "а")), 1001);
    EXPECT_EQ(Ids(Data().classes), (std::vector<EntityId>{501, 1001, 1002}));
    const ClassRecord& tenB = Data().classes[FindClass(1002)];
    EXPECT_EQ(tenB.letter, L("б")); // stored lower case
    EXPECT_EQ(U(tenB.symbol), "10 б");
    EXPECT_EQ(ClassAt(10, 1), 1002);
    EXPECT_EQ(ClassAt(10, 2), 0);
    EXPECT_EQ(Data().classGrid[4][0], 501);
    EXPECT_TRUE(DataFileExists(DataFile::Classes));
}

// Each refused case returns 0 and adds nothing: a repeat given in either case, grades 0 and 14
// outside the key range, й, which has no index, and a Latin letter.
TEST_F(SchoolDataClasses, AddRefusesRepeatedAndKeylessClasses) {
    ASSERT_EQ(AddClass(Class(7, "в")), 703);
    struct Case {
        int grade;
        const char* letter;
    } refused[] = {{7, "в"}, {7, "В"}, {0, "а"}, {14, "а"}, {7, "й"}, {7, "z"}};
    for (const Case& c : refused) EXPECT_EQ(AddClass(Class(c.grade, c.letter)), 0) << c.letter;
    EXPECT_EQ(Data().classes.Count(), 1);
}

// A symbol already set on the record is kept as given, while an empty one is built from grade and
// letter, as with 10 б above.
TEST_F(SchoolDataClasses, AKeptSymbolIsNotReplaced) {
    ClassRecord r = Class(3, "а");
    Put(r.symbol, "3-А");
    AddClass(r);
    EXPECT_EQ(U(Data().classes[0].symbol), "3-А");
}

// An unedited copy reports Unchanged. term1Total comes from the hours rows, so the stored 0
// stands. An id that is not in the table, here 602, fails.
TEST_F(SchoolDataClasses, UpdateInPlaceAndNoChange) {
    AddClass(Class(6, "а"));
    ClassRecord edited = Data().classes[0];
    EXPECT_EQ(UpdateClass(edited), UpdateResult::Unchanged);
    edited.shift = 1;
    edited.term1Total = 33; // derived: ignored
    EXPECT_EQ(UpdateClass(edited), UpdateResult::Changed);
    EXPECT_EQ(Data().classes[0].shift, 1);
    EXPECT_EQ(Data().classes[0].term1Total, 0);
    ClassRecord stranger = Class(6, "б");
    stranger.id = 602;
    EXPECT_EQ(UpdateClass(stranger), UpdateResult::Failed);
}

// Letter г turns key 601 into 604, so the class's id changes. Its hours row and block are re-keyed
// to 604, the totals are recomputed from them, and the grid cell for а empties.
TEST_F(SchoolDataClasses, ANewLetterMovesTheClassWithItsHoursAndBlocks) {
    Data().subjects.Append(Subject(1, "01", "A"));
    AddClass(Class(6, "а"));
    AddClass(Class(6, "в"));
    ASSERT_TRUE(ReplaceClassHours(601, {Hours(0, 0, 1, 4)}));
    ASSERT_TRUE(ReplaceClassBlocks(601, {HourBlockRecord{601, 1, {2}, {2}}}));

    ClassRecord edited = Data().classes[FindClass(601)];
    edited.letter = L("г");
    EXPECT_EQ(UpdateClass(edited), UpdateResult::Changed);
    EXPECT_EQ(Ids(Data().classes), (std::vector<EntityId>{603, 604}));
    EXPECT_EQ(ClassAt(6, 0), 0);
    EXPECT_EQ(ClassAt(6, 3), 604);
    ASSERT_EQ(Data().classHours.Count(), 1);
    EXPECT_EQ(Data().classHours[0].classId, 604);
    EXPECT_EQ(Data().classes[FindClass(604)].term1Total, 4);
    ASSERT_EQ(Data().hourBlocks.Count(), 1);
    EXPECT_EQ(Data().hourBlocks[0].classId, 604);

    // Onto an existing class: refused, nothing moves.
    edited = Data().classes[FindClass(604)];
    // 6 в already holds key 603, so the move is refused and both keys stay as they are.
    edited.letter = L("в");
    EXPECT_EQ(UpdateClass(edited), UpdateResult::Failed);
    EXPECT_EQ(Ids(Data().classes), (std::vector<EntityId>{603, 604}));
    edited.letter = L("й");
    EXPECT_EQ(UpdateClass(edited), UpdateResult::Failed);
}

// Deleting an unknown key (202) fails. The class's hours rows stay in the hours table, and
// removing the last class removes the classes file.
TEST_F(SchoolDataClasses, DeleteLeavesTheHoursForTheCaller) {
    Data().subjects.Append(Subject(1, "01", "A"));
    AddClass(Class(2, "а"));
    EXPECT_TRUE(ReplaceClassHours(201, {Hours(0, 0, 1, 2)}));
    EXPECT_FALSE(DeleteClass(202));
    ASSERT_TRUE(DeleteClass(201));
    EXPECT_EQ(Data().classes.Count(), 0);
    EXPECT_EQ(ClassAt(2, 0), 0);
    EXPECT_EQ(Data().classHours.Count(), 1);
    EXPECT_FALSE(DataFileExists(DataFile::Classes)); // the empty table has no file
}

// Each entry gives the grade, letter, shift and requested room, and the home room expected after
// AssignHomeRooms.
TEST_F(SchoolDataClasses, ARoomIsHomeToOneClassPerShift) {
    for (RoomRecord r : {Room("1"), Room("2")}) AddRoom(r);
    struct Entry {
        int grade;
        const char* letter;
        int shift;
        EntityId room;
        EntityId keeps; // the home room after the assignment
    } entries[] = {
        {5, "а", 0, 1, 1}, {5, "б", 1, 1, 1}, {6, "а", 0, 1, 0}, // a later morning class loses it
        {6, "б", 0, 2, 2}, {7, "а", 1, 9, 0},                    // a missing room is dropped
    };
    // Appending bypasses AddClass, so the id is set here to the class key and no home room has
    // been checked yet.
    for (const Entry& e : entries)
        Data().classes.Append([&] {
            ClassRecord r = Class(e.grade, e.letter, e.shift, e.room);
            r.id = ClassKey(e.grade, r.letter);
            return r;
        }());
    // Room 1 goes to 5 а in the morning and 5 б in the afternoon. 6 а is a later morning class and
    // gets 0. 7 а asks for room 9, which does not exist, so it gets 0 too.
    AssignHomeRooms();
    for (const Entry& e : entries)
        EXPECT_EQ(Data().classes[FindClass(ClassKey(e.grade, L(e.letter)))].homeRoom, e.keeps)
            << e.grade << e.letter;
    EXPECT_EQ(Data().rooms[FindRoom(1)].morningClass, 501);
    EXPECT_EQ(Data().rooms[FindRoom(1)].afternoonClass, 502);
    EXPECT_EQ(Data().rooms[FindRoom(2)].morningClass, 602);
    EXPECT_EQ(Data().rooms[FindRoom(2)].afternoonClass, 0);
}

// Add, update and delete each adjust the room's owner fields without a separate AssignHomeRooms
// call: the shift change moves 901 from the morning slot to the afternoon slot.
TEST_F(SchoolDataClasses, HomeRoomOwnersFollowEveryClassChange) {
    const EntityId room = AddRoom(Room("12"));
    AddClass(Class(9, "а", 0, room));
    EXPECT_EQ(Data().rooms[0].morningClass, 901);
    ClassRecord edited = Data().classes[0];
    edited.shift = 1;
    UpdateClass(edited);
    EXPECT_EQ(Data().rooms[0].morningClass, 0);
    EXPECT_EQ(Data().rooms[0].afternoonClass, 901);
    DeleteClass(901);
    EXPECT_EQ(Data().rooms[0].afternoonClass, 0);
}

// DeleteRoom clears the home room stored in the class, so the later AssignHomeRooms finds no class
// pointing at the reused id.
TEST_F(SchoolDataClasses, ADeletedRoomIsNoLongerAnyClassesHomeRoom) {
    const EntityId room = AddRoom(Room("12"));
    AddClass(Class(9, "а", 0, room));
    ASSERT_TRUE(DeleteRoom(room));
    EXPECT_EQ(Data().classes[0].homeRoom, 0);
    // The next room takes the freed id; the class must not own it.
    EXPECT_EQ(AddRoom(Room("13")), room);
    AssignHomeRooms();
    EXPECT_EQ(Data().rooms[0].morningClass, 0);
}

} // namespace
} // namespace horalis::sdtest
