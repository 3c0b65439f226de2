/*
 * Tests MakeDayPattern, which splits a number of hours into blocks at the front of a six-slot
 * DayPattern and returns how many blocks it wrote. The first test checks exact splits for chosen
 * hours, days and kind, where non-positive hours or days give no blocks. The second sweeps 1 to 40
 * hours over 1 to 6 days and several kinds, checking the general rules: the blocks add up to the
 * hours, stay within the day limits and never grow from front to back.
 */
#include "data/DayPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace horalis {
namespace {

// One expected split: blocks lists the first count slots in order, and it is empty when nothing is
// written.
struct PatternCase {
    int hours, days, kind;
    std::vector<int> blocks;
};

std::vector<int> Blocks(const DayPattern& pattern, int count) {
    return std::vector<int>(pattern.begin(), pattern.begin() + count);
}

TEST(MakeDayPattern, KnownRequirements) {
    const PatternCase cases[] = {
        {5, 5, 0, {1, 1, 1, 1, 1}},
        {5, 5, 1, {2, 1, 1, 1}},
        {5, 5, 2, {2, 2, 1}},
        {5, 5, 3, {5}},
        {5, 5, 4, {3, 2}},
        {5, 5, 5, {2, 2, 1}},
        {4, 2, 1, {2, 2}}, // the fit rule overrides the one-hour blocks
        {7, 5, 2, {2, 2, 2, 1}},
        {3, 6, 5, {1, 1, 1}},
        {6, 1, 0, {6}},
        {7, 5, 0, {2, 2, 1, 1, 1}},
        {1, 5, 1, {1}},
        {3, 5, 2, {2, 1}},
        {9, 3, 2, {3, 3, 3}},
        {2, 5, 4, {1, 1}},
        {6, 6, 3, {6}},
        {7, 5, 9, {2, 2, 1, 1, 1}}, // user blocks are resolved by the caller: spread evenly
        {7, 5, 6, {2, 2, 1, 1, 1}}, // unknown kinds too
        {7, 5, -1, {2, 2, 1, 1, 1}},
        {7, 8, 0, {2, 1, 1, 1, 1, 1}}, // no more than six days fit a pattern
        {0, 5, 0, {}},
        {5, 0, 0, {}},
        {-3, 5, 0, {}},
        {5, -1, 3, {}},
    };
    for (const PatternCase& c : cases) {
        DayPattern pattern;
        // Filling with 99 first means the zero check below passes only if MakeDayPattern itself
        // clears every slot past the returned count.
        pattern.fill(99);
        const int count = MakeDayPattern(c.hours, c.days, c.kind, pattern);
        EXPECT_EQ(Blocks(pattern, count), c.blocks)
            << c.hours << " hours, " << c.days << " days, kind " << c.kind;
        for (int i = count; i < 6; ++i) EXPECT_EQ(pattern[i], 0);
    }
}

TEST(MakeDayPattern, EveryHourIsPlacedWithinTheDaysAllowed) {
    for (int kind : {0, 1, 2, 3, 4, 5, 9}) {
        // Kinds 3, 4 and 5 cap the blocks at one, two and three, as the table's {5, 5, 3} to {5},
        // {5, 5, 4} to {3, 2} and {5, 5, 5} to {2, 2, 1} show; every other kind allows six.
        const int kindDays = kind == 3 ? 1 : kind == 4 ? 2 : kind == 5 ? 3 : 6;
        for (int days = 1; days <= 6; ++days) {
            for (int hours = 1; hours <= 40; ++hours) {
                DayPattern pattern;
                const int count = MakeDayPattern(hours, days, kind, pattern);
                SCOPED_TRACE(testing::Message() << hours << "/" << days << "/" << kind);
                EXPECT_EQ(std::accumulate(pattern.begin(), pattern.end(), 0), hours);
                EXPECT_GE(count, 1);
                EXPECT_LE(count, std::min(days, kindDays));
                // Reverse iterators make is_sorted demand non-increasing blocks, e.g. 7 hours over
                // 5 days gives 2, 2, 1, 1, 1.
                EXPECT_TRUE(std::is_sorted(pattern.rbegin(), pattern.rend()));
                EXPECT_EQ(std::count(pattern.begin(), pattern.end(), 0), 6 - count);
            }
        }
    }
}

} // namespace
} // namespace horalis
