#pragma once
// The optimisation worker: one background thread that, while an optimisation window has started
// it, runs the improvement step on class after class, 5 ms apart, holding WorkerLock for each
// step and its end-of-pass work. The user interface touches the timetable store only while the
// worker is paused: PauseOptimisation returns with no step running, and no step begins after it
// until the next StartOptimisation.
#include "platform/WriteResult.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace horalis {

constexpr unsigned kWorkerStepPauseMs = 5;      // between two steps
constexpr unsigned kWorkerStopWaitMs = 8000;    // DestroyWorker's wait for the thread
constexpr uint64_t kSnapshotIntervalMs = 10000; // "CurrentHoralis.bin" at most this often

// ImprovementMode: which optimisation window opened last.
enum ImprovementModeKind : uint8_t {
    ClassImprovement = 0,
    TeacherImprovement = 1,
};

// The control block shared by the user-interface thread and the worker. Fields other than
// paused are read and written under WorkerLock (or while the worker is paused).
struct WorkerControl {
    bool lockCreated = false;       // WorkerLock exists (between CreateWorker and DestroyWorker)
    std::atomic<uint8_t> paused{1}; // 0 only while an optimisation window runs the optimiser
    int32_t currentClass = 0;       // position in the class timetable array of the next step
    int32_t stepCounter = 0;        // steps since the last random jump
    uint8_t ImprovementMode = ClassImprovement;
    uint32_t RunningTime = 0;      // milliseconds during which the worker was started
    uint64_t startTick = 0;        // NowMs at the last start
    uint64_t lastSnapshotTick = 0; // NowMs of the last snapshot (or of the last reset)
    // The first failed snapshot write of the worker's end-of-pass checks; the window that paused
    // the worker reports it and puts it back to success.
    WriteResult snapshotWritten;
};

WorkerControl& Worker();
// The one lock of the timetable store: the worker holds it for each step.
std::mutex& WorkerLock();

// Empties and refills the timetable store from the school data, then starts the thread, paused.
// False when the thread could not be created: StartOptimisation then runs nothing. A second call
// while the worker exists does nothing.
bool CreateWorker();
// Asks the worker to stop and waits up to waitMs for it to end. A step in progress is never
// interrupted; a worker still inside a step when the wait is over is left to end on its own
// (a thread cannot be ended safely from outside) and the store is then kept, since that step
// may still use it; otherwise the store is freed. True when the worker has ended.
bool DestroyWorker(unsigned waitMs = kWorkerStopWaitMs);
// True between a successful CreateWorker and DestroyWorker.
bool WorkerThreadExists();

// Under WorkerLock: current class 0, or a random class when there is more than one; start tick
// now; the worker runs.
void StartOptimisation();
// Under WorkerLock: the worker is paused and the running stretch is added to RunningTime. When
// it returns no step is running, and none begins until the next StartOptimisation.
void PauseOptimisation();
// Last snapshot tick = now: the 10-second snapshot period starts again.
void RestartSnapshotTimer();
void ResetRunningTime();
// RunningTime in whole seconds (called right after PauseOptimisation).
unsigned RunningSeconds();

// The step the worker runs on the current class; it advances the current class. The default is
// ImprovementStep; tests put a step of their own here. An empty function restores the default.
// Takes WorkerLock.
using WorkerStep = std::function<void()>;
void SetWorkerStep(WorkerStep step);
// The plain advance of a step: the next class, wrapping to 0 after the last one.
void AdvanceCurrentClass();

// The work after a full pass over the classes (current class back at 0), called by the worker
// under WorkerLock: an inconsistent store is replaced by the final timetable file; otherwise the
// snapshot file is written when more than 10 seconds have passed since the last one. The result
// is that of the snapshot write (success when none was due).
[[nodiscard]] WriteResult EndOfPassCheck();

// Points of the worker loop reported to a test hook, called on the worker thread.
enum class WorkerEvent {
    AboutToLock,   // the worker saw itself started and is about to take WorkerLock
    SkippedPaused, // it got the lock after a pause and ran no step
};
// Installs (or, with an empty function, removes) the hook.
void SetWorkerEventHook(std::function<void(WorkerEvent)> hook);

} // namespace horalis
