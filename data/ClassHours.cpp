/*
 * Keeps the class-hours table and the values derived from it. Rows enter through AddClassHoursRow,
 * which keeps the table in (class, block, subject position) order. ReplaceClassHours swaps a
 * class's rows and then refreshes, in order, the class totals, the row teachers, the combined
 * numbers and the teachers' loads. Combined numbers are rebuilt from scratch on a copy of the
 * table, using the combined teacher assignments, and the copy then replaces the stored table in
 * one step. A class's hour blocks are replaced as a whole and written only when their bytes
 * differ.
 */
#include "data/ClassHours.h"


#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace horalis {

int CurrentTermHours(const ClassHoursRecord& row) { return TermHours(row, CurrentTerm()); }
namespace {

// Same value as BlockingUserBlocks; it is the only layout above 5 that AddClassHoursRow keeps.
constexpr uint8_t kUserBlocksLayout = 9;

// Returns 0 when the class has no rows, so the first automatic block is 1.
uint8_t LargestBlock(EntityId classId) {
    uint8_t largest = 0;
    for (const ClassHoursRecord& row : Data().classHours)
        if (row.classId == classId && row.block > largest) largest = row.block;
    return largest;
}

// The first row of (class, subject) in a copy of the class-hours table, -1 when none.
int FirstRowOf(const std::vector<ClassHoursRecord>& rows, EntityId classId, EntityId subject) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].classId == classId && rows[i].subject == subject) return static_cast<int>(i);
    return -1;
}

// The rows a combined assignment names: the first row of each of its classes with its subject.
std::vector<int> CombinedRows(const std::vector<ClassHoursRecord>& rows,
                              const TeacherHoursRecord& assignment) {
    std::vector<int> found;
    // Letters are read up to the first 0 or the end of the set. A class without a row for the
    // subject is left out, so the result can be shorter than the letter list.
    for (int k = 0; k < kLetterSetSize && assignment.letters[k] != 0; ++k) {
        const int at =
            FirstRowOf(rows, ClassKey(assignment.grade, assignment.letters[k]), assignment.subject);
        if (at >= 0) found.push_back(at);
    }
    return found;
}

// Gives number n to the block of the row unless the block's first row already has a number.
void NumberBlock(std::vector<ClassHoursRecord>& rows, int at, uint8_t n) {
    const EntityId classId = rows[static_cast<size_t>(at)].classId;
    const uint8_t block = rows[static_cast<size_t>(at)].block;
    const auto sameBlock = [&](int i) {
        return rows[static_cast<size_t>(i)].classId == classId &&
               rows[static_cast<size_t>(i)].block == block;
    };
    // Walks back to the first row of the contiguous run with this class and block; e.g. rows 4 and
    // 5 of block 3 with at = 5 give first = 4.
    int first = at;
    while (first > 0 && sameBlock(first - 1)) --first;
    // A block already numbered by an earlier assignment keeps that number, so a block joins only
    // the first combination that reaches it.
    if (rows[static_cast<size_t>(first)].combinedNumber != 0) return;
    for (int i = first; i < static_cast<int>(rows.size()) && sameBlock(i); ++i)
        rows[static_cast<size_t>(i)].combinedNumber = n;
}

} // namespace

bool AddClassHoursRow(EntityId classId, EntityId subject, uint8_t term1Hours, uint8_t term2Hours,
                      uint8_t groups, uint8_t block, const uint8_t (&letters)[kLetterSetSize],
                      uint8_t layout, uint8_t roomKind) {
    // Every refusal returns before the table changes, and nothing is written to disk here.
    if (classId == 0 || subject == 0 || (term1Hours == 0 && term2Hours == 0)) return false;
    if (FindSubject(subject) < 0) return false;
    auto& table = Data().classHours;
    for (const ClassHoursRecord& row : table)
        if (row.classId == classId && row.subject == subject) return false;

    ClassHoursRecord row{};
    row.classId = classId;
    // A new block number past the class's largest; the byte cannot pass 255.
    row.block = block != 0 ? block : static_cast<uint8_t>(std::min(LargestBlock(classId) + 1, 255));
    row.subject = subject;
    row.term1Hours = term1Hours;
    row.term2Hours = term2Hours;
    row.groups = groups;
    // A layout outside 0..5 and 9, or a room kind above 2, is stored as 0 rather than refused.
    row.layout = layout <= 5 || layout == kUserBlocksLayout ? layout : 0;
    row.roomKind = roomKind <= 2 ? roomKind : 0;
    std::memcpy(row.combinedLetters, letters, kLetterSetSize);

    // The combined number stays 0 here; AssignCombinedNumbers sets it afterwards.
    return InsertInKeyOrder(table, row, [](const ClassHoursRecord& r) {
        return SortKey(r.classId, r.block, SubjectOrder(r.subject));
    });
}

bool AddClassHoursRow(const ClassHoursRecord& row) {
    // The row's combined letters are passed as the letter set; its combined number is not passed
    // and starts at 0.
    return AddClassHoursRow(row.classId, row.subject, row.term1Hours, row.term2Hours, row.groups,
                            row.block, row.combinedLetters, row.layout, row.roomKind);
}

WriteResult ReplaceClassHours(EntityId classId, const std::vector<ClassHoursRecord>& rows) {
    // Class 0 returns an empty result without touching the table.
    if (classId == 0) return {};
    // changed counts removed rows plus accepted rows, so clearing a class without giving new rows
    // still writes. Rows refused by AddClassHoursRow are dropped.
    int changed = RemoveWhere(Data().classHours,
                              [&](const ClassHoursRecord& r) { return r.classId == classId; });
    for (ClassHoursRecord row : rows) {
        row.classId = classId;
        if (AddClassHoursRow(row)) ++changed;
    }
    const WriteResult written =
        changed == 0 ? WriteResult() : WriteDataFile(DataFile::ClassesHours);
    // The derived values are refreshed even when nothing changed. Combined numbers must be rebuilt
    // because the re-added rows came in with number 0.
    RecomputeClassTotals(classId);
    AssignRowTeachers(classId);
    AssignCombinedNumbers();
    // The teachers' loads count these hours too.
    RecomputeAllTeacherLoads();
    return written;
}

WriteResult ReplaceClassBlocks(EntityId classId, const std::vector<HourBlockRecord>& rows) {
    auto& table = Data().hourBlocks;
    std::vector<HourBlockRecord> current;
    for (const HourBlockRecord& row : table)
        if (row.classId == classId) current.push_back(row);
    std::vector<HourBlockRecord> given = rows;
    for (HourBlockRecord& row : given) row.classId = classId;
    // After the given rows take the class, they are compared byte for byte with the class's
    // current rows in table order. A different count or order counts as a change.
    const bool same = std::equal(current.begin(), current.end(), given.begin(), given.end(),
                                 [](const auto& a, const auto& b) { return SameBytes(a, b); });
    if (same) return {};
    RemoveWhere(table, [&](const HourBlockRecord& r) { return r.classId == classId; });
    // New rows go to the end of the table, not to the place of the removed ones.
    for (const HourBlockRecord& row : given) table.Append(row);
    return WriteDataFile(DataFile::UserHourBlocks);
}

void RecomputeClassTotals(EntityId classId) {
    auto& classes = Data().classes;
    const int at = FindClass(classId);
    if (at < 0) return;
    int term1 = 0;
    int term2 = 0;
    bool inRun = false;
    uint8_t runBlock = 0;
    // Example: rows of blocks 1, 2, 2, 3 with term-1 hours 2, 1, 1, 3 give 2 + 1 + 3 = 6. Only
    // consecutive rows share a block.
    for (const ClassHoursRecord& row : Data().classHours) {
        if (row.classId != classId) continue;
        // A block counts once, with the hours of its first row.
        if (!inRun || row.block != runBlock) {
            term1 += row.term1Hours;
            term2 += row.term2Hours;
        }
        inRun = true;
        runBlock = row.block;
    }
    ClassRecord record = classes[at];
    // Totals above 255 are clamped to fit the byte field.
    record.term1Total = static_cast<uint8_t>(std::min(term1, 255));
    record.term2Total = static_cast<uint8_t>(std::min(term2, 255));
    classes.Replace(at, record);
}

void RecomputeAllClassTotals() {
    // Iterates a copy because each call replaces a row of the class table.
    for (const ClassRecord& row : Data().classes.Copy()) RecomputeClassTotals(row.id);
}

void AssignCombinedNumbers() {
    SchoolData& d = Data();
    // The copy starts cleared of all numbers and letters, so rows no longer named by any combined
    // assignment lose their combination.
    std::vector<ClassHoursRecord> rows = d.classHours.Copy();
    for (ClassHoursRecord& row : rows) {
        row.combinedNumber = 0;
        std::memset(row.combinedLetters, 0, kLetterSetSize);
    }
    for (const TeacherHoursRecord& assignment : d.teacherHours) {
        if (assignment.combined == 0) continue;
        const std::vector<int> found = CombinedRows(rows, assignment);
        int n = 0;
        // A set reuses the number of the first of its rows that already has one. E.g. if an
        // earlier assignment gave class 502 number 1, an assignment naming 502 and 503 puts 503 in
        // combination 1.
        for (int at : found) {
            if (rows[static_cast<size_t>(at)].combinedNumber != 0) {
                n = rows[static_cast<size_t>(at)].combinedNumber;
                break;
            }
        }
        if (n == 0) {
            // Otherwise the set takes one past the largest number in use, so numbering starts at
            // 1.
            for (const ClassHoursRecord& row : rows) n = std::max<int>(n, row.combinedNumber);
            if (n >= 255) continue; // every number is taken: the set stays uncombined
            ++n;
        }
        for (int at : found) {
            // The letters are copied into each found row even when NumberBlock keeps an earlier
            // number for its block.
            std::memcpy(rows[static_cast<size_t>(at)].combinedLetters, assignment.letters,
                        kLetterSetSize);
            NumberBlock(rows, at, static_cast<uint8_t>(n));
        }
    }
    // The whole rebuilt copy replaces the stored table.
    d.classHours.Assign(rows);
}

} // namespace horalis
