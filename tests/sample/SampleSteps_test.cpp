// Placing blocks on the sample week and the steps that rework it: balancing the days, spreading
// easy subjects, exchanges that raise the score, and ordering each day by subject kind.
#include "SampleFixture.h"

#include "regulation/ClassLoad.h"

namespace horalis::testing {
namespace {

// ---- PlaceSampleBlock

TEST_F(SampleTest, FirstBlocksOpenEmptyDaysThenEarliestEndingDay) {
    // Four single hours of maths, two of history, one of music.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(PlaceSampleBlock(sample_, kMaths, 1));
    EXPECT_EQ(Week(), Days({"m", "m", "m", "m"}));
    ASSERT_TRUE(PlaceSampleBlock(sample_, kHistory, 1)); // the empty day comes first
    ASSERT_TRUE(PlaceSampleBlock(sample_, kHistory, 1)); // then the earliest of equal ends
    ASSERT_TRUE(PlaceSampleBlock(sample_, kMusic, 1));
    EXPECT_EQ(Week(), Days({"mh", "mu", "m", "m", "h"}));
    EXPECT_TRUE(OnlyPartZeroSubjects());
}

struct PlaceCase {
    const char* name;
    WeekText before;
    char subject;
    int length;
    bool placed;
    WeekText after;
};

class PlaceSampleBlockTest : public SampleTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceSampleBlockTest, PicksDay) {
    const PlaceCase& c = GetParam();
    SetWeek(c.before);
    EXPECT_EQ(PlaceSampleBlock(sample_, SubjectOf(c.subject), c.length), c.placed);
    EXPECT_EQ(Week(), Days(c.after));
}

// clang-format off
const PlaceCase kPlaceCases[] = {
    {"EarliestEnd", {"mhl", "mh", "m", "mhlg", "m"}, 'g', 2, true,
     {"mhl", "mh", "mgg", "mhlg", "m"}},
    {"SkipsDayTeachingSubject", {"mhl", "mh", "mg", "mhlg", "m"}, 'g', 1, true,
     {"mhl", "mh", "mg", "mhlg", "mg"}},
    {"EmptyDayLateInWeek", {"m", "h", "l", "g"}, 'm', 2, true,
     {"m", "h", "l", "g", "mm"}},
    {"SubjectOnEveryDayDropped", {"mh", "gm", "ml", "Am", "mB"}, 'm', 1, false,
     {"mh", "gm", "ml", "Am", "mB"}},
    {"NoRoomDropped",
     {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
     'm', 2, false,
     {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"}},
    {"FillsToPeriod15",
     {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
     'm', 2, true,
     {"ABCDEFGHIJKLMNmm", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"}},
    {"LongBlockOnEmptyDayStopsAtPeriod15", {}, 'm', 20, true, {"mmmmmmmmmmmmmmmm"}},
    {"LongBlockFitsNoStartedDay", {"m", "h", "l", "g", "A"}, 'B', 16, false,
     {"m", "h", "l", "g", "A"}},
    {"ZeroLength", {"m"}, 'h', 0, false, {"m"}},
    {"NoSubject", {"m"}, '.', 1, false, {"m"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, PlaceSampleBlockTest, ::testing::ValuesIn(kPlaceCases), CaseName());

TEST_F(SampleTest, PlacementKeepsToTheSchoolDays) {
    Settings().DaysPerWeek = 4;
    for (char letter : {'m', 'h', 'l', 'g', 'A'}) {
        ASSERT_TRUE(PlaceSampleBlock(sample_, SubjectOf(letter), 1));
    }
    EXPECT_EQ(Week(), Days({"mA", "h", "l", "g"}));
}

// ---- The improvement steps, one round each

struct StepCase {
    const char* name;
    SampleStep step;
    EntityId classId;
    WeekText before;
    bool changed;
    WeekText after;
};

class SampleStepTest : public SampleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SampleStepTest, OneRound) {
    const StepCase& c = GetParam();
    sample_.classId = c.classId;
    SetWeek(c.before);
    EXPECT_EQ(c.step(sample_), c.changed);
    EXPECT_EQ(Week(), Days(c.after));
    EXPECT_TRUE(OnlyPartZeroSubjects());
}

// clang-format off
const StepCase kStepCases[] = {
    // Balance: 10 lessons over 5 days give a limit of 2; the first run of the overfull day goes
    // to the end of the first day with room.
    {"BalanceMovesFirstRun", BalanceSampleDays, 501,
     {"mhlgpc", "u", "a", "f", "s"}, true, {"hlgpc", "um", "a", "f", "s"}},
    // 12 lessons, limit 3: no day can take the pair whole, so it trades places with the
    // single lesson of physics, which goes back to the overfull day.
    {"BalanceTradesPairForSingle", BalanceSampleDays, 501,
     {"mmhl", "pg", "ca", "fs", "lu"}, true, {"phl", "gmm", "ca", "fs", "lu"}},
    // History would come back to a day that teaches it, so the pair trades with geography.
    {"BalanceTradeAvoidsSubjectTwice", BalanceSampleDays, 501,
     {"mmhl", "hg", "ca", "fs", "pu"}, true, {"ghl", "hmm", "ca", "fs", "pu"}},
    // A single hour of the pair's own subject may be the one traded: one maths hour changes
    // days and both days end with three lessons.
    {"BalanceTradeWithSingleOfSameSubject", BalanceSampleDays, 501,
     {"mmhl", "pm", "cg", "fs", "lu"}, true, {"mhl", "pmm", "cg", "fs", "lu"}},
    // A block of three on one day cannot go anywhere under a limit of 2.
    {"BalanceCannotMoveLongBlock", BalanceSampleDays, 501,
     {"mmm", "hf", "l", "g", "a"}, false, {"mmm", "hf", "l", "g", "a"}},
    {"BalanceDaysAtLimit", BalanceSampleDays, 501,
     {"mh", "lg", "pc", "ua", "f"}, false, {"mh", "lg", "pc", "ua", "f"}},
    {"BalanceEmptyWeek", BalanceSampleDays, 501, {}, false, {}},
    // Spread: the first easy run of a day with two goes to a day without easy subjects, in
    // place of a run of the same length that can be exchanged (maths is on day 0 already).
    {"SpreadExchangesFirstEasyRun", SpreadSampleEasySubjects, 501,
     {"uaml", "mhl"}, true, {"haml", "mul"}},
    {"SpreadMatchesLength", SpreadSampleEasySubjects, 501,
     {"uuah", "lg"}, true, {"uulh", "ag"}},
    {"SpreadPairForPair", SpreadSampleEasySubjects, 501,
     {"uuam", "hhl"}, true, {"hham", "uul"}},
    {"SpreadSkipsDayWithEasy", SpreadSampleEasySubjects, 501,
     {"uam", "fh", "hl"}, true, {"ham", "fh", "ul"}},
    {"SpreadNothingToSpread", SpreadSampleEasySubjects, 501,
     {"um", "am", "h"}, false, {"um", "am", "h"}},
    {"SpreadNoMatchingLength", SpreadSampleEasySubjects, 501,
     {"uuam", "hhh"}, false, {"uuam", "hhh"}},
    // Improve (grade 5, difficult limit 2): the day with three difficult runs scores 80.
    {"ImproveSingleExchange", ImproveSampleByExchanges, 501,
     {"mpc", "hgl"}, true, {"hpc", "mgl"}},
    {"ImproveRunWithTwoWholeRuns", ImproveSampleByExchanges, 501,
     {"mmpc", "hgl"}, true, {"hgpc", "mml"}},
    {"ImproveDoesNotCutRuns", ImproveSampleByExchanges, 501,
     {"mpc", "hhl"}, true, {"lpc", "hhm"}},
    {"ImproveNothingBetter", ImproveSampleByExchanges, 501,
     {"mh", "pg"}, false, {"mh", "pg"}},
    // The same week is fine for a grade-10 class (limit 3).
    {"ImproveSeniorAlreadyFine", ImproveSampleByExchanges, 1001,
     {"mpc", "hgl"}, false, {"mpc", "hgl"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, SampleStepTest, ::testing::ValuesIn(kStepCases), CaseName());

TEST_F(SampleTest, ImproveFollowsTheAdditionalRequirements) {
    // Requirement 1: maths on two consecutive days costs 30 points; the first exchange that
    // leaves a day free between them is kept.
    Settings().ExtraRequirementsOn = 1;
    Settings().ExtraRequirementsMask = ExtraNoConsecutiveDays;
    sample_.classId = SampleClassId(10);
    SetWeek({"mh", "mg", "l", "A", "B"});
    EXPECT_EQ(EvaluateClassLoad(sample_).score, 70);
    EXPECT_TRUE(ImproveSampleByExchanges(sample_));
    EXPECT_EQ(Week(), Days({"Ah", "mg", "l", "m", "B"}));
    EXPECT_EQ(EvaluateClassLoad(sample_).score, 100);
}

TEST_F(SampleTest, MoveRunsFromDayTriesRunsInOrder) {
    // Maths is taught on every other day of a four-day week, history can go to day 1.
    Settings().DaysPerWeek = 4;
    SetWeek({"mhl", "mg", "mC", "mD"});
    EXPECT_TRUE(MoveRunsFromDay(sample_, 0, 3));
    EXPECT_EQ(Week(), Days({"ml", "mgh", "mC", "mD"}));
    // Under a limit of 2 no other day has room, and single runs are not traded.
    SetWeek({"mhl", "mg", "mC", "mD"});
    EXPECT_FALSE(MoveRunsFromDay(sample_, 0, 2));
    EXPECT_EQ(Week(), Days({"mhl", "mg", "mC", "mD"}));
}

TEST_F(SampleTest, MoveRunsFromDayLeavesFullDaysAlone) {
    // Full days have no free end for the run nor for a traded single lesson.
    Settings().DaysPerWeek = 4;
    const WeekText week = {"mm", "ABCDEFGHIJKLMNOP", "BCDEFGHIJKLMNOPA", "CDEFGHIJKLMNOPAB"};
    SetWeek(week);
    EXPECT_FALSE(MoveRunsFromDay(sample_, 0, 20));
    EXPECT_EQ(Week(), Days(week));
}

TEST_F(SampleTest, BalanceUntilEvenAndNoFurther) {
    SetWeek({"mhlgpc", "u", "a", "f", "s"});
    EXPECT_EQ(RepeatSampleStep(sample_, BalanceSampleDays), 4);
    EXPECT_EQ(Week(), Days({"pc", "um", "ah", "fl", "sg"}));
}

TEST_F(SampleTest, EveryStepStopsAfterTenRounds) {
    // 15 lessons on the first of six days (limit 3) need 12 moves of one lesson each.
    Settings().DaysPerWeek = 6;
    SetWeek({"ABCDEFGHIJKLMNO"});
    EXPECT_EQ(RepeatSampleStep(sample_, BalanceSampleDays), kSampleRounds);
    EXPECT_EQ(Week(), Days({"KLMNO", "ABC", "DEF", "GHI", "J"}));
    EXPECT_EQ(RepeatSampleStep(sample_, BalanceSampleDays), 2);
    EXPECT_EQ(Week(), Days({"MNO", "ABC", "DEF", "GHI", "JKL"}));

    static int calls;
    calls = 0;
    EXPECT_EQ(RepeatSampleStep(sample_, [](ClassTimetable&) { return ++calls > 0; }),
              kSampleRounds);
    EXPECT_EQ(calls, kSampleRounds);
    calls = 0;
    EXPECT_EQ(RepeatSampleStep(sample_, [](ClassTimetable&) { return ++calls < 3; }), 2);
    EXPECT_EQ(calls, 3);
}

// ---- SortSampleDay

TEST_F(SampleTest, SortPutsDifficultFirstAndEasyLast) {
    struct SortCase {
        const char* before;
        const char* after;
    };
    const SortCase cases[] = {
        {"uhm", "mhu"},     {"uuhhmp", "mphhuu"}, {"xum", "mux"},
        {"sha", "sha"},     {"hsa", "hsa"},       {"pm", "pm"},
        {"fuam", "mfua"},   {"um.h", "mu.h"},     {"", ""},
        {"..uhm", "..mhu"}, {"xxxcc", "ccxxx"},   {"ABCDEFGHIJKLMNOm", "mABCDEFGHIJKLMNO"},
    };
    for (const SortCase& c : cases) {
        SetWeek({"hu", c.before});
        SortSampleDay(sample_, 1);
        EXPECT_EQ(DayText(1), c.after) << c.before;
        EXPECT_EQ(DayText(0), "hu") << "other days untouched";
    }
}

} // namespace
} // namespace horalis::testing
