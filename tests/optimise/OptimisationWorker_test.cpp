// The optimisation worker: it begins paused, no step runs after PauseOptimisation has returned
// (also for a worker that was already waiting for the lock), DestroyWorker ends a running worker
// and gives up on a step that never ends, the running time, the start class, and the work at the
// end of a full pass (consistency check and the 10-second snapshot).
#include "OptimiseFixture.h"

#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace horalis::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A step that records its own begin and end. The waits have a generous limit only so that a
// broken worker fails the test instead of hanging it.
class StepRecorder {
public:
    struct Counts {
        int begun = 0;
        int ended = 0;
        bool inside = false;
    };

    void Step() {
        {
            std::lock_guard lock(mutex_);
            if (counts_.inside) ++overlaps_;
            counts_.inside = true;
            ++counts_.begun;
            if (static_cast<int>(draws_.size()) < 3) draws_.push_back(random(1000));
        }
        changed_.notify_all();
        if (holdMs_ > 0) std::this_thread::sleep_for(milliseconds(holdMs_));
        {
            std::lock_guard lock(mutex_);
            counts_.inside = false;
            ++counts_.ended;
        }
        changed_.notify_all();
        AdvanceCurrentClass();
    }
    bool WaitForEnded(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, seconds(10), [&] { return counts_.ended >= count; });
    }
    bool WaitForBegun(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, seconds(10), [&] { return counts_.begun >= count; });
    }
    Counts Read() {
        std::lock_guard lock(mutex_);
        return counts_;
    }
    int Overlaps() {
        std::lock_guard lock(mutex_);
        return overlaps_;
    }
    std::vector<int> Draws() {
        std::lock_guard lock(mutex_);
        return draws_;
    }
    void Hold(unsigned ms) { holdMs_ = ms; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Counts counts_;
    int overlaps_ = 0;
    std::vector<int> draws_;
    std::atomic<unsigned> holdMs_{0};
};

// A one-shot signal between the test and the worker thread.
class Latch {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, seconds(10), [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class WorkerTest : public SmallSchoolTest {
protected:
    void SetUp() override {
        SmallSchoolTest::SetUp();
        SetWorkerStep([this] { recorder_.Step(); });
    }
    void TearDown() override {
        DestroyWorker();
        SetWorkerStep({});
        SetWorkerEventHook({});
        ResetClock();
        SmallSchoolTest::TearDown();
    }
    // The clock of the running time and the snapshot period, set by the test.
    void UseFakeClock(uint64_t start) {
        fakeNow_ = start;
        SetClock({[this] { return fakeNow_.load(); }, {}});
    }

    StepRecorder recorder_;
    std::atomic<uint64_t> fakeNow_{0};
};

TEST_F(WorkerTest, BeginsPausedAndStepsOnlyWhileStarted) {
    ASSERT_TRUE(CreateWorker());
    EXPECT_TRUE(WorkerThreadExists());
    EXPECT_TRUE(Worker().lockCreated);
    EXPECT_EQ(Worker().paused, 1);
    EXPECT_EQ(Timetable().classes.size(), 4u); // the store is filled from the school data
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(recorder_.Read().begun, 0);

    StartOptimisation();
    EXPECT_TRUE(recorder_.WaitForEnded(3));
    PauseOptimisation();
    const StepRecorder::Counts paused = recorder_.Read();
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(recorder_.Read().begun, paused.begun);
}

TEST_F(WorkerTest, NoStepRunsOncePauseHasReturned) {
    ASSERT_TRUE(CreateWorker());
    recorder_.Hold(1); // widens the window in which a pause meets a running step
    for (int round = 0; round < 300; ++round) {
        StartOptimisation();
        if (round % 3 == 0) recorder_.WaitForEnded(recorder_.Read().ended + 1);
        PauseOptimisation();
        const StepRecorder::Counts atPause = recorder_.Read();
        ASSERT_FALSE(atPause.inside) << "round " << round;
        ASSERT_EQ(atPause.begun, atPause.ended) << "round " << round;
        // Give a faulty worker the time to begin a step it should not.
        if (round % 10 == 0) std::this_thread::sleep_for(milliseconds(8));
        ASSERT_EQ(recorder_.Read().begun, atPause.begun) << "round " << round;
    }
    EXPECT_EQ(recorder_.Overlaps(), 0);
    EXPECT_GT(recorder_.Read().ended, 0);
}

TEST_F(WorkerTest, WorkerWaitingForTheLockDuringAPauseRunsNoStep) {
    Latch atLock;
    Latch mayLock;
    Latch skipped;
    std::atomic<bool> first{true};
    SetWorkerEventHook([&](WorkerEvent event) {
        if (event == WorkerEvent::AboutToLock && first.exchange(false)) {
            atLock.Open();
            mayLock.Wait();
        }
        if (event == WorkerEvent::SkippedPaused) skipped.Open();
    });
    ASSERT_TRUE(CreateWorker());
    StartOptimisation();
    ASSERT_TRUE(atLock.Wait()); // the worker saw itself started and goes for the lock
    PauseOptimisation();
    mayLock.Open();
    ASSERT_TRUE(skipped.Wait());
    EXPECT_EQ(recorder_.Read().begun, 0);

    StartOptimisation();
    EXPECT_TRUE(recorder_.WaitForEnded(1));
}

TEST_F(WorkerTest, DestroyEndsARunningWorkerAndFreesTheStore) {
    ASSERT_TRUE(CreateWorker());
    recorder_.Hold(2);
    StartOptimisation();
    ASSERT_TRUE(recorder_.WaitForEnded(3));

    EXPECT_TRUE(DestroyWorker());
    EXPECT_FALSE(WorkerThreadExists());
    EXPECT_FALSE(Worker().lockCreated);
    EXPECT_TRUE(Timetable().classes.empty());
    const StepRecorder::Counts counts = recorder_.Read();
    EXPECT_FALSE(counts.inside);
    EXPECT_EQ(counts.begun, counts.ended);
    EXPECT_TRUE(DestroyWorker()); // a second call finds nothing to stop
}

TEST_F(WorkerTest, DestroyDoesNotWaitForeverOnAStep) {
    Latch inStep;
    Latch release;
    SetWorkerStep([&] {
        inStep.Open();
        release.Wait();
        AdvanceCurrentClass();
    });
    ASSERT_TRUE(CreateWorker());
    StartOptimisation();
    ASSERT_TRUE(inStep.Wait());

    EXPECT_FALSE(DestroyWorker(50));
    EXPECT_FALSE(WorkerThreadExists());
    EXPECT_FALSE(Timetable().classes.empty()); // the step may still use the store

    // Let the step end; once the lock is free again the abandoned worker has left its step
    // and only ends its loop.
    release.Open();
    { std::lock_guard wait(WorkerLock()); }
}

TEST_F(WorkerTest, WorkerDrawsFromTheFixedSeed) {
    std::vector<int> expected;
    std::thread fresh([&] {
        for (int i = 0; i < 3; ++i) expected.push_back(random(1000));
    });
    fresh.join();
    SeedRandom(4242); // the user-interface thread's seed does not reach the worker
    ASSERT_TRUE(CreateWorker());
    StartOptimisation();
    ASSERT_TRUE(recorder_.WaitForEnded(3));
    PauseOptimisation();
    EXPECT_EQ(recorder_.Draws(), expected);
}

TEST_F(WorkerTest, RunningTimeAddsOnlyStartedStretches) {
    UseFakeClock(1000);
    ResetRunningTime();
    PauseOptimisation(); // paused already: adds nothing
    EXPECT_EQ(Worker().RunningTime, 0u);

    StartOptimisation();
    fakeNow_ = 3500;
    PauseOptimisation();
    EXPECT_EQ(RunningSeconds(), 2u);
    fakeNow_ = 9000;
    PauseOptimisation(); // a second pause adds nothing
    EXPECT_EQ(Worker().RunningTime, 2500u);

    fakeNow_ = 10000;
    StartOptimisation();
    fakeNow_ = 10700;
    StartOptimisation(); // the timer tick's restart keeps the stretch so far
    fakeNow_ = 11000;
    PauseOptimisation();
    EXPECT_EQ(Worker().RunningTime, 3500u);
    EXPECT_EQ(RunningSeconds(), 3u);

    ResetRunningTime();
    EXPECT_EQ(RunningSeconds(), 0u);
}

TEST_F(WorkerTest, StartBeginsAtARandomClassWhenThereAreSeveral) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        Worker().currentClass = 99;
        StartOptimisation();
        PauseOptimisation();
        ASSERT_GE(Worker().currentClass, 0);
        ASSERT_LT(Worker().currentClass, 4);
        seen.insert(Worker().currentClass);
    }
    EXPECT_EQ(seen.size(), 4u);

    // A school of one class always begins with it.
    Data().classes.Remove(1, 3);
    ClearTimetableStore();
    ResetTimetableModel();
    ASSERT_EQ(Timetable().classes.size(), 1u);
    Worker().currentClass = 3;
    StartOptimisation();
    PauseOptimisation();
    EXPECT_EQ(Worker().currentClass, 0);
}

TEST_F(WorkerTest, AdvanceWrapsAfterTheLastClass) {
    struct Case {
        int from;
        int to;
    };
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{3, 0}, Case{9, 0}, Case{-4, 0}}) {
        Worker().currentClass = c.from;
        AdvanceCurrentClass();
        EXPECT_EQ(Worker().currentClass, c.to) << "from " << c.from;
    }
    ClearTimetableStore();
    Worker().currentClass = 0;
    AdvanceCurrentClass();
    EXPECT_EQ(Worker().currentClass, 0);
}

TEST_F(WorkerTest, SnapshotAtMostEveryTenSeconds) {
    UseFakeClock(0);
    Put(kClassA, 0, 1, 1, Lesson(kMaths, kTeacherMaths));
    RestartSnapshotTimer();
    struct Case {
        uint64_t now;
        bool written;
        uint64_t lastTick;
    };
    const Case cases[] = {
        {10000, false, 0}, // not more than ten seconds yet
        {10001, true, 10001}, {15000, false, 10001},
        {5000, false, 5000}, // the clock went back: the period starts there
        {15000, false, 5000}, {15001, true, 15001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_TRUE(DeleteFileRetrying(SnapshotFileName()));
        fakeNow_ = c.now;
        EXPECT_TRUE(EndOfPassCheck());
        EXPECT_EQ(FileExists(SnapshotFileName()), c.written);
        EXPECT_EQ(Worker().lastSnapshotTick, c.lastTick);
    }
}

TEST_F(WorkerTest, InconsistentStoreIsReplacedByTheFinalTimetable) {
    UseFakeClock(50000);
    Put(kClassA, 0, 1, 1, Lesson(kMaths, kTeacherMaths));
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    Put(kClassA, 0, 2, 1, Lesson(kMusic, kTeacherStudio));                   // unsaved work
    OccupancyCell& stray = FindTeacherTimetable(kTeacherMaths)->cells[3][3]; // a view out of step
    stray.occupant = kClassB;
    stray.subject = kMaths;
    Worker().lastSnapshotTick = 0;

    EXPECT_TRUE(EndOfPassCheck());

    EXPECT_FALSE(CheckTimetableConsistency());
    EXPECT_EQ(Slot(kClassA, 0, 1).subject[0], kMaths);
    EXPECT_EQ(Slot(kClassA, 0, 2).subject[0], 0);
    EXPECT_EQ(Worker().lastSnapshotTick, 50000u);
    EXPECT_FALSE(FileExists(SnapshotFileName()));
}

TEST_F(WorkerTest, WorkerWritesTheSnapshotAtTheEndOfAPass) {
    UseFakeClock(50000);
    ASSERT_TRUE(CreateWorker());
    Put(kClassA, 0, 1, 1, Lesson(kMaths, kTeacherMaths));
    // A pass has at most four steps: six steps end one and begin the next.
    const auto runSteps = [&] {
        StartOptimisation();
        ASSERT_TRUE(recorder_.WaitForEnded(recorder_.Read().ended + 6));
        PauseOptimisation();
    };
    runSteps();
    EXPECT_TRUE(FileExists(SnapshotFileName()));

    // Start in the class window restarts the ten-second period.
    ASSERT_TRUE(DeleteFileRetrying(SnapshotFileName()));
    RestartSnapshotTimer();
    runSteps();
    EXPECT_FALSE(FileExists(SnapshotFileName()));
    fakeNow_ = 60001;
    runSteps();
    EXPECT_TRUE(FileExists(SnapshotFileName()));
}

} // namespace
} // namespace horalis::testing
