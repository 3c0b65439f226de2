#include "optimise/OptimisationWorker.h"

#include "data/StoreChangeCheck.h"
#include "optimise/ImprovementStep.h"
#include "optimise/Random.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <system_error>
#include <thread>

namespace horalis {

namespace {

// One worker thread and what only it and DestroyWorker share. A worker left running after a
// failed stop keeps its own block, so a later worker never takes over its stop request.
struct WorkerThread {
    std::thread thread;
    std::atomic<bool> stopRequest{false};
    bool finished = false; // under WorkerSignals::mutex
};

// Wake-ups of the worker. Flags the worker waits on change only under this mutex; WorkerLock,
// when both are needed, is taken first.
struct WorkerSignals {
    std::mutex mutex;
    std::condition_variable wake;  // start, pause, stop
    std::condition_variable ended; // a worker has left its loop
    std::function<void(WorkerEvent)> hook;
};

// Never destroyed: a worker abandoned by DestroyWorker may still signal its end while the
// program exits.
WorkerSignals& Signals() {
    static WorkerSignals* signals = new WorkerSignals;
    return *signals;
}

// The worker of this run; touched by the user-interface thread only.
std::shared_ptr<WorkerThread>& CurrentWorker() {
    static std::shared_ptr<WorkerThread> worker;
    return worker;
}

// Read and replaced under WorkerLock.
WorkerStep& InstalledStep() {
    static WorkerStep step;
    return step;
}

void SetPaused(uint8_t value) {
    WorkerSignals& signals = Signals();
    {
        std::lock_guard lock(signals.mutex);
        Worker().paused = value;
    }
    signals.wake.notify_all();
}

// Milliseconds from start to now; a clock that went back counts nothing.
uint64_t Elapsed(uint64_t start, uint64_t now) {
    return now >= start ? now - start : 0;
}

void AddRunningStretch(WorkerControl& control, uint64_t now) {
    control.RunningTime += static_cast<uint32_t>(Elapsed(control.startTick, now));
}

// The step and its end-of-pass work. A step that fails half-way (out of memory) may leave the
// store out of step with its views; the consistency check then puts the final timetable back.
void RunOneStep() {
    WorkerControl& control = Worker();
    try {
        const WorkerStep& step = InstalledStep();
        if (step) {
            step();
        } else {
            ImprovementStep();
        }
        if (control.currentClass == 0) control.snapshotWritten &= EndOfPassCheck();
    } catch (...) {
        try {
            control.currentClass = 0;
            control.snapshotWritten &= EndOfPassCheck();
        } catch (...) {
        }
    }
}

enum class LockedOutcome { Stepped, Skipped, Stop };

// Takes WorkerLock and runs a step unless a pause or the stop came while the worker waited for
// it: a PauseOptimisation that held the lock has returned by now and must not see a step after.
LockedOutcome StepUnderLock(const WorkerThread& self) {
    std::lock_guard guard(WorkerLock());
    if (self.stopRequest) return LockedOutcome::Stop;
    if (Worker().paused) return LockedOutcome::Skipped;
    RunOneStep();
    return LockedOutcome::Stepped;
}

void RunWorker(std::shared_ptr<WorkerThread> self) {
    WorkerControl& control = Worker();
    WorkerSignals& signals = Signals();
    for (;;) {
        std::function<void(WorkerEvent)> hook;
        {
            std::unique_lock lock(signals.mutex);
            // Paused: nothing happens until a start or the stop.
            signals.wake.wait(lock, [&] { return self->stopRequest || !control.paused; });
            if (self->stopRequest) break;
            // The pause between two steps; a pause or the stop ends it at once.
            signals.wake.wait_for(lock, std::chrono::milliseconds(kWorkerStepPauseMs),
                                  [&] { return self->stopRequest || control.paused; });
            if (self->stopRequest) break;
            if (control.paused) continue;
            hook = signals.hook;
        }
        if (hook) hook(WorkerEvent::AboutToLock);
        const LockedOutcome outcome = StepUnderLock(*self);
        if (outcome == LockedOutcome::Stop) break;
        if (outcome == LockedOutcome::Skipped && hook) hook(WorkerEvent::SkippedPaused);
    }
    {
        std::lock_guard lock(signals.mutex);
        self->finished = true;
    }
    signals.ended.notify_all();
}

} // namespace

WorkerControl& Worker() {
    static WorkerControl control;
    return control;
}

std::mutex& WorkerLock() {
    static std::mutex* lock = new std::mutex; // outlives an abandoned worker, as the signals do
    return *lock;
}

bool CreateWorker() {
    std::shared_ptr<WorkerThread>& current = CurrentWorker();
    if (current) return true;
    WorkerControl& control = Worker();
    {
        std::lock_guard guard(WorkerLock());
        control.lockCreated = true;
        control.currentClass = 0;
        control.stepCounter = 0;
        control.ImprovementMode = ClassImprovement;
        control.RunningTime = 0;
        control.startTick = 0;
        control.lastSnapshotTick = 0;
        SetPaused(1);
        ClearTimetableStore();
        ResetTimetableModel();
    }
    auto worker = std::make_shared<WorkerThread>();
    try {
        worker->thread = std::thread(RunWorker, worker);
    } catch (const std::system_error&) {
        return false; // no handle: a start only clears the pause flag
    }
    current = std::move(worker);
    // The worker reads the school data tables without a lock: they may change only while it is
    // paused.
    SetStoreChangeCheck([] { return Worker().paused.load() != 0; });
    return true;
}

bool DestroyWorker(unsigned waitMs) {
    std::shared_ptr<WorkerThread> worker;
    worker.swap(CurrentWorker());
    SetStoreChangeCheck(nullptr);
    bool ended = true;
    if (worker) {
        WorkerSignals& signals = Signals();
        std::unique_lock lock(signals.mutex);
        worker->stopRequest = true;
        signals.wake.notify_all();
        ended = signals.ended.wait_for(lock, std::chrono::milliseconds(waitMs),
                                       [&] { return worker->finished; });
        lock.unlock();
        if (ended) {
            worker->thread.join();
        } else {
            worker->thread.detach();
        }
    }
    SetPaused(1);
    if (ended) {
        std::lock_guard guard(WorkerLock());
        ClearTimetableStore();
    }
    Worker().lockCreated = false;
    return ended;
}

bool WorkerThreadExists() {
    return CurrentWorker() != nullptr;
}

void StartOptimisation() {
    std::lock_guard guard(WorkerLock());
    WorkerControl& control = Worker();
    const int classes = static_cast<int>(Timetable().classes.size());
    control.currentClass = classes > 1 ? random(classes) : 0;
    const uint64_t now = NowMs();
    // A start while running keeps the stretch run so far.
    if (!control.paused) AddRunningStretch(control, now);
    control.startTick = now;
    SetPaused(0);
}

void PauseOptimisation() {
    std::lock_guard guard(WorkerLock());
    WorkerControl& control = Worker();
    // Only a running stretch counts: a second pause, or one before any start, adds nothing.
    if (!control.paused) AddRunningStretch(control, NowMs());
    SetPaused(1);
}

void RestartSnapshotTimer() {
    std::lock_guard guard(WorkerLock());
    Worker().lastSnapshotTick = NowMs();
}

void ResetRunningTime() {
    Worker().RunningTime = 0;
}

unsigned RunningSeconds() {
    return Worker().RunningTime / 1000;
}

void SetWorkerStep(WorkerStep step) {
    std::lock_guard guard(WorkerLock());
    InstalledStep() = std::move(step);
}

void AdvanceCurrentClass() {
    WorkerControl& control = Worker();
    const int classes = static_cast<int>(Timetable().classes.size());
    const int next = control.currentClass + 1;
    control.currentClass = next > 0 && next < classes ? next : 0;
}

WriteResult EndOfPassCheck() {
    WorkerControl& control = Worker();
    if (CheckTimetableConsistency()) {
        // Everything since the last save is dropped.
        LoadTimetable(FinalTimetable, true);
        control.lastSnapshotTick = NowMs();
        return {};
    }
    const uint64_t now = NowMs();
    if (now < control.lastSnapshotTick) control.lastSnapshotTick = now;
    if (now - control.lastSnapshotTick > kSnapshotIntervalMs) {
        control.lastSnapshotTick = now;
        return WriteSnapshotFile();
    }
    return {};
}

void SetWorkerEventHook(std::function<void(WorkerEvent)> hook) {
    std::lock_guard lock(Signals().mutex);
    Signals().hook = std::move(hook);
}

} // namespace horalis
