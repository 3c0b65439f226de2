// The primitives of the sample week: writing, closing up, testing and exchanging runs of
// part-0 subjects, and the order of subject kinds.
#include "SampleFixture.h"

namespace horalis::testing {
namespace {

// In "mmh.l", day end 5 is one past the last lesson, so the empty period 3 counts toward it, while
// lessons counts only the 4 filled slots. A run length of 2 at period 0 covers "mm". Any day or
// period outside the grid reads as subject 0.
TEST_F(SampleTest, DayEndLessonsAndRunLength) {
    SetWeek({"mmh.l"});
    EXPECT_EQ(SampleDayEnd(sample_, 0), 5);
    EXPECT_EQ(SampleDayLessons(sample_, 0), 4);
    EXPECT_EQ(SampleRunLength(sample_, 0, 0), 2);
    EXPECT_EQ(SampleRunLength(sample_, 0, 1), 1); // counts forward only
    EXPECT_EQ(SampleDayEnd(sample_, 1), 0);
    EXPECT_EQ(SampleDayLessons(sample_, 1), 0);
    EXPECT_EQ(SampleSubjectAt(sample_, 0, -1), 0);
    EXPECT_EQ(SampleSubjectAt(sample_, 0, kPeriods), 0);
    EXPECT_EQ(SampleSubjectAt(sample_, kMaxDays, 0), 0);
}

// `before` and `after` are the texts of day 0; `subject` is a letter passed through `SubjectOf`,
// so '.' writes subject 0.
struct PutCase {
    const char* name;
    const char* before;
    int day;
    int period;
    char subject;
    int length;
    const char* after; // day 0
};

class PutSampleRunTest : public SampleTest, public ::testing::WithParamInterface<PutCase> {};

// Besides the day text, every slot must differ from a zeroed slot only in `subject[0]`.
TEST_P(PutSampleRunTest, WritesPartZeroOnly) {
    const PutCase& c = GetParam();
    SetWeek({c.before});
    PutSampleRun(sample_, c.day, c.period, SubjectOf(c.subject), c.length);
    EXPECT_EQ(DayText(0), c.after);
    EXPECT_TRUE(OnlyPartZeroSubjects());
}

// In "ClearsWithZero", writing '.' empties period 2, and `DayText` trims the trailing empty
// period. In "StopsAtPeriod15", a run of 4 from period 14 leaves a 16-letter day, so the writes
// past the last period are dropped.
const PutCase kPutCases[] = {
    {"AtStart", "", 0, 0, 'm', 3, "mmm"},
    {"BehindLessons", "hl", 0, 2, 'm', 2, "hlmm"},
    {"Overwrites", "hlg", 0, 1, 'm', 1, "hmg"},
    {"ClearsWithZero", "hlg", 0, 2, '.', 1, "hl"},
    {"StopsAtPeriod15", "", 0, 14, 'm', 4, "..............mm"},
    {"NegativePeriodIgnored", "h", 0, -1, 'm', 2, "h"},
    {"DayOutsideGridIgnored", "h", kMaxDays, 0, 'm', 2, "h"},
};
INSTANTIATE_TEST_SUITE_P(Cases, PutSampleRunTest, ::testing::ValuesIn(kPutCases), CaseName());

// `before` is day 0; `count` periods are removed at `period` and the later ones move up.
struct GapCase {
    const char* name;
    const char* before;
    int period;
    int count;
    const char* after;
};

class CloseSampleGapTest : public SampleTest, public ::testing::WithParamInterface<GapCase> {};

// Day 1 holds "mh" only to show that closing a gap on day 0 leaves other days alone.
TEST_P(CloseSampleGapTest, ShiftsLaterSubjectsUp) {
    const GapCase& c = GetParam();
    SetWeek({c.before, "mh"});
    CloseSampleGap(sample_, 0, c.period, c.count);
    EXPECT_EQ(DayText(0), c.after);
    EXPECT_EQ(DayText(1), "mh"); // other days untouched
}

// "EmptyPeriod" closes the empty period 2, so "lg" moves up. "MoreThanTheDayHolds" asks for 5
// periods at 14 but only periods 14 and 15 go. A count of 0 or a period at `kPeriods` changes
// nothing.
const GapCase kGapCases[] = {
    {"OnePeriod", "mhlg", 1, 1, "mlg"},
    {"TwoPeriods", "mhlg", 1, 2, "mg"},
    {"EmptyPeriod", "mh.lg", 2, 1, "mhlg"},
    {"LastLesson", "mhlg", 3, 1, "mhl"},
    {"Period15", "ABCDEFGHIJKLMNOP", 15, 1, "ABCDEFGHIJKLMNO"},
    {"FullDayFromStart", "ABCDEFGHIJKLMNOP", 0, 3, "DEFGHIJKLMNOP"},
    {"MoreThanTheDayHolds", "ABCDEFGHIJKLMNOP", 14, 5, "ABCDEFGHIJKLMN"},
    {"CountZero", "mhlg", 1, 0, "mhlg"},
    {"PeriodOutsideDay", "mhlg", kPeriods, 1, "mhlg"},
};
INSTANTIATE_TEST_SUITE_P(Cases, CloseSampleGapTest, ::testing::ValuesIn(kGapCases), CaseName());

// `dayEnd` is passed in rather than read from the day, so a smaller value cuts the span short.
struct WholeRunsCase {
    const char* name;
    const char* day;
    int dayEnd;
    int period;
    int length;
    bool whole;
};

class IsWholeRunsTest : public SampleTest, public ::testing::WithParamInterface<WholeRunsCase> {};

TEST_P(IsWholeRunsTest, Judges) {
    const WholeRunsCase& c = GetParam();
    SetWeek({c.day});
    EXPECT_EQ(IsWholeRuns(sample_, 0, c.dayEnd, c.period, c.length), c.whole);
}

// "mmhhlg" holds the runs mm, hh, l and g. Length 3 from 0 ends inside hh, so the span is not
// whole; length 4 from 2 covers hh, l and g exactly. In "mh.l", the span from 1 reaches the empty
// period 2 and fails, while the span from 0 covers m and h and passes.
const WholeRunsCase kWholeRunsCases[] = {
    {"OneRun", "mmhhlg", 6, 0, 2, true},
    {"TwoRuns", "mmhhlg", 6, 0, 4, true},
    {"CutsSecondRun", "mmhhlg", 6, 0, 3, false},
    {"ShorterThanFirstRun", "mmhhlg", 6, 0, 1, false},
    {"NotAtRunStart", "mmhhlg", 6, 1, 1, false},
    {"ThreeRunsToDayEnd", "mmhhlg", 6, 2, 4, true},
    {"PastDayEnd", "mmhhlg", 6, 4, 3, false},
    {"AtDayEnd", "mmhhlg", 6, 6, 1, false},
    {"StopsAtGivenDayEnd", "mmhhlg", 4, 2, 4, false},
    {"EmptySlotEndsRuns", "mh.l", 4, 1, 2, false},
    {"EmptySlotAfterRuns", "mh.l", 4, 0, 2, true},
    {"ZeroLength", "mh", 2, 0, 0, false},
    {"LastPeriods", "ABCDEFGHIJKLMNOO", 16, 14, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, IsWholeRunsTest, ::testing::ValuesIn(kWholeRunsCases), CaseName());

// `week` gives up to six day texts; both spans have `length` periods.
struct ExchangeCase {
    const char* name;
    WeekText week;
    int dayA;
    int periodA;
    int dayB;
    int periodB;
    int length;
    bool allowed;
};

class CanExchangeTest : public SampleTest, public ::testing::WithParamInterface<ExchangeCase> {};

// The table refuses an exchange when either span cuts a run, or when a subject would arrive on a
// day that already teaches it ("pgh" already has h). It also refuses overlapping spans on one day,
// spans past period 15, days outside the grid, negative periods and a zero length. Swapping equal
// subjects is allowed.
TEST_P(CanExchangeTest, Judges) {
    const ExchangeCase& c = GetParam();
    SetWeek(c.week);
    EXPECT_EQ(CanExchangeSampleRuns(sample_, c.dayA, c.periodA, c.dayB, c.periodB, c.length),
              c.allowed);
}

// clang-format off
const ExchangeCase kExchangeCases[] = {
    {"WholeRunWithTwoRuns", {"mmhl", "pgu"}, 0, 0, 1, 0, 2, true},
    {"WholeRunWithRunsAtDayEnd", {"mmhl", "pgu"}, 0, 0, 1, 1, 2, true},
    {"IntoFreeEndOfDay", {"mmhl", "pgu"}, 0, 2, 1, 3, 1, true},
    {"IntoEmptyDay", {"mmhl"}, 0, 0, 1, 0, 2, true},
    {"SingleLessons", {"mmhl", "pgu"}, 0, 2, 1, 1, 1, true},
    {"ContinuedBefore", {"mmhl", "pgu"}, 0, 1, 1, 0, 1, false},
    {"ContinuedAfter", {"mmhl", "pgu"}, 0, 0, 1, 0, 1, false},
    {"OtherRunContinued", {"mhl", "ppg"}, 0, 1, 1, 0, 1, false},
    {"SubjectOfATaughtOnDayB", {"mhl", "pgh"}, 0, 1, 1, 0, 1, false},
    {"SubjectOfBTaughtOnDayA", {"mhlp", "pg"}, 0, 1, 1, 0, 1, false},
    {"SameSubjectBothRuns", {"mh", "mg"}, 0, 0, 1, 0, 1, true},
    {"SameDayApart", {"mhlg"}, 0, 0, 0, 2, 1, true},
    {"SameDayOverlap", {"mhlg"}, 0, 0, 0, 1, 2, false},
    {"SameDaySameRun", {"mhlg"}, 0, 1, 0, 1, 1, false},
    {"RunPastPeriod15", {"mh", "ABCDEFGHIJKLMNOP"}, 1, 15, 0, 2, 2, false},
    {"RegionPastPeriod15", {"ABCDEFGHIJKLMNO", "mm"}, 1, 0, 0, 15, 2, false},
    {"NegativePeriod", {"mh", "gl"}, 0, -1, 1, 0, 1, false},
    {"DayOutsideGrid", {"mh", "gl"}, 0, 0, kMaxDays, 0, 1, false},
    {"ZeroLength", {"mh", "gl"}, 0, 0, 1, 0, 0, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, CanExchangeTest, ::testing::ValuesIn(kExchangeCases), CaseName());

// Empty periods move like lessons. Exchanging "hl" on day 0 with the empty periods 2–3 of day 1
// gives "pg" and "mmhl". Exchanging periods 0–1 with 2–3 on day 1 gives "hlmm".
TEST_F(SampleTest, ExchangeSwapsSubjectsSlotBySlot) {
    SetWeek({"mmhl", "pg"});
    ExchangeSampleRuns(sample_, 0, 0, 1, 0, 2);
    EXPECT_EQ(Week(), Days({"pghl", "mm"}));
    ExchangeSampleRuns(sample_, 0, 2, 1, 2, 2);
    EXPECT_EQ(Week(), Days({"pg", "mmhl"}));
    ExchangeSampleRuns(sample_, 1, 0, 1, 2, 2);
    EXPECT_EQ(Week(), Days({"pg", "hlmm"}));
    EXPECT_TRUE(OnlyPartZeroSubjects());
}

// Period 15 with length 2 runs past the grid, and `kMaxDays` is no day; both calls leave the week
// as it was.
TEST_F(SampleTest, ExchangeOutsideGridChangesNothing) {
    SetWeek({"mmhl", "pg"});
    ExchangeSampleRuns(sample_, 0, 15, 1, 0, 2);
    ExchangeSampleRuns(sample_, 0, 0, kMaxDays, 0, 1);
    EXPECT_EQ(Week(), Days({"mmhl", "pg"}));
}

// `sign` is the expected sign of the comparison, not its value.
struct KindCase {
    char a;
    char b;
    int sign; // -1, 0, 1
};

// The table orders difficult before ordinary and special, which compare equal. Easy comes after
// both, and a subject without a record comes last.
TEST_F(SampleTest, CompareSubjectKindsOrdersDifficultOtherEasyMissing) {
    const KindCase cases[] = {
        {'m', 'p', 0},  {'m', 'h', -1}, {'h', 'm', 1}, {'h', 'u', -1}, {'u', 'h', 1},
        {'s', 'h', 0},  {'h', 's', 0},  {'u', 'a', 0}, {'u', 'x', -1}, {'x', 'u', 1},
        {'m', 'x', -1}, {'x', 'm', 1},  {'x', 'x', 0}, {'m', 'u', -1}, {'s', 'f', -1},
    };
    for (const KindCase& c : cases) {
        const int result = CompareSubjectKinds(SubjectOf(c.a), SubjectOf(c.b));
        // Only the sign of `CompareSubjectKinds` is checked, so the result is folded to -1, 0 or
        // 1.
        const int sign = (result > 0) - (result < 0);
        EXPECT_EQ(sign, c.sign) << c.a << " vs " << c.b;
    }
}

// A subject flagged both easy and difficult compares equal to maths and before history.
TEST_F(SampleTest, SubjectBothDifficultAndEasyCountsAsDifficult) {
    constexpr EntityId kBoth = 50;
    Data().subjects.Append(MakeSubject(kBoth, true, true, false));
    EXPECT_EQ(CompareSubjectKinds(kBoth, kMaths), 0);
    EXPECT_LT(CompareSubjectKinds(kBoth, kHistory), 0);
}

// Subject 110 has no record and sorts after music. Once the table is cleared, music and maths both
// lack records and compare equal.
TEST_F(SampleTest, SubjectRemovedFromTableSortsLast) {
    EXPECT_LT(CompareSubjectKinds(kMusic, kLiterature + 100), 0);
    Data().subjects.Clear();
    EXPECT_EQ(CompareSubjectKinds(kMusic, kMaths), 0); // neither exists any longer
}

} // namespace
} // namespace horalis::testing
