// Joining subjects of a class into one block on a working copy of its hours rows.
#include "timetable/BlockRegrouping.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace horalis {
namespace {

// Rows as "subject:block" pairs, in row order.
std::vector<ClassHoursRecord> Rows(const std::vector<std::pair<EntityId, uint8_t>>& spec) {
    // Every row belongs to class 1001 and sets only subject and block. The checked shape therefore
    // depends on nothing but row order and block numbers.
    std::vector<ClassHoursRecord> rows;
    for (const auto& [subject, block] : spec) {
        ClassHoursRecord row{};
        row.classId = 1001;
        row.subject = subject;
        row.block = block;
        rows.push_back(row);
    }
    return rows;
}

// Joins the rows as "subject:block" with spaces, so rows (1,1) and (2,2) give "1:1 2:2". One
// string then compares order and numbering together.
std::string Shape(const std::vector<ClassHoursRecord>& rows) {
    std::string text;
    for (const ClassHoursRecord& row : rows) {
        const EntityId subject = row.subject;
        if (!text.empty()) text += ' ';
        text += std::to_string(subject) + ':' + std::to_string(row.block);
    }
    return text;
}

// current and chosen go to RegroupBlock as given; changed is its expected result and after the
// expected shape. In the first case, subject 4 is expected to move right behind subject 2 into
// block 2, while subject 3 stays as block 3.
struct RegroupCase {
    const char* name;
    std::vector<std::pair<EntityId, uint8_t>> rows;
    int current;
    std::vector<EntityId> chosen;
    bool changed;
    const char* after;
};

TEST(BlockRegrouping, CasesOfJoiningAndLeaving) {
    const RegroupCase cases[] = {
        {"a later row joins after the block",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
         1,
         {2, 4},
         true,
         "1:1 2:2 4:2 3:3"},
        {"an earlier row joins before the block",
         {{1, 1}, {2, 2}, {3, 3}},
         2,
         {3, 1},
         true,
         "2:1 1:2 3:2"},
        {"a later row of the block leaves behind the others",
         {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}},
         1,
         {2, 4},
         true,
         "1:1 2:2 4:2 3:3 5:4"},
        {"the first row of the block leaves in place",
         {{1, 1}, {2, 1}, {3, 2}},
         1,
         {2},
         true,
         "1:1 2:2 3:3"},
        {"the same block again changes nothing",
         {{1, 1}, {2, 1}, {3, 2}},
         0,
         {1, 2},
         false,
         "1:1 2:1 3:2"},
        {"nothing chosen changes nothing", {{1, 1}, {2, 1}}, 0, {0, 0}, false, "1:1 2:1"},
        {"unknown subjects are ignored", {{1, 1}, {2, 2}}, 0, {9}, false, "1:1 2:2"},
        {"gaps in the numbers close", {{1, 3}, {2, 7}}, 0, {1}, true, "1:1 2:2"},
    };
    // Each case regroups a fresh copy of its rows, so no case sees another's changes.
    for (const RegroupCase& c : cases) {
        std::vector<ClassHoursRecord> rows = Rows(c.rows);
        // The return value is checked apart from the shape: closing gaps in the numbers counts as
        // a change even though the row order stays the same.
        EXPECT_EQ(RegroupBlock(rows, c.current, c.chosen), c.changed) << c.name;
        EXPECT_EQ(Shape(rows), c.after) << c.name;
    }
}

} // namespace
} // namespace horalis
