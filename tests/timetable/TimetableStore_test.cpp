// Lookups, sorted insertion, reset and the class header.
#include "TimetableFixture.h"

#include "data/Lookups.h"

#include <vector>

namespace horalis::testing {
namespace {

// Gives the class ids in the order the store holds them. The tests compare this with a sorted
// list, so a wrong storage order fails even when every id is present. Class records are keyed by
// classId, while teacher and room records use id.
std::vector<EntityId> ClassIds() {
    std::vector<EntityId> ids;
    for (const ClassTimetable& record : Timetable().classes) ids.push_back(record.classId);
    return ids;
}

std::vector<EntityId> TeacherIds() {
    std::vector<EntityId> ids;
    for (const TeacherTimetable& record : Timetable().teachers) ids.push_back(record.id);
    return ids;
}

// With the store cleared, every lookup reports "not found": the index functions return -1 and the
// find functions return nullptr. This holds for id 0, for small ids, for the morning class id and
// for 65535 alike.
TEST(TimetableLookup, EmptyStoreAndIdZeroFindNothing) {
    ClearTimetableStore();
    for (EntityId id : {0, 1, 1001, 65535}) {
        EXPECT_EQ(IndexOfClassTimetable(id), -1) << id;
        EXPECT_EQ(IndexOfTeacherTimetable(id), -1) << id;
        EXPECT_EQ(IndexOfRoomTimetable(id), -1) << id;
        EXPECT_EQ(FindClassTimetable(id), nullptr) << id;
        EXPECT_EQ(FindTeacherTimetable(id), nullptr) << id;
        EXPECT_EQ(FindRoomTimetable(id), nullptr) << id;
    }
}

// Ten teacher views are stored in scrambled order, and the list must come out ascending. Each id's
// index must equal its position in that sorted list. The ids that must miss are 0, the neighbours
// of stored values and the two sides of 32768, so a lookup that stops one step early or late would
// be caught.
TEST(TimetableLookup, BisectionFindsEveryStoredIdAndNoOther) {
    ClearTimetableStore();
    // Stored in a scrambled order, including the largest unsigned id.
    const std::vector<EntityId> stored = {900, 3, 65535, 40000, 17, 1, 250, 32768, 5, 1200};
    // One view is reused for every store, with only its id changed in between.
    OccupancyTimetable view{};
    for (EntityId id : stored) {
        view.id = id;
        StoreTeacherTimetable(view);
    }
    const std::vector<EntityId> sorted = {1, 3, 5, 17, 250, 900, 1200, 32768, 40000, 65535};
    ASSERT_EQ(TeacherIds(), sorted);
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(IndexOfTeacherTimetable(sorted[i]), static_cast<int>(i));
        EXPECT_EQ(FindTeacherTimetable(sorted[i])->id, sorted[i]);
    }
    for (EntityId missing : {0, 2, 4, 6, 899, 901, 32767, 32769, 65534}) {
        EXPECT_EQ(IndexOfTeacherTimetable(missing), -1) << missing;
    }
}

// Each case starts from an empty store, stores room views in the given order and compares the
// resulting ids. Inserts land in ascending place, a repeated id replaces its record instead of
// adding one, and id 0 is never stored. For example, 5, 7, 5, 7, 5 leaves just 5 and 7.
TEST(TimetableLookup, StoreReplacesOrInsertsInOrder) {
    struct Case {
        const char* name;
        std::vector<EntityId> stores;
        std::vector<EntityId> expected;
    };
    const Case cases[] = {
        {"ascending", {1, 2, 3}, {1, 2, 3}},
        {"descending", {3, 2, 1}, {1, 2, 3}},
        {"into the middle", {10, 30, 20}, {10, 20, 30}},
        {"repeats replace", {5, 7, 5, 7, 5}, {5, 7}},
        {"id zero refused", {0, 4, 0}, {4}},
    };
    for (const Case& c : cases) {
        ClearTimetableStore();
        for (EntityId id : c.stores) {
            OccupancyTimetable view{};
            view.id = id;
            StoreRoomTimetable(view);
        }
        std::vector<EntityId> ids;
        for (const RoomTimetable& record : Timetable().rooms) ids.push_back(record.id);
        EXPECT_EQ(ids, c.expected) << c.name;
    }
}

// BuildSmallSchool appends the classes as 1001, 1002, 501, yet the store holds them as 501, 1001,
// 1002, one empty record per entity. Calling ResetTimetableModel again drops the maths lesson set
// in slot [0][1] and still yields three records.
TEST_F(SmallSchoolTest, ResetHoldsOneEmptyRecordPerEntitySorted) {
    EXPECT_EQ(ClassIds(), (std::vector<EntityId>{kSmallClass, kMorningClass, kAfternoonClass}));
    EXPECT_EQ(TeacherIds(), (std::vector<EntityId>{kTeacherA, kTeacherB, kTeacherC}));
    EXPECT_EQ(Timetable().rooms.size(), 3u);
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (const LessonSlot& slot : record.slots[day]) EXPECT_FALSE(IsOccupied(slot));
        }
    }
    // A second reset starts from empty again.
    SetLesson(Class(kMorningClass).slots[0][1], kMaths);
    ResetTimetableModel();
    EXPECT_EQ(Timetable().classes.size(), 3u);
    EXPECT_FALSE(IsOccupied(Class(kMorningClass).slots[0][1]));
}

// 1203 has no row in the class table, so StoreClassTimetable returns -1 and the class list stays
// as it was. The record's lesson is not taken in anywhere.
TEST_F(SmallSchoolTest, StoringAnUnknownClassChangesNothing) {
    ClassTimetable record{};
    record.classId = 1203; // 12 в is not in the class table
    SetLesson(record.slots[0][1], kMaths);
    EXPECT_EQ(StoreClassTimetable(record), -1);
    EXPECT_EQ(ClassIds(), (std::vector<EntityId>{kSmallClass, kMorningClass, kAfternoonClass}));
}

// The returned 1 is the index of 1001 in the sorted list 501, 1001, 1002. The header is rebuilt
// from the stored slots and the class record. The supplied 99 becomes 1, because exactly one slot
// is occupied, and the home room comes back as kRoomA from the class table.
TEST_F(SmallSchoolTest, StoringAKnownClassReplacesItAndRefreshesTheHeader) {
    ClassTimetable record{};
    record.classId = kMorningClass;
    record.totalLessons = 99; // derived values of a caller are not trusted
    SetLesson(record.slots[1][2], kHistory);
    EXPECT_EQ(StoreClassTimetable(record), 1);
    EXPECT_EQ(Timetable().classes.size(), 3u);
    EXPECT_EQ(Class(kMorningClass).slots[1][2].subject[0], kHistory);
    EXPECT_EQ(Class(kMorningClass).totalLessons, 1);
    EXPECT_EQ(Class(kMorningClass).homeRoom, kRoomA);
}

// Each case writes the class record and then refreshes the header. The three options each give
// their own flag, and all of them together are expected as 7. Only shift 1 sets afternoon. A home
// room that is not in the room table (77) comes out as 0.
TEST_F(SmallSchoolTest, ClassHeaderFollowsTheClassRecord) {
    struct Case {
        const char* name;
        uint8_t shift, zeroHours, freeFirst;
        EntityId homeRoom;
        uint8_t flags, afternoon;
        EntityId expectedRoom;
    };
    const Case cases[] = {
        {"morning, home room", 0, 0, 0, kRoomB, 0, 0, kRoomB},
        {"afternoon", 1, 0, 0, 0, TimetableAfternoon, 1, 0},
        {"zero hours", 0, 1, 0, 0, TimetableZeroHours, 0, 0},
        {"free first hours", 0, 0, 1, 0, TimetableFreeFirstHours, 0, 0},
        {"all options", 1, 1, 1, kRoomC, 7, 1, kRoomC},
        {"home room gone", 0, 0, 0, 77, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClassRecord& row = Data().classes[FindClass(kMorningClass)];
        row.shift = c.shift;
        row.zeroHoursAllowed = c.zeroHours;
        row.freeFirstHoursAllowed = c.freeFirst;
        row.homeRoom = c.homeRoom;
        // Bit 0x80 is preset before every refresh, and each case expects c.flags | 0x80, so the
        // refresh must keep bits it does not own.
        Class(kMorningClass).flags = 0x80; // bits of no meaning here stay as they are
        RefreshClassHeader(kMorningClass);
        const ClassTimetable& record = Class(kMorningClass);
        EXPECT_EQ(record.flags, c.flags | 0x80) << c.name;
        EXPECT_EQ(record.afternoon, c.afternoon) << c.name;
        EXPECT_EQ(record.zeroHoursAllowed, c.zeroHours) << c.name;
        EXPECT_EQ(record.freeFirstHoursAllowed, c.freeFirst) << c.name;
        EXPECT_EQ(record.homeRoom, c.expectedRoom) << c.name;
    }
}

// Refreshing a class with no class row (1203), or a class whose timetable record has been erased,
// creates no record. The store keeps its two remaining entries.
TEST_F(SmallSchoolTest, RefreshOfAMissingClassOrTimetableDoesNothing) {
    RefreshClassHeader(1203);
    // The front record is 5 а because the list is sorted by id and 501 is the smallest.
    Timetable().classes.erase(Timetable().classes.begin()); // 5 а loses its timetable
    RefreshClassHeader(kSmallClass);
    EXPECT_EQ(FindClassTimetable(kSmallClass), nullptr);
    EXPECT_EQ(Timetable().classes.size(), 2u);
}

} // namespace
} // namespace horalis::testing
