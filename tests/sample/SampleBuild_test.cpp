// The whole sample week built from class-hours rows: which rows count, which term, the day
// patterns, balancing and sorting, and the verdict of the daily rules.
#include "SampleFixture.h"

#include "regulation/ClassLoad.h"
#include "timetable/TimetableModel.h"

#include <set>
#include <vector>

namespace horalis::testing {
namespace {

ClassHoursRecord Row(uint8_t block, char subject, uint8_t term1, uint8_t term2,
                     uint8_t layout = BlockingEven) {
    ClassHoursRecord row{};
    row.classId = 501;
    row.block = block;
    row.subject = SubjectOf(subject);
    row.term1Hours = term1;
    row.term2Hours = term2;
    row.layout = layout;
    return row;
}

struct BuildCase {
    const char* name;
    int grade;
    int days;
    int term;
    std::vector<ClassHoursRecord> rows;
    WeekText week;
};

class BuildSampleWeekTest : public SampleTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildSampleWeekTest, Builds) {
    const BuildCase& c = GetParam();
    Settings().DaysPerWeek = static_cast<uint8_t>(c.days);
    sample_.classId = SampleClassId(c.grade);
    BuildSampleWeek(sample_, c.rows.data(), static_cast<int>(c.rows.size()), c.term);
    EXPECT_EQ(Week(), Days(c.week));
    EXPECT_EQ(sample_.classId, SampleClassId(c.grade));
    EXPECT_TRUE(OnlyPartZeroSubjects());
}

// clang-format off
const BuildCase kBuildCases[] = {
    {"NoRows", 5, 5, 1, {}, {}},
    // Maths 1,1,1,1 opens four days, history the fifth, then the earliest ends take the rest.
    {"SingleHours", 5, 5, 1,
     {Row(1, 'm', 4, 0), Row(2, 'h', 2, 0), Row(3, 'u', 1, 0)},
     {"mh", "mu", "m", "m", "h"}},
    {"SecondTerm", 5, 5, 2,
     {Row(1, 'm', 4, 1), Row(2, 'h', 0, 2)},
     {"m", "h", "h"}},
    {"ZeroHoursSkipped", 5, 5, 1,
     {Row(1, 'm', 0, 3), Row(2, 'h', 1, 0)},
     {"h"}},
    // A block is represented by its first row; a row without subject opens no block.
    {"BlockByFirstRow", 5, 5, 1,
     {Row(1, 'm', 2, 2), Row(1, 'p', 2, 2), Row(2, '.', 3, 3), Row(2, 'c', 3, 3),
      Row(3, 'h', 1, 1)},
     {"m", "m", "h"}},
    // Kind 3 keeps all hours on one day; a block of three cannot be balanced under a limit of 2.
    {"OnceWeekly", 5, 5, 1,
     {Row(1, 'm', 3, 0, BlockingOnceWeekly), Row(2, 'h', 1, 0), Row(3, 'l', 1, 0),
      Row(4, 'g', 1, 0), Row(5, 'a', 1, 0), Row(6, 'f', 1, 0)},
     {"mmm", "hf", "l", "g", "a"}},
    // The pair of maths lands on day 1 behind geography; balancing moves geography on.
    {"Balanced", 5, 5, 1,
     {Row(1, 'h', 2, 0, BlockingOnceWeekly), Row(2, 'g', 1, 0), Row(3, 'l', 1, 0),
      Row(4, 'A', 1, 0), Row(5, 'B', 1, 0), Row(6, 'm', 2, 0, BlockingOnceWeekly)},
     {"hh", "mm", "lg", "A", "B"}},
    // Music opens every day; each day is then sorted difficult first, easy last.
    {"SortedDays", 5, 5, 1,
     {Row(1, 'u', 5, 0), Row(2, 'm', 2, 0), Row(3, 'h', 1, 0)},
     {"mu", "mu", "hu", "u", "u"}},
    // Music in blocks 2,2,1 and maths 2,1: balancing sends the single music hour to the last
    // day; no exchange gives every day an easy lesson, so nothing more changes.
    {"BlocksOfTwo", 5, 5, 1,
     {Row(1, 'u', 5, 0, BlockingDoubles), Row(2, 'h', 2, 0), Row(3, 'm', 3, 0, BlockingOneDouble)},
     {"uu", "uu", "mm", "mh", "hu"}},
    // The user's blocks are not known to the sample: kind 9 spreads evenly.
    {"UserBlocksSpreadEvenly", 5, 5, 1,
     {Row(1, 'm', 4, 0, BlockingUserBlocks)},
     {"m", "m", "m", "m"}},
    {"FourDayWeek", 5, 4, 1,
     {Row(1, 'm', 5, 0)},
     {"mm", "m", "m", "m"}},
    {"SixDayWeek", 10, 6, 1,
     {Row(1, 'm', 6, 0), Row(2, 'u', 1, 0)},
     {"mu", "m", "m", "m", "m", "m"}},
    // A block longer than a day fills the day and stops at period 15.
    {"BlockLongerThanDay", 10, 5, 1,
     {Row(1, 'h', 20, 0, BlockingOnceWeekly)},
     {"hhhhhhhhhhhhhhhh"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, BuildSampleWeekTest, ::testing::ValuesIn(kBuildCases), CaseName());

TEST_F(SampleTest, BuildStartsFromZeroedRecordKeepingClassId) {
    std::memset(&sample_, 0xAB, sizeof sample_);
    sample_.classId = SampleClassId(7);
    const ClassHoursRecord rows[] = {Row(1, 'm', 2, 0)};
    BuildSampleWeek(sample_, rows, 1, 1);
    ClassTimetable expected{};
    expected.classId = SampleClassId(7);
    expected.slots[0][0].subject[0] = kMaths;
    expected.slots[1][0].subject[0] = kMaths;
    EXPECT_EQ(std::memcmp(&sample_, &expected, sizeof expected), 0);

    BuildSampleWeek(sample_, nullptr, 3, 1);
    expected.slots[0][0].subject[0] = 0;
    expected.slots[1][0].subject[0] = 0;
    EXPECT_EQ(std::memcmp(&sample_, &expected, sizeof expected), 0);
}

TEST_F(SampleTest, BuildTakesCurrentTermOfSchoolSettings) {
    const ClassHoursRecord rows[] = {Row(1, 'm', 3, 1)};
    School().currentTerm = 0;
    BuildSampleWeek(sample_, rows, 1);
    EXPECT_EQ(Week(), Days({"m", "m", "m"}));
    School().currentTerm = 1;
    BuildSampleWeek(sample_, rows, 1);
    EXPECT_EQ(Week(), Days({"m"}));
}

// A plan of a grade-6 class: every hour is placed, no subject twice on a day, no windows, each
// day in kind order, and the same rows always give the same week.
TEST_F(SampleTest, BuildOfWholePlanKeepsInvariants) {
    sample_.classId = SampleClassId(6);
    const ClassHoursRecord rows[] = {
        Row(1, 'l', 5, 5),  Row(2, 'm', 4, 4),  Row(3, 'A', 2, 2),
        Row(4, 'h', 2, 2),  Row(5, 'g', 2, 2),  Row(6, 'p', 2, 2, BlockingOneDouble),
        Row(7, 'u', 1, 1),  Row(8, 'a', 1, 1),  Row(9, 'f', 3, 3),
        Row(10, 's', 1, 1), Row(11, 'B', 1, 1), Row(12, 'C', 2, 2, BlockingDoubles),
        Row(13, 'c', 1, 1),
    };
    const int count = static_cast<int>(std::size(rows));
    int hours = 0;
    for (const ClassHoursRecord& row : rows) hours += row.term1Hours;
    BuildSampleWeek(sample_, rows, count, 1);

    int placed = 0;
    for (int day = 0; day < WeekDays(); ++day) {
        std::set<EntityId> seen;
        const std::string text = DayText(day);
        EXPECT_EQ(text.find('.'), std::string::npos) << "window on day " << day;
        for (int period = 0; period < SampleDayEnd(sample_, day);) {
            const EntityId subject = sample_.slots[day][period].subject[0];
            EXPECT_TRUE(seen.insert(subject).second) << "twice on day " << day;
            if (period > 0) {
                EXPECT_LE(CompareSubjectKinds(sample_.slots[day][period - 1].subject[0], subject),
                          0)
                    << text;
            }
            period += SampleRunLength(sample_, day, period);
        }
        placed += SampleDayLessons(sample_, day);
    }
    EXPECT_EQ(placed, hours);
    EXPECT_TRUE(OnlyPartZeroSubjects());

    const ClassTimetable first = sample_;
    BuildSampleWeek(sample_, rows, count, 1);
    EXPECT_EQ(std::memcmp(&first, &sample_, sizeof first), 0);
}

TEST_F(SampleTest, SampleLeavesTimetableStoreAlone) {
    ClearTimetableStore();
    const ClassHoursRecord rows[] = {Row(1, 'm', 4, 0), Row(2, 'h', 3, 0)};
    BuildSampleWeek(sample_, rows, 2, 1);
    EXPECT_TRUE(Timetable().classes.empty());
    EXPECT_EQ(Timetable().loadedKind, NoTimetable);
}

TEST_F(SampleTest, VerdictComparesDifficultRunsWithWeekLimit) {
    struct VerdictCase {
        int days;
        int limit;
        int runs;
        bool met;
    };
    const VerdictCase cases[] = {
        {5, 2, 10, true}, {5, 2, 11, false}, {5, 3, 15, true}, {5, 3, 16, false},
        {6, 2, 12, true}, {4, 3, 13, false}, {5, 2, 0, true},
    };
    for (const VerdictCase& c : cases) {
        Settings().DaysPerWeek = static_cast<uint8_t>(c.days);
        RegulationRecord result{};
        result.difficultLimit = static_cast<uint8_t>(c.limit);
        result.difficultRunsTotal = static_cast<uint8_t>(c.runs);
        EXPECT_EQ(SampleRulesCanBeMet(result), c.met) << c.days << " " << c.limit << " " << c.runs;
    }
}

TEST_F(SampleTest, VerdictOfBuiltSamples) {
    // Grade 5: three difficult subjects of five hours give 15 runs over 5 days, limit 2 x 5.
    const ClassHoursRecord many[] = {Row(1, 'm', 5, 0), Row(2, 'p', 5, 0), Row(3, 'c', 5, 0)};
    sample_.classId = SampleClassId(5);
    BuildSampleWeek(sample_, many, 3, 1);
    EXPECT_FALSE(SampleRulesCanBeMet(EvaluateClassLoad(sample_)));
    // The same hours in grade 10 (limit 3 x 5) can be arranged.
    sample_.classId = SampleClassId(10);
    BuildSampleWeek(sample_, many, 3, 1);
    EXPECT_TRUE(SampleRulesCanBeMet(EvaluateClassLoad(sample_)));
    const RegulationRecord result = EvaluateClassLoad(sample_);
    EXPECT_EQ(result.difficultRunsTotal, 15);
    EXPECT_EQ(result.score, 100);
}

} // namespace
} // namespace horalis::testing
