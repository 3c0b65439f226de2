// What every attempt promises, over many seeds of the random choices: the store passes the
// consistency check (or the attempt is thrown away and the start timetable is back), and every
// hour a class should have is either in its timetable or listed in "Horalis.log".
#include "ArrangementFixture.h"

#include "arrange/ArrangeWithRetries.h"
#include "arrange/InitialArrangement.h"
#include "optimise/Random.h"

#include <string>

namespace horalis::testing {
namespace {

constexpr int kSeeds = 24;

class ArrangementInvariants : public ArrangementTest {};

TEST_F(ArrangementInvariants, SmallSchoolEverySeed) {
    UseSmallSchool();
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(static_cast<uint64_t>(seed));
        const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
        ExpectAttemptAccounted(unplaced, LogText(), "seed " + std::to_string(seed));
        EXPECT_EQ(unplaced, 0) << "seed " << seed;
    }
}

TEST_F(ArrangementInvariants, SmallSchoolWithoutRoomsEverySeed) {
    UseSmallSchool();
    Settings().UseRooms = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(static_cast<uint64_t>(seed));
        const int unplaced = RunInitialArrangement(true, false, {}).unplaced;
        ExpectAttemptAccounted(unplaced, LogText(), "seed " + std::to_string(seed));
    }
}

// A teacher free on one day only: some of the hours find no place, and those must be in
// the log.
TEST_F(ArrangementInvariants, SmallSchoolWithScarceTeacherEverySeed) {
    UseSmallSchool();
    PeriodMaskRecord mask{};
    mask.id = kHistoryTeacher;
    std::memset(mask.periods, 0x1E, sizeof mask.periods); // away on days 1 to 4
    Data().teacherPreferences.Append(mask);
    int attemptsWithGaps = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(static_cast<uint64_t>(seed));
        const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
        ExpectAttemptAccounted(unplaced, LogText(), "seed " + std::to_string(seed));
        attemptsWithGaps += unplaced > 0;
    }
    EXPECT_GT(attemptsWithGaps, 0);
}

TEST_F(ArrangementInvariants, DemoSchoolEverySeed) {
    UseDemoSchool();
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(static_cast<uint64_t>(seed));
        const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
        ExpectAttemptAccounted(unplaced, LogText(), "seed " + std::to_string(seed));
    }
}

// The demo school arranges with every hour placed within the ten attempts of the dialog.
TEST_F(ArrangementInvariants, DemoSchoolArrangesCompletely) {
    UseDemoSchool();
    for (int seed = 1; seed <= 6; ++seed) {
        SeedRandom(static_cast<uint64_t>(seed));
        const ArrangementOutcome outcome = ArrangeWithRetries(Settings(), {});
        EXPECT_TRUE(outcome.success) << "seed " << seed;
        EXPECT_EQ(outcome.unplacedBlocks, 0) << "seed " << seed;
        EXPECT_LE(outcome.attempts, kMaxArrangementAttempts);
        EXPECT_TRUE(LogText().empty()) << "seed " << seed;
        HoursLedger ledger;
        ledger.Collect();
        EXPECT_EQ(ledger.MissingTotal(), 0) << "seed " << seed;
    }
}

} // namespace
} // namespace horalis::testing
