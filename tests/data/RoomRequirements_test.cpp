/*
 * Checks SetRoomRequirements, which sets the room kind of the class-hours rows of the chosen
 * classes and subjects: out of two classes with two subjects each, only 501's subject-2 row takes
 * kind 2, and repeating the same call changes no row.
 */
#include "SchoolDataSupport.h"

#include "data/ClassHours.h"
#include "data/Classes.h"
#include "data/RoomRequirements.h"
#include "data/Subjects.h"

namespace horalis::sdtest {
namespace {

class RoomRequirements : public SchoolDataTest {};

TEST_F(RoomRequirements, OnlyTickedClassesAndSubjectsChange) {
    AddSubject(Subject(0, "01", "Математика"), true);
    AddSubject(Subject(0, "02", "Физика"), true);
    AddClass(Class(5, "а"));
    AddClass(Class(5, "б"));
    for (EntityId c : {501, 502})
        ASSERT_TRUE(ReplaceClassHours(c, {Hours(c, 1, 1, 3), Hours(c, 2, 2, 2)}));
    const RoomRequirementChange change = SetRoomRequirements({501}, {2}, 2);
    EXPECT_EQ(change.rows, 1);
    EXPECT_TRUE(change.written);
    std::vector<int> kinds;
    for (const ClassHoursRecord& row : Data().classHours) kinds.push_back(row.roomKind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(SetRoomRequirements({501}, {2}, 2).rows, 0);
}

} // namespace
} // namespace horalis::sdtest
