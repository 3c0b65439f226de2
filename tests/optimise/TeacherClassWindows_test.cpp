// The teacher optimisation keeps the class side: its best variant never has more class windows
// than the remembered best, and its exchanges never open a window in the class they move.
#include "DemoTimetableFixture.h"
#include "MovesFixture.h"

#include "optimise/ImprovementStep.h"
#include "optimise/OptimisationRun.h"
#include "optimise/TeacherMoves.h"
#include "optimise/TeacherTotals.h"
#include "timetable/TimetableFiles.h"

namespace horalis::testing {
namespace {

// Recomputes the record's day statistics before reading totalGaps, so the count matches the slots
// as they are now, including right after an exchange.
int ClassWindows(ClassTimetable& record) {
    UpdateDayStatistics(record);
    return record.totalGaps;
}

// Sums the class windows over every class of the timetable; each class's day statistics are
// recomputed along the way.
int AllClassWindows() {
    int windows = 0;
    for (ClassTimetable& record : Timetable().classes) windows += ClassWindows(record);
    return windows;
}

// The moves fixture's small school is used unchanged.
class TeacherClassWindowsTest : public MovesTest {};

TEST_F(TeacherClassWindowsTest, ExchangeThatOpensAClassWindowIsRecognised) {
    struct Case {
        const char* name;
        int dayA, periodA, dayB, periodB, length;
        bool raises;
    };
    // Monday compact from the shift start (period 1); Tuesday one lesson after a free first
    // period (one window).
    const Case cases[] = {
        {"first lesson to after the day", 0, 1, 0, 6, 1, true},
        {"last lesson one period later", 0, 4, 0, 5, 1, true},
        {"two lessons inside the day", 0, 2, 0, 3, 1, false},
        {"last lesson to the free start of another day", 0, 4, 1, 1, 1, false},
        {"first lesson to the end of another day", 0, 1, 1, 5, 1, true},
        {"two periods kept together", 0, 1, 0, 3, 2, false},
    };
    // Monday has lessons in periods 1 to 4 and Tuesday a single lesson in period 2, so the only
    // window is Tuesday's free period 1.
    SetWeek(kClassA, {".MCSI", "..M"});
    // The baseline must be exactly that one window, or the expected results below would not hold.
    ASSERT_EQ(ClassWindows(A()), 1);
    // Every case is checked against the same week, so the check is expected to leave the slots as
    // they are. For example, taking the period-1 lesson to period 6 leaves period 1 empty before
    // the day and period 5 empty before the moved lesson, so it raises the count.
    for (const Case& c : cases) {
        EXPECT_EQ(ExchangeRaisesClassWindows(A(), c.dayA, c.periodA, c.dayB, c.periodB, c.length),
                  c.raises)
            << c.name;
    }
}

// Random teacher exchanges on both classes may only keep or lower each class's windows, and the
// timetable must stay consistent.
TEST_F(TeacherClassWindowsTest, TeacherExchangesNeverOpenAClassWindow) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().RespectTeacherPreferences = 1;
    SetWeek(kClassA, {".MCSI", ".UMC", ".SIU.", ".MM", ".CS"});
    SetWeek(kClassB, {"..MCS", ".CSM", ".MC.I", ".SC", ".UM"});
    // A false result means no inconsistency was found, so the week is sound before any exchange is
    // tried.
    ASSERT_FALSE(CheckTimetableConsistency());
    Worker().ImprovementMode = TeacherImprovement;
    int made = 0;
    // 40 seeds, 50 rounds and two classes give 4000 attempts. Windows are compared only after an
    // attempt that reports an exchange.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        for (int i = 0; i < 50; ++i) {
            for (EntityId id : {kClassA, kClassB}) {
                // Measured right before each attempt, because earlier exchanges may already have
                // changed the class.
                const int before = ClassWindows(Class(id));
                if (!TeacherRandomExchange(Class(id))) continue;
                ++made;
                EXPECT_LE(ClassWindows(Class(id)), before) << "seed " << seed;
            }
        }
    }
    // Without at least one exchange made, the per-exchange check would pass without testing
    // anything.
    EXPECT_GT(made, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(TeacherClassWindowsTest, BestVariantNeverTakesMoreClassWindows) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().RespectTeacherPreferences = 1;
    Settings().MaximiseFreeDays = 1;
    Settings().MaxTeacherDailyHours = 6;
    // In the order of the H V W F K D comment: hours over 2, violated preferences 5, windows 10,
    // free days 8, failing classes 3, failing days 6.
    TeacherTotals best{2, 5, 10, 8, 3, 6};
    best.classWindows = 2;
    struct Case {
        const char* name;
        TeacherTotals current; // H V W F K D
        int classWindows;
        bool better;
    };
    // More class windows are refused even when every teacher figure improves. One class window
    // fewer wins with equal teacher figures, and a full tie is not better.
    const Case cases[] = {
        {"same teacher figures, one more class window", {2, 5, 10, 8, 3, 6}, 3, false},
        {"fewer teacher windows, one more class window", {2, 5, 9, 8, 3, 6}, 3, false},
        {"fewer hours over, one more class window", {1, 5, 10, 8, 3, 6}, 3, false},
        {"fewer violated preferences, more class windows", {2, 4, 10, 8, 3, 6}, 5, false},
        {"same teacher figures, one class window fewer", {2, 5, 10, 8, 3, 6}, 1, true},
        {"fewer teacher windows, same class windows", {2, 5, 9, 8, 3, 6}, 2, true},
        {"all the same", {2, 5, 10, 8, 3, 6}, 2, false},
    };
    for (const Case& c : cases) {
        TeacherTotals current = c.current;
        current.classWindows = c.classWindows;
        // A fresh copy for each case, so an accepted case cannot change the best that the next
        // case compares against.
        TeacherTotals remembered = best;
        EXPECT_EQ(TakeBetterTeacherVariant(remembered, current), c.better) << c.name;
        // The remembered totals take the current class windows only when the variant is accepted;
        // otherwise they keep the best's 2.
        EXPECT_EQ(remembered.classWindows, c.better ? c.classWindows : best.classWindows)
            << c.name;
    }
}

// A teacher-mode run as its window makes it: steps between ticks, the best variant saved
// automatically, and closing reloads it.
int KeptClassWindowsAfterTeacherRun(int ticks, int stepsPerTick) {
    // The loaded kind is marked final before saving, so the run's automatic saves and the reload
    // on closing use the final timetable file.
    Timetable().loadedKind = FinalTimetable;
    EXPECT_TRUE(SaveCurrentTimetable());
    Settings().AutoSaveBest = 1;
    OptimisationRun run;
    // Open must come before Started, and both before the first Tick.
    run.Open(OptimisationMode::Teacher, Settings());
    run.Started();
    for (int tick = 0; tick < ticks; ++tick) {
        // The improvement steps run between ticks, as the window runs them, and each tick then
        // judges and saves the best variant.
        for (int step = 0; step < stepsPerTick; ++step) ImprovementStep();
        const TickResult result = run.Tick();
        EXPECT_TRUE(result.save.ok);
        // At every tick the best variant's class windows may not exceed those of the start
        // measures.
        EXPECT_LE(run.Best().teachers.classWindows, run.StartMeasures().teachers.classWindows);
    }
    const CloseResult closed = run.Close();
    // Closing must reload the best variant, so the count returned next is taken from the kept
    // timetable.
    EXPECT_EQ(closed.kept, ClosingKept::BestVariantReloaded);
    return AllClassWindows();
}

TEST_F(TeacherClassWindowsTest, KeptVariantOfTheSmallSchoolKeepsItsClassWindows) {
    Settings().MinimiseTeacherWindows = 1;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SetWeek(kClassA, {".MCSI", ".UMC", ".SIU.", ".MM", ".CS"});
        SetWeek(kClassB, {"..MCS", ".CSM", ".MC.I", ".SC", ".UM"});
        ASSERT_FALSE(CheckTimetableConsistency());
        // Counted before the run, which may only keep or lower this figure.
        const int start = AllClassWindows();
        SeedRandom(seed);
        EXPECT_LE(KeptClassWindowsAfterTeacherRun(10, 20), start) << "seed " << seed;
        // Emptying the store and resetting the model lets the next seed's SetWeek start from a
        // blank timetable.
        ClearTimetableStore();
        ResetTimetableModel();
    }
}

class TeacherClassWindowsDemoTest : public DemoTimetableTest {};

TEST_F(TeacherClassWindowsDemoTest, KeptVariantOfTheDemoSchoolKeepsItsClassWindows) {
    Settings().MinimiseTeacherWindows = 1;
    Settings().RespectTeacherPreferences = 1;
    // The arranged demo timetable's bytes are taken once, so every seed reloads the same starting
    // timetable.
    const std::string arranged = TimetableFileBytes();
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        LoadTimetableFromBytes(FinalTimetable, arranged);
        const int start = AllClassWindows();
        SeedRandom(seed);
        // Resets the worker's current class to 0 before each run, so the seeded runs all start
        // from the same worker state.
        Worker().currentClass = 0;
        EXPECT_LE(KeptClassWindowsAfterTeacherRun(6, 60), start) << "seed " << seed;
    }
}

TEST_F(TeacherClassWindowsDemoTest, AcceptedTeacherExchangesNeverOpenAClassWindow) {
    Settings().MinimiseTeacherWindows = 1;
    Worker().ImprovementMode = TeacherImprovement;
    int made = 0;
    // No reload happens between seeds, so exchanges accumulate; each seed tries one exchange per
    // class.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SeedRandom(seed);
        for (ClassTimetable& record : Timetable().classes) {
            const int before = ClassWindows(record);
            if (!TeacherRandomExchange(record)) continue;
            ++made;
            EXPECT_LE(ClassWindows(record), before) << "class " << record.classId;
        }
    }
    EXPECT_GT(made, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

} // namespace
} // namespace horalis::testing
