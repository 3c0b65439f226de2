/*
 * Regroups the rows of a class's hours into blocks, where rows sharing a block number stand next
 * to each other. RegroupBlock makes the block of the current row hold exactly the chosen subjects.
 * Chosen rows from elsewhere are moved next to the block, and unchosen rows leave with new
 * numbers, placed after the rows that stay. RenumberBlocks then numbers the blocks 1, 2, 3 and so
 * on in row order. The result tells whether the rows changed.
 */
#include "timetable/BlockRegrouping.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace horalis {

namespace {

// Finds the first row with the subject, or -1 when there is none.
int RowOfSubject(const std::vector<ClassHoursRecord>& rows, EntityId subject) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].subject == subject) return static_cast<int>(i);
    }
    return -1;
}

// First and one-past-last position of the rows of the block (kept together).
void BlockBounds(const std::vector<ClassHoursRecord>& rows, uint8_t block, int& first, int& end) {
    // Both stay -1 when no row has the block.
    first = -1;
    end = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].block != block) continue;
        if (first < 0) first = static_cast<int>(i);
        end = static_cast<int>(i) + 1;
    }
}

// Gives 0 for no rows, so the next number starts at 1.
int HighestBlock(const std::vector<ClassHoursRecord>& rows) {
    int highest = 0;
    for (const ClassHoursRecord& row : rows) highest = std::max<int>(highest, row.block);
    return highest;
}

// A block number no row uses; the renumbering at the end closes the gaps.
uint8_t FreeBlockNumber(const std::vector<ClassHoursRecord>& rows) {
    // Highest plus one in the common case, for example 7 gives 8. Only after 255 is the search for
    // a gap needed, and 255 is the last resort.
    const int next = HighestBlock(rows) + 1;
    if (next <= 255) return static_cast<uint8_t>(next);
    for (int number = 1; number <= 255; ++number) {
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const ClassHoursRecord& row) { return row.block == number; })) {
            return static_cast<uint8_t>(number);
        }
    }
    return 255;
}

void RenumberBlocks(std::vector<ClassHoursRecord>& rows) {
    // Maps the old number of the current run to its new number.
    std::map<int, uint8_t> numbers;
    uint8_t next = 1;
    // -1 never equals a block byte, so the first row always starts a run.
    int previous = -1;
    for (ClassHoursRecord& row : rows) {
        // Rows of one block stand together; a block number met again after another block is a
        // block of its own.
        if (row.block != previous) {
            previous = row.block;
            // Blocks 5, 5, 2, 5 become 1, 1, 2, 3.
            numbers[previous] = next++;
        }
        row.block = numbers[previous];
    }
}

} // namespace

bool RegroupBlock(std::vector<ClassHoursRecord>& rows, int current,
                  const std::vector<EntityId>& chosen) {
    // A current index outside the rows changes nothing.
    if (current < 0 || current >= static_cast<int>(rows.size())) return false;
    std::vector<EntityId> subjects;
    // Only nonzero subjects present in the rows count, each once, so an empty choice after
    // filtering changes nothing.
    for (EntityId subject : chosen) {
        if (subject != 0 && RowOfSubject(rows, subject) >= 0 &&
            std::find(subjects.begin(), subjects.end(), subject) == subjects.end()) {
            subjects.push_back(subject);
        }
    }
    if (subjects.empty()) return false;
    // Kept to tell at the end whether anything changed.
    const std::vector<ClassHoursRecord> original = rows;
    // The block that the chosen subjects will make up.
    const uint8_t block = rows[static_cast<size_t>(current)].block;
    auto isChosen = [&](EntityId subject) {
        return std::find(subjects.begin(), subjects.end(), subject) != subjects.end();
    };

    // Chosen rows join the block.
    for (EntityId subject : subjects) {
        // Looked up again for each subject, because earlier moves shift positions.
        const int at = RowOfSubject(rows, subject);
        if (rows[static_cast<size_t>(at)].block == block) continue;
        int first = 0;
        int end = 0;
        // Bounds are recomputed after each move for the same reason.
        BlockBounds(rows, block, first, end);
        ClassHoursRecord row = rows[static_cast<size_t>(at)];
        row.block = block;
        rows.erase(rows.begin() + at);
        // Erasing a row above the block shifts the block up by one, so inserting at first - 1 puts
        // the row just before it. Example: A(1) B(2) C(2) with A chosen: at 0, first 1, so A is
        // reinserted at 0 with block 2.
        if (at < first) {
            rows.insert(rows.begin() + (first - 1), row); // the block moved up by one
        } else {
            rows.insert(rows.begin() + end, row);
        }
    }

    // Rows not chosen leave it.
    int first = 0;
    int end = 0;
    // Bounds of the block after all chosen rows have joined it.
    BlockBounds(rows, block, first, end);
    std::vector<ClassHoursRecord> leaving;
    std::vector<ClassHoursRecord> staying;
    // An unchosen first row keeps its place with a new number instead of moving, and the block
    // then starts one row later.
    bool firstLeaves = false;
    for (int i = first; i < end; ++i) {
        const ClassHoursRecord& row = rows[static_cast<size_t>(i)];
        if (isChosen(row.subject)) {
            staying.push_back(row);
        } else if (i == first) {
            firstLeaves = true;
        } else {
            leaving.push_back(row);
        }
    }
    if (firstLeaves) {
        rows[static_cast<size_t>(first)].block = FreeBlockNumber(rows);
        ++first;
    }
    for (ClassHoursRecord& row : leaving) {
        // Pushing each leaving row with its number makes the next FreeBlockNumber call see that
        // number, so each leaving row gets a block of its own.
        row.block = FreeBlockNumber(rows);
        // Reserve the number while the rows are being rewritten.
        rows.push_back(row);
    }
    // Drops the reserved copies again.
    rows.resize(rows.size() - leaving.size());
    // The new order: rows before the block, including a first row that left, then the staying
    // rows, then the leaving rows, then the rows after the block.
    std::vector<ClassHoursRecord> ordered(rows.begin(), rows.begin() + first);
    ordered.insert(ordered.end(), staying.begin(), staying.end());
    ordered.insert(ordered.end(), leaving.begin(), leaving.end());
    ordered.insert(ordered.end(), rows.begin() + end, rows.end());
    rows = std::move(ordered);

    // Closes the gaps left by the free numbers, so blocks run from 1 in row order.
    RenumberBlocks(rows);
    // True when the rows differ from the copy in size or in any byte.
    return rows.size() != original.size() ||
           std::memcmp(rows.data(), original.data(), rows.size() * sizeof(ClassHoursRecord)) != 0;
}

} // namespace horalis
