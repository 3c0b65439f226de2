// The random source: its range, its spread, and one generator state per thread, a new thread
// starting from the fixed seed.
#include "optimise/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace horalis {
namespace {

// Each call advances the generator of the calling thread, so the same seed on the same thread
// gives the same vector.
std::vector<int> Draw(int count, int n) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random(n));
    return values;
}

TEST(Random, EmptyOrSingleRangeGivesZero) {
    SeedRandom(7);
    // Zero, negative bounds and a bound of one all leave only 0 as a possible value.
    for (int n : {0, -1, -1000, 1}) EXPECT_EQ(random(n), 0) << n;
}

TEST(Random, ValuesCoverTheRangeEvenly) {
    SeedRandom(12345);
    for (int n : {2, 7, 30, 1000}) {
        SCOPED_TRACE(n);
        std::vector<int> counts(static_cast<size_t>(n));
        // Each value is expected about 2000 times, and the bounds allow 15 percent either way; for
        // n = 1000 that is two million draws.
        const int draws = 2000 * n;
        for (int i = 0; i < draws; ++i) {
            const int value = random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++counts[static_cast<size_t>(value)];
        }
        for (int count : counts) {
            EXPECT_GT(count, 1700);
            EXPECT_LT(count, 2300);
        }
    }
}

TEST(Random, TwoChoicesDoNotSimplyAlternate) {
    SeedRandom(1);
    const std::vector<int> values = Draw(64, 2);
    int repeats = 0;
    for (size_t i = 1; i < values.size(); ++i) repeats += values[i] == values[i - 1];
    // The 63 neighbour pairs of a fair coin repeat about 31 times; a sequence that only alternated
    // would have none.
    EXPECT_GT(repeats, 10);
}

TEST(Random, SeedRepeatsTheSequence) {
    SeedRandom(99);
    // A bound of 2^20 makes two different seeds giving the same 20 draws practically impossible.
    const std::vector<int> first = Draw(20, 1 << 20);
    SeedRandom(99);
    EXPECT_EQ(Draw(20, 1 << 20), first);
    SeedRandom(100);
    EXPECT_NE(Draw(20, 1 << 20), first);
}

TEST(Random, EachThreadHasItsOwnStateStartingAtTheFixedSeed) {
    SeedRandom(kInitialRandomSeed);
    // The new thread must repeat these draws, although this thread is reseeded to 31337 before the
    // thread starts.
    const std::vector<int> fromSeed = Draw(10, 5000);

    SeedRandom(31337);
    const std::vector<int> before = Draw(5, 5000);
    std::vector<int> inThread;
    std::thread worker([&] { inThread = Draw(10, 5000); });
    worker.join();
    EXPECT_EQ(inThread, fromSeed);

    // The thread's draws left this thread's sequence alone.
    const std::vector<int> after = Draw(5, 5000);
    // The 5 draws before and the 5 after the thread must be the first 10 draws from seed 31337, so
    // the thread did not advance this thread's state.
    SeedRandom(31337);
    std::vector<int> expected = Draw(10, 5000);
    std::vector<int> seen = before;
    seen.insert(seen.end(), after.begin(), after.end());
    EXPECT_EQ(seen, expected);
}

TEST(Random, ClockSeedDiffersFromTheFixedSeed) {
    SeedRandom(kInitialRandomSeed);
    const std::vector<int> fixed = Draw(8, 1 << 20);
    SeedRandomFromClock();
    EXPECT_NE(Draw(8, 1 << 20), fixed);
}

} // namespace
} // namespace horalis
