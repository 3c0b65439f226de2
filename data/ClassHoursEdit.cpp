/*
 * Edits the class dialog's working copy of class-hours rows in memory and builds the texts the
 * dialog shows; nothing here touches the stored tables. ChooseSubjects runs the rows through
 * RenumberBlocks before its final SortWorkingHours, so block numbers follow the row order at that
 * point. The hour-block helpers convert between an HourBlockRecord's count/size pairs and their
 * "count x size" text.
 */
#include "data/ClassHoursEdit.h"

#include "data/DayPattern.h"
#include "data/Lookups.h"

#include <algorithm>
#include <cstdio>

namespace horalis {

void SortWorkingHours(std::vector<ClassHoursRecord>& rows) {
    // The sort is stable, so rows with equal block and subject position keep their relative order.
    std::stable_sort(rows.begin(), rows.end(), [](const ClassHoursRecord& a, const ClassHoursRecord& b) {
        if (a.block != b.block) return a.block < b.block;
        return SubjectOrder(a.subject) < SubjectOrder(b.subject);
    });
}

void RenumberBlocks(std::vector<ClassHoursRecord>& rows) {
    std::vector<uint8_t> old;
    // Compares the saved old numbers because each row's number is overwritten as the loop goes.
    // E.g. blocks 4, 4, 7, 2 become 1, 1, 2, 3, and equal numbers that are not adjacent get
    // different numbers.
    for (const ClassHoursRecord& row : rows) old.push_back(row.block);
    int number = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || old[i] != old[i - 1]) ++number;
        rows[i].block = static_cast<uint8_t>(number);
    }
}

void ChooseSubjects(std::vector<ClassHoursRecord>& rows, EntityId classId,
                    const std::vector<EntityId>& chosen) {
    auto isChosen = [&](EntityId subject) {
        return std::find(chosen.begin(), chosen.end(), subject) != chosen.end();
    };
    std::erase_if(rows, [&](const ClassHoursRecord& row) { return !isChosen(row.subject); });
    RenumberBlocks(rows);
    // nextBlock ends as the largest block after the first renumbering, so each new subject takes a
    // number past every existing one.
    int nextBlock = rows.empty() ? 0 : rows.back().block;
    for (const ClassHoursRecord& row : rows) nextBlock = std::max<int>(nextBlock, row.block);
    for (EntityId subject : chosen) {
        const bool present = std::any_of(rows.begin(), rows.end(), [&](const ClassHoursRecord& r) {
            return r.subject == subject;
        });
        // A subject listed twice, or missing from the subject table, gets no new row.
        if (present || FindSubject(subject) < 0) continue;
        ClassHoursRecord added{};
        added.classId = classId;
        added.subject = subject;
        added.block = static_cast<uint8_t>(++nextBlock);
        size_t at = rows.size();
        while (at > 0 && SubjectOrder(rows[at - 1].subject) > SubjectOrder(subject)) --at;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), added);
    }
    RenumberBlocks(rows);
    SortWorkingHours(rows);
}

TermTotals WorkingTotals(const std::vector<ClassHoursRecord>& rows) {
    TermTotals totals;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Unlike RecomputeClassTotals, each row of block 0 counts; e.g. blocks 0, 0, 1, 1 with
        // term-1 hours 2, 3, 1, 1 give 6.
        if (i > 0 && rows[i].block == rows[i - 1].block && rows[i].block != 0) continue;
        totals.term1 += rows[i].term1Hours;
        totals.term2 += rows[i].term2Hours;
    }
    return totals;
}

std::string LayoutText(int hours, int days, int layout) {
    DayPattern pattern{};
    MakeDayPattern(hours, days, layout, pattern);
    std::vector<std::pair<int, int>> counted; // size, count
    // Non-positive entries are skipped; e.g. a pattern 2, 1, 2, 0 gives "2 x 2, 1 x 1".
    for (int size : pattern) {
        if (size <= 0) continue;
        auto it = std::find_if(counted.begin(), counted.end(),
                               [size](const auto& c) { return c.first == size; });
        if (it == counted.end())
            counted.push_back({size, 1});
        else
            ++it->second;
    }
    std::string text;
    for (const auto& [size, count] : counted) {
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " x " + std::to_string(size);
    }
    return text;
}

std::string HourBlocksText(const HourBlockRecord& blocks) {
    std::string text;
    for (int k = 0; k < kHourBlockPairs; ++k) {
        // A pair with a zero count or size is left out of the text.
        if (blocks.counts[k] == 0 || blocks.sizes[k] == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(blocks.counts[k]) + " x " + std::to_string(blocks.sizes[k]);
    }
    return text;
}

bool ParseHourBlocks(std::string_view text, HourBlockRecord& blocks) {
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Each number is capped at 1000 while its digits are read, so a long digit run cannot
            // overflow. A minus sign counts only as a separator.
            value = std::min(value * 10 + (text[i] - '0'), 1000);
            ++i;
        }
        numbers.push_back(value);
    }
    // An odd count of numbers, or too many of them, fails before the record is touched.
    if (numbers.size() % 2 != 0 || numbers.size() > 2 * kHourBlockPairs) return false;
    // From here on, a failure leaves the record cleared and partly filled; e.g. "2 x 3, 300 x 1"
    // stores 2 x 3 and then returns false.
    for (int k = 0; k < kHourBlockPairs; ++k) {
        blocks.counts[k] = 0;
        blocks.sizes[k] = 0;
    }
    for (size_t k = 0; k < numbers.size() / 2; ++k) {
        const int count = numbers[2 * k];
        const int size = numbers[2 * k + 1];
        if (count == 0 || size == 0 || count > 255 || size > 255) return false;
        blocks.counts[k] = static_cast<uint8_t>(count);
        blocks.sizes[k] = static_cast<uint8_t>(size);
    }
    return true;
}

int HourBlocksHours(const HourBlockRecord& blocks) {
    int hours = 0;
    // E.g. pairs 2 x 3 and 1 x 1 give 7 hours here and 3 blocks in HourBlocksCount.
    for (int k = 0; k < kHourBlockPairs; ++k) hours += blocks.counts[k] * blocks.sizes[k];
    return hours;
}

int HourBlocksCount(const HourBlockRecord& blocks) {
    int count = 0;
    for (int k = 0; k < kHourBlockPairs; ++k) count += blocks.counts[k];
    return count;
}

} // namespace horalis
