#pragma once
// One run of an optimisation window, class or teacher mode: what happens when the window opens,
// at each timer tick and when it closes. It holds the measures at the start and at the last
// tick, the best variant remembered by the window's rule, and the automatic save of that best
// variant. It touches the timetable store, so every call is made while the worker is paused.
//
// How a window drives it (the batch companion does the same with the steps on its own thread):
//
//     OptimisationRun run;
//     RunMeasures shown = run.Open(OptimisationMode::Teacher, Settings()); // form creation
//     // show Settings() in the check boxes (Open may have switched a teacher goal on) and `shown`
//     // BtnStartStop pressed while stopped:
//     run.Started();                      // the 60-second save counts from here
//     StartOptimisation();  timer on
//     // TimerTimer:
//     PauseOptimisation();
//     copy the check boxes into Settings();
//     TickResult tick = run.Tick();       // measures, best-variant rule, automatic save
//     if (!tick.save.ok) show the error box: tick.save.path, tick.save.reason
//     show tick.measures and RunningSeconds();
//     StartOptimisation();
//     // FormClose:
//     timer off; PauseOptimisation(); copy the check boxes into Settings();
//     CloseResult closed = run.Close();   // best variant reloaded, or the store saved
//     if (!closed.save.ok) show the error box
//
// A failed save never becomes the best variant: the remembered best stays the one in the file,
// so the next better variant is saved again. A store that the save refuses as inconsistent is
// not an error (the worker repairs it after its pass); it is simply not kept.
#include "optimise/ClassWindowMeasures.h"
#include "optimise/TeacherTotals.h"

#include <cstdint>
#include <string>

namespace horalis {

struct ArrangementSettings;

enum class OptimisationMode { Class, Teacher };

constexpr uint64_t kPeriodicSaveMs = 60000; // the save without automatic saving of the best

// What the window shows: the class side in class mode, the teacher totals (with the class
// windows) in teacher mode.
struct RunMeasures {
    ClassSideMeasures classes; // class mode
    TeacherTotals teachers;    // teacher mode
};

// The outcome of one save of the store as the final timetable.
struct SaveResult {
    bool attempted = false; // a save was due
    bool ok = true;         // false: the file could not be written (it keeps its old content)
    std::string path;       // the final timetable file
    std::string reason;     // the system's reason of a failure
};

struct TickResult {
    RunMeasures measures;
    bool newBestSaved = false; // a better variant was saved and is now the best
    SaveResult save;
};

// What closing kept.
enum class ClosingKept {
    BestVariantReloaded, // automatic saving: the file holds the best variant, now the store too
    CurrentSaved,        // no automatic saving: the store as it stands was saved
};

struct CloseResult {
    ClosingKept kept = ClosingKept::CurrentSaved;
    SaveResult save; // of CurrentSaved
};

class OptimisationRun {
public:
    // Opening the window: the settings are taken over, the final timetable is loaded (forced in
    // teacher mode), the running time is reset, the worker's mode set; the teacher window never
    // runs with all three of its goals off. The best variant is the timetable as opened.
    RunMeasures Open(OptimisationMode mode, const ArrangementSettings& settings);
    // Start pressed: the 60-second save counts from now; the class window restarts the
    // snapshot period.
    void Started();
    // A timer tick after the worker ran steps, under the settings of the check boxes.
    TickResult Tick();
    // Closing the window: with automatic saving the best saved variant is reloaded from the file
    // (forced), otherwise the store is saved.
    CloseResult Close();

    // The measures of the store as the window of that mode shows them.
    static RunMeasures MeasureNow(OptimisationMode mode);

    OptimisationMode Mode() const { return mode_; }
    const RunMeasures& StartMeasures() const { return start_; }
    const RunMeasures& Best() const { return best_; }
    int Saves() const { return saves_; }

private:
    bool AutoSave() const;
    bool IsBetter(const RunMeasures& current) const;
    SaveResult Save();

    OptimisationMode mode_ = OptimisationMode::Class;
    RunMeasures start_;
    RunMeasures best_;
    uint64_t lastPeriodicSave_ = 0;
    int saves_ = 0;
};

} // namespace horalis
