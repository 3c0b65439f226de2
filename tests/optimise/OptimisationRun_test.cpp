// A run of an optimisation window driven as the window drives it: opening, ticks after steps,
// and closing, in class and teacher mode, with the automatic save of the best variant, the
// periodic save without it, failed saves and what closing keeps.
#include "OptimiseFixture.h"

#include "optimise/OptimisationRun.h"
#include "optimise/OptimisationWorker.h"
#include "platform/FaultSeam.h"
#include "tests/support/FakeClock.h"
#include "timetable/TimetableFiles.h"

#include <cerrno>
#include <cstring>

namespace horalis::testing {
namespace {

// Every test starts from StartingTimetable, with memory and file holding the same week.
class OptimisationRunTest : public SmallSchoolTest {
protected:
    void SetUp() override {
        SmallSchoolTest::SetUp();
        StartingTimetable();
    }
    // 10 а with a window on Monday, in the teacher's week as well, in memory and in the file.
    static void StartingTimetable() {
        ClearTimetableStore();
        ResetTimetableModel();
        // The store counts as the final timetable, so saves go to
        // TimetableFileName(FinalTimetable).
        Timetable().loadedKind = FinalTimetable;
        // Maths, a gap, Maths on Monday for the Maths teacher: one class window and one teacher
        // window.
        PutDay(kClassA, 0, {kMaths, 0, kMaths}, kTeacherMaths);
        // Saved at once, so the file starts equal to memory.
        ASSERT_TRUE(SaveCurrentTimetable());
    }
    void TearDown() override {
        // Switches injection off so a fault a test set up but never used cannot reach the next
        // test.
        InjectFileFault(FileFault::Off, 0);
        SmallSchoolTest::TearDown();
    }

    static std::string FileBytes() {
        // A missing file reads as an empty string.
        return ReadWholeFile(TimetableFileName(FinalTimetable)).value_or("");
    }
    // Closes the window of 10 а with a third maths lesson: fewer class and teacher windows.
    static void CloseTheWindow() { PutDay(kClassA, 0, {0, kMaths}, kTeacherMaths); }
    static EntityId SubjectAt(EntityId classId, int day, int period) {
        // Periods are counted from the class's shift start, so 0 is its first period.
        return Slot(classId, day, ShiftStartPeriod(Class(classId)) + period).subject[0];
    }
};

TEST_F(OptimisationRunTest, OpeningMeasuresTheTimetableAsTheBestVariant) {
    OptimisationRun run;
    // Open returns the measures and also keeps them as the best variant; opening again on the same
    // run starts over in the other mode.
    const RunMeasures classes = run.Open(OptimisationMode::Class, Settings());
    EXPECT_EQ(classes.classes.variant.windows, 1);
    EXPECT_EQ(run.Best().classes.variant.windows, 1);
    EXPECT_EQ(Worker().ImprovementMode, ClassImprovement);

    const RunMeasures teachers = run.Open(OptimisationMode::Teacher, Settings());
    EXPECT_EQ(teachers.teachers.windows, 1);
    // The teachers' measures count 4 teachers with the one Monday window.
    EXPECT_EQ(teachers.teachers.teachers, 4);
    EXPECT_EQ(Worker().ImprovementMode, TeacherImprovement);
}

TEST_F(OptimisationRunTest, TeacherWindowNeverOpensWithAllGoalsOff) {
    ArrangementSettings settings = Settings();
    settings.RespectTeacherPreferences = 0;
    settings.MinimiseTeacherWindows = 0;
    settings.MaximiseFreeDays = 0;
    OptimisationRun run;
    run.Open(OptimisationMode::Teacher, settings);
    // With all three teacher goals off, opening in teacher mode writes the global settings with
    // preferences switched back on.
    EXPECT_EQ(Settings().RespectTeacherPreferences, 1);
    // The class window leaves them as they are.
    run.Open(OptimisationMode::Class, settings);
    // Class mode takes the settings as given, so the 0 stays.
    EXPECT_EQ(Settings().RespectTeacherPreferences, 0);
}

TEST_F(OptimisationRunTest, TeacherWindowOpensTheFileEvenOverAnotherStore) {
    // Music on 10 б's Wednesday exists only in memory; opening in teacher mode reads the file
    // back, so it is gone and 10 а's third-period Maths is there.
    PutDay(kClassB, 2, {kMusic}); // in memory only
    OptimisationRun run;
    run.Open(OptimisationMode::Teacher, Settings());
    EXPECT_EQ(SubjectAt(kClassB, 2, 0), 0);
    EXPECT_EQ(SubjectAt(kClassA, 0, 2), kMaths);
}

struct AutoSaveCase {
    const char* name;
    OptimisationMode mode;
};
const AutoSaveCase kModes[] = {{"class", OptimisationMode::Class},
                               {"teacher", OptimisationMode::Teacher}};

// Class mode uses ClassAutoSave and teacher mode AutoSaveBest, so each case turns on only its own
// switch.
void SetAutoSave(OptimisationMode mode, bool on) {
    (mode == OptimisationMode::Class ? Settings().ClassAutoSave : Settings().AutoSaveBest) = on;
}

TEST_F(OptimisationRunTest, AutomaticSaveKeepsOnlyABetterVariant) {
    for (const AutoSaveCase& c : kModes) {
        SCOPED_TRACE(c.name);
        SetAutoSave(c.mode, true);
        OptimisationRun run;
        run.Open(c.mode, Settings());
        const std::string opened = FileBytes();

        // The same variant again: nothing written.
        TickResult tick = run.Tick();
        EXPECT_FALSE(tick.save.attempted);
        EXPECT_FALSE(tick.newBestSaved);
        EXPECT_TRUE(FileBytes() == opened);

        // A better one: saved, and it becomes the best.
        CloseTheWindow();
        tick = run.Tick();
        EXPECT_TRUE(tick.save.attempted);
        EXPECT_TRUE(tick.save.ok);
        EXPECT_TRUE(tick.newBestSaved);
        EXPECT_TRUE(FileBytes() == TimetableFileBytes());
        EXPECT_EQ(run.Saves(), 1);
        EXPECT_EQ(run.Best().classes.variant.windows, 0);
        EXPECT_EQ(run.Best().teachers.windows, 0);
        // A tick on the same state is no better than the new best, so it is not saved again.
        EXPECT_FALSE(run.Tick().newBestSaved);

        // Restores memory and file so the next mode starts from the same week and file.
        StartingTimetable();
    }
}

TEST_F(OptimisationRunTest, FailedSaveIsReturnedAndTheOldBestStays) {
    for (const AutoSaveCase& c : kModes) {
        SCOPED_TRACE(c.name);
        SetAutoSave(c.mode, true);
        OptimisationRun run;
        const RunMeasures opened = run.Open(c.mode, Settings());
        const std::string before = FileBytes();
        CloseTheWindow();

        // Each error fails one write; after each, the save reports the file path and the strerror
        // text, the file and the save count stay unchanged, and the best keeps the measures taken
        // at opening.
        for (int error : {ENOSPC, EACCES}) {
            InjectFileFault(FileFault::Next, error);
            const TickResult tick = run.Tick();
            EXPECT_TRUE(tick.save.attempted);
            EXPECT_FALSE(tick.save.ok);
            EXPECT_FALSE(tick.newBestSaved);
            EXPECT_EQ(tick.save.path, TimetableFileName(FinalTimetable));
            EXPECT_EQ(tick.save.reason, std::strerror(error));
            EXPECT_TRUE(FileBytes() == before);
            EXPECT_EQ(run.Saves(), 0);
            EXPECT_EQ(run.Best().classes.variant.windows, opened.classes.variant.windows);
            EXPECT_EQ(run.Best().teachers.windows, opened.teachers.windows);
        }
        // The same variant is saved at the next tick that can write.
        const TickResult next = run.Tick();
        EXPECT_TRUE(next.save.ok);
        EXPECT_TRUE(next.newBestSaved);
        EXPECT_TRUE(FileBytes() == TimetableFileBytes());

        StartingTimetable();
    }
}

TEST_F(OptimisationRunTest, InconsistentStoreIsNeitherSavedNorAnError) {
    Settings().ClassAutoSave = 1;
    OptimisationRun run;
    run.Open(OptimisationMode::Class, Settings());
    const std::string before = FileBytes();
    CloseTheWindow();
    OccupancyCell& stray = FindTeacherTimetable(kTeacherChemistry)->cells[3][3];
    // The teacher's timetable now holds a lesson no class timetable has, which makes the store
    // inconsistent.
    stray.occupant = kClassB; // a lesson no class holds
    stray.subject = kChemistry;
    const TickResult tick = run.Tick();
    // The tick skips the save, reports no error and keeps the old best with its one window, even
    // though the window was closed.
    EXPECT_FALSE(tick.save.attempted);
    EXPECT_TRUE(tick.save.ok);
    EXPECT_FALSE(tick.newBestSaved);
    EXPECT_EQ(run.Best().classes.variant.windows, 1);
    EXPECT_TRUE(FileBytes() == before);
}

TEST_F(OptimisationRunTest, WithoutAutomaticSaveTheStoreIsSavedEveryMinute) {
    FakeClock clock;
    for (const AutoSaveCase& c : kModes) {
        SCOPED_TRACE(c.name);
        SetAutoSave(c.mode, false);
        OptimisationRun run;
        run.Open(c.mode, Settings());
        const std::string before = FileBytes();
        // Time moves on before Started, so the interval is measured from Started and not from
        // opening.
        clock.now += 5000;
        run.Started();
        CloseTheWindow();
        // One millisecond short of the interval: no save.
        clock.now += kPeriodicSaveMs - 1;
        EXPECT_FALSE(run.Tick().save.attempted);
        EXPECT_TRUE(FileBytes() == before);

        // Exactly one interval after Started a save is attempted, and the injected ENOSPC makes it
        // fail.
        clock.now += 1;
        InjectFileFault(FileFault::Next, ENOSPC);
        TickResult tick = run.Tick();
        EXPECT_TRUE(tick.save.attempted);
        EXPECT_FALSE(tick.save.ok);
        EXPECT_EQ(tick.save.reason, std::strerror(ENOSPC));
        EXPECT_TRUE(FileBytes() == before);

        // Another full interval later the save succeeds but is not marked as a new best, since
        // automatic save is off.
        clock.now += kPeriodicSaveMs;
        tick = run.Tick();
        EXPECT_TRUE(tick.save.ok);
        EXPECT_FALSE(tick.newBestSaved);
        EXPECT_TRUE(FileBytes() == TimetableFileBytes());

        StartingTimetable();
    }
}

TEST_F(OptimisationRunTest, ClosingWithAutomaticSaveReloadsTheBestVariant) {
    for (const AutoSaveCase& c : kModes) {
        SCOPED_TRACE(c.name);
        SetAutoSave(c.mode, true);
        OptimisationRun run;
        run.Open(c.mode, Settings());
        CloseTheWindow();
        ASSERT_TRUE(run.Tick().newBestSaved);
        const std::string best = FileBytes();
        // Worse again in memory: closing gives the best back.
        PutDay(kClassB, 0, {kMusic, 0, kMusic}, kTeacherStudio);
        // Close reloads the best variant from the file instead of saving, so the file stays
        // unchanged and the Music lesson leaves memory.
        const CloseResult closed = run.Close();
        EXPECT_EQ(closed.kept, ClosingKept::BestVariantReloaded);
        EXPECT_FALSE(closed.save.attempted);
        EXPECT_TRUE(FileBytes() == best);
        EXPECT_EQ(SubjectAt(kClassB, 0, 0), 0);
        EXPECT_EQ(SubjectAt(kClassA, 0, 1), kMaths);

        StartingTimetable();
    }
}

TEST_F(OptimisationRunTest, ClosingWithoutAutomaticSaveSavesTheStore) {
    for (const AutoSaveCase& c : kModes) {
        SCOPED_TRACE(c.name);
        SetAutoSave(c.mode, false);
        OptimisationRun run;
        run.Open(c.mode, Settings());
        const std::string before = FileBytes();
        CloseTheWindow();

        InjectFileFault(FileFault::Next, EACCES);
        // Close saves what is in memory; the injected EACCES comes back with its strerror text,
        // and the file stays as it was.
        CloseResult closed = run.Close();
        EXPECT_EQ(closed.kept, ClosingKept::CurrentSaved);
        EXPECT_FALSE(closed.save.ok);
        EXPECT_EQ(closed.save.reason, std::strerror(EACCES));
        EXPECT_TRUE(FileBytes() == before);
        EXPECT_FALSE(TimetableFileBytes() == before); // what is in memory stays

        // Close can be called again on the same run, and this time the write succeeds.
        closed = run.Close();
        EXPECT_TRUE(closed.save.ok);
        EXPECT_TRUE(FileBytes() == TimetableFileBytes());

        StartingTimetable();
    }
}

} // namespace
} // namespace horalis::testing
