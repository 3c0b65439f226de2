// The daily-load evaluation: scores of whole weeks as tables of cases, the day counts of one
// week in detail, and the totals over the store.
#include "RegulationFixture.h"
#include "regulation/ClassLoad.h"
#include "data/Lookups.h"

#include <ostream>

namespace horalis::testing {
namespace {

constexpr int kNoDay = -1; // dayScores entry of a day without lessons

struct LoadCase {
    const char* name;
    EntityId classId;
    WeekText week;
    bool extraOn;
    uint16_t mask;
    std::array<int, kMaxDays> dayScores;
    int average;
    int score;
    int extraMet;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

// clang-format off
const LoadCase kLoadCases[] = {
    // Hours rule: grade 5 has a maximum of 6 counted lessons; special subjects do not count.
    {"Grade5SevenCountedLessons", kClass5a, {".mhlghlg"}, false, 1,
     {50, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 50, 50, 1},
    {"Grade5SevenLessonsOneSpecial", kClass5a, {".mhlgshl"}, false, 1,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    {"Grade10SevenCountedLessons", kClass10a, {".mhlghlg"}, false, 1,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // Windows: an empty period between lessons fails; a late first lesson does not.
    {"WindowAtPeriod3", kClass10a, {".mh.l"}, false, 1,
     {50, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 50, 50, 1},
    {"LateStartIsNoWindow", kClass10a, {"..mhl"}, false, 1,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // Easy rule of junior classes: 3 easy lessons in 5 days, one day holding two of them.
    {"JuniorTooFewEasyTwoOnOneDay", kClass5a, {".mua", ".mf", ".h", ".h", ".l"}, false, 1,
     {70, 100, 100, 100, 100, kNoDay}, 94, 94, 1},
    {"JuniorTooFewEasySpread", kClass5a, {".mu", ".mf", ".ha", ".h", ".l"}, false, 1,
     {100, 100, 100, 100, 100, kNoDay}, 100, 100, 1},
    // 6 easy lessons in 5 days: every day needs one.
    {"JuniorEnoughEasyDayWithout", kClass5a, {".uam", ".fu", ".a", ".f", ".h"}, false, 1,
     {100, 100, 100, 100, 70, kNoDay}, 94, 94, 1},
    // A grade-9 class is not judged by the easy rule ...
    {"Grade9NoEasyRule", kClass9a, {".uam", ".h"}, false, 1,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // ... unless requirement 2 is on, and then only through the extra flags.
    {"Grade9EasyRuleAsRequirement2", kClass9a, {".uam", ".h"}, true, 2,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 70, 0},
    {"Grade5Requirement2NotApplied", kClass5a, {".uam", ".uh"}, true, 2,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // Difficult runs: three pass in grade 10, fail in grade 6.
    {"Grade10ThreeDifficultRuns", kClass10a, {".mpc"}, false, 1,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    {"Grade6ThreeDifficultRuns", kClass6a, {".mpc"}, false, 1,
     {80, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 80, 80, 1},
    {"Grade6TwoDifficultRunsOneDouble", kClass6a, {".mmp"}, false, 1,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    {"Grade6EveryRuleFails", kClass6a, {".mpc.hgllhg", ".uf"}, false, 1,
     {0, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 50, 50, 1},
    // Averages round halves upwards: 100, 50, 50, 50 give 63; with the additional
    // requirements on and met 7410 / 100 gives 74.
    {"AverageRoundsHalfUp", kClass10a, {".m", ".h.l", ".g.p", ".c.a"}, false, 1,
     {100, 50, 50, 50, kNoDay, kNoDay}, 63, 63, 1},
    {"AverageWithRequirementsMet", kClass10a, {".m", ".h.l", ".g.p", ".c.a"}, true, 1,
     {100, 50, 50, 50, kNoDay, kNoDay}, 63, 74, 1},
    // Requirement 1: a subject of two or three days may not use consecutive days only.
    {"Requirement1MondayTuesday", kClass10a, {".m", ".m"}, true, 1,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 70, 0},
    {"Requirement1MondayTuesdayThursday", kClass10a, {".m", ".m", ".h", ".m"}, true, 1,
     {100, 100, 100, 100, kNoDay, kNoDay}, 100, 100, 1},
    {"Requirement1ThreeDaysInARow", kClass10a, {".m", ".m", ".m"}, true, 1,
     {100, 100, 100, kNoDay, kNoDay, kNoDay}, 100, 70, 0},
    {"Requirement1FourDaysInARow", kClass10a, {".m", ".m", ".m", ".m"}, true, 1,
     {100, 100, 100, 100, kNoDay, kNoDay}, 100, 100, 1},
    {"Requirement1OffInMask", kClass10a, {".m", ".m"}, true, 4,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    {"RequirementsSwitchedOff", kClass10a, {".m", ".m"}, false, 1,
     {100, 100, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // Requirement 3: two easy subjects one after the other.
    {"Requirement3EasyPair", kClass10a, {".hua"}, true, 4,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 70, 0},
    {"Requirement3EasySeparated", kClass10a, {".uha"}, true, 4,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    {"Requirement3OneDoubleEasyLesson", kClass10a, {".uuh"}, true, 4,
     {100, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 100, 100, 1},
    // No lessons at all.
    {"NoLessons", kClass10a, {}, false, 1, {kNoDay, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 0,
     0, 1},
    {"NoLessonsRequirementsMet", kClass10a, {}, true, 7,
     {kNoDay, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 0, 30, 1},
    // A subject without a record is an ordinary, counted subject.
    {"MissingSubjectCounts", kClass5a, {".xmxhlgx"}, false, 1,
     {50, kNoDay, kNoDay, kNoDay, kNoDay, kNoDay}, 50, 50, 1},
};
// clang-format on

class LoadCaseTest : public ArrangeTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCaseTest, ScoresTheWeek) {
    const LoadCase& c = GetParam();
    Settings().ExtraRequirementsOn = c.extraOn;
    Settings().ExtraRequirementsMask = c.mask;
    PutWeek(c.classId, c.week);
    const RegulationRecord result = EvaluateClassLoad(Class(c.classId));
    for (int day = 0; day < kMaxDays; ++day) {
        SCOPED_TRACE(day);
        if (c.dayScores[day] == kNoDay) {
            EXPECT_EQ(result.lessons[day], 0);
            EXPECT_EQ(result.dayScore[day], 0);
        } else {
            EXPECT_GT(result.lessons[day], 0);
            EXPECT_EQ(result.dayScore[day], c.dayScores[day]);
        }
    }
    EXPECT_EQ(result.averageDayScore, c.average);
    EXPECT_EQ(result.score, c.score);
    EXPECT_EQ(result.extraRequirementsMet, c.extraMet);
}

INSTANTIATE_TEST_SUITE_P(Weeks, LoadCaseTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ClassLoadTest = ArrangeTest;

TEST_F(ClassLoadTest, CountsRunsAndLessonsOfEachKind) {
    // Day 0: maths double, music, history, class hour; day 2: art, sport, physics, literature.
    PutWeek(kClass5a, {".mmuhs", nullptr, "..afpl"});
    const RegulationRecord r = EvaluateClassLoad(Class(kClass5a));
    EXPECT_EQ(r.daysWithLessons, 2);
    EXPECT_EQ(r.totalLessons, 9);
    EXPECT_EQ(r.firstPeriod[0], 1);
    EXPECT_EQ(r.endPeriod[0], 6);
    EXPECT_EQ(r.firstPeriod[2], 2);
    EXPECT_EQ(r.endPeriod[2], 6);
    EXPECT_EQ(r.lessons[0], 5);
    EXPECT_EQ(r.lessons[1], 0);
    EXPECT_EQ(r.lessons[2], 4);
    EXPECT_EQ(r.easyLessons[0], 1);
    EXPECT_EQ(r.easyRuns[2], 2);
    EXPECT_EQ(r.easyLessonsTotal, 3);
    EXPECT_EQ(r.easyRunsTotal, 3);
    EXPECT_EQ(r.difficultLessons[0], 2);
    EXPECT_EQ(r.difficultRuns[0], 1);
    EXPECT_EQ(r.difficultLessonsTotal, 3);
    EXPECT_EQ(r.difficultRunsTotal, 2);
    EXPECT_EQ(r.otherLessons[0], 3);
    EXPECT_EQ(r.otherRuns[0], 3);
    EXPECT_EQ(r.otherLessonsTotal, 6);
    EXPECT_EQ(r.otherRunsTotal, 6);
    EXPECT_EQ(r.countedLessons[0], 4);
    EXPECT_EQ(r.countedLessons[2], 4);
    EXPECT_EQ(r.difficultLimit, 2);
    EXPECT_EQ(r.dailyMaximum, 6);
}

TEST_F(ClassLoadTest, RuleFlagsExistOnlyForSchoolDays) {
    Settings().DaysPerWeek = 4;
    PutWeek(kClass10a, {".m", nullptr, nullptr, nullptr, ".h", ".g"});
    const RegulationRecord r = EvaluateClassLoad(Class(kClass10a));
    // Days 4 and 5 lie outside a four-day week: not evaluated at all.
    EXPECT_EQ(r.daysWithLessons, 1);
    EXPECT_EQ(r.lessons[4], 0);
    for (int day = 0; day < 4; ++day) {
        EXPECT_EQ(r.hoursRule[day], 1);
        EXPECT_EQ(r.easyRule[day], 1);
        EXPECT_EQ(r.difficultRule[day], 1);
    }
    EXPECT_EQ(r.hoursRule[4], 0);
    EXPECT_EQ(r.difficultLimit, 3);
    EXPECT_EQ(r.dailyMaximum, 7);
}

TEST_F(ClassLoadTest, SixDayWeekCountsTheSixthDay) {
    Settings().DaysPerWeek = 6;
    PutWeek(kClass10a, {nullptr, nullptr, nullptr, nullptr, nullptr, ".h.g"});
    const RegulationRecord r = EvaluateClassLoad(Class(kClass10a));
    EXPECT_EQ(r.daysWithLessons, 1);
    EXPECT_EQ(r.dayScore[5], 50);
    EXPECT_EQ(r.score, 50 * 70 / 100 + 30);
}

TEST_F(ClassLoadTest, DailyMaximumFollowsTheSettings) {
    Settings().MaxDailyHoursByGrade[4] = 8; // grade 5
    PutWeek(kClass5a, {".mhlghlg"});
    const RegulationRecord r = EvaluateClassLoad(Class(kClass5a));
    EXPECT_EQ(r.dailyMaximum, 8);
    EXPECT_EQ(r.hoursRule[0], 1);
}

TEST_F(ClassLoadTest, AbsentClassGivesAnEmptyRecord) {
    const RegulationRecord r = EvaluateClassLoad(EntityId{1203});
    const RegulationRecord zero{};
    EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
    PutWeek(kClass10a, {".m"});
    EXPECT_EQ(EvaluateClassLoad(kClass10a).score, EvaluateClassLoad(Class(kClass10a)).score);
}

TEST_F(ClassLoadTest, KindsFollowAnEditedSubjectTable) {
    PutWeek(kClass10a, {".h"});
    EXPECT_EQ(EvaluateClassLoad(Class(kClass10a)).easyLessonsTotal, 0);
    // History becomes easy; the cached position of its row still finds the record.
    for (SubjectRecord& row : Data().subjects) row.easy = row.id == kHistory ? 1 : row.easy;
    EXPECT_EQ(EvaluateClassLoad(Class(kClass10a)).easyLessonsTotal, 1);
    // The row moves to the front of the table: found again by its id.
    const SubjectRecord history = Data().subjects[FindSubject(kHistory)];
    Data().subjects.Remove(FindSubject(kHistory));
    Data().subjects.Insert(0, history);
    EXPECT_EQ(SubjectKindOf(kHistory), SubjectEasy);
    EXPECT_EQ(SubjectKindOf(kMaths), SubjectDifficult);
    Data().subjects.Remove(0);
    EXPECT_EQ(SubjectKindOf(kHistory), 0);
    EXPECT_EQ(SubjectKindOf(0), 0);
}

TEST_F(ClassLoadTest, ExtraRequirementsAloneLeaveTheDayCounts) {
    Settings().ExtraRequirementsMask = ExtraNoConsecutiveDays | ExtraNoEasyPair;
    PutWeek(kClass10a, {".ua", ".h"});
    RegulationRecord r = EvaluateClassLoad(Class(kClass10a));
    EXPECT_EQ(r.extraRule[0], 0);
    EXPECT_EQ(r.extraRule[1], 1);
    EXPECT_EQ(r.extraRequirementsMet, 0);
    r.extraRule[0] = 1;
    r.extraRequirementsMet = 1;
    const uint8_t lessons = r.lessons[0];
    EvaluateExtraRequirements(r, Class(kClass10a));
    EXPECT_EQ(r.extraRule[0], 0);
    EXPECT_EQ(r.extraRequirementsMet, 0);
    EXPECT_EQ(r.lessons[0], lessons);
}

TEST_F(ClassLoadTest, DayRulesAndAllDays) {
    PutWeek(kClass6a, {".mpc", ".h.g", ".h"});
    const RegulationRecord r = EvaluateClassLoad(Class(kClass6a));
    EXPECT_FALSE(DayRulesMet(r, 0)); // difficult rule
    EXPECT_FALSE(DayRulesMet(r, 1)); // window
    EXPECT_TRUE(DayRulesMet(r, 2));
    EXPECT_TRUE(DayRulesMet(r, 3)); // no lessons: flags stay 1
    EXPECT_FALSE(DayRulesMet(r, -1));
    EXPECT_FALSE(DayRulesMet(r, kMaxDays));
    EXPECT_FALSE(AllDaysMet(r));
    const RegulationRecord empty = EvaluateClassLoad(Class(kClass10a));
    EXPECT_TRUE(AllDaysMet(empty));
}

TEST_F(ClassLoadTest, TotalsOverEveryClass) {
    PutWeek(kClass6a, {".mpc", ".h.g", ".h"}); // two failing days
    PutWeek(kClass10a, {".mpc", ".h"});        // passes
    PutWeek(kClass5a, {".h", ".u"});           // 1 easy lesson, 2 days: passes
    const RegulationCounts counts = RegulationTotals();
    EXPECT_EQ(counts.classes, static_cast<int>(Timetable().classes.size()));
    EXPECT_EQ(counts.failingClasses, 1);
    EXPECT_EQ(counts.days, 7);
    EXPECT_EQ(counts.failingDays, 2);

    ClearTimetableStore();
    const RegulationCounts none = RegulationTotals();
    EXPECT_EQ(none.classes, 0);
    EXPECT_EQ(none.days, 0);
}

TEST_F(ClassLoadTest, AcceptanceTests) {
    struct Case {
        int before, after;
        bool notWorse, better;
    };
    for (const Case& c : {Case{70, 70, true, false}, Case{70, 74, true, true},
                          Case{74, 70, false, false}, Case{0, 0, true, false}}) {
        EXPECT_EQ(ScoreNotWorse(c.before, c.after), c.notWorse) << c.before << " " << c.after;
        EXPECT_EQ(ScoreBetter(c.before, c.after), c.better) << c.before << " " << c.after;
    }
}

} // namespace
} // namespace horalis::testing
