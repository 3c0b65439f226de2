#include "cli/BatchCommands.h"
#include "cli/BatchMeasures.h"
#include "cli/BatchSupport.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "optimise/ImprovementStep.h"
#include "optimise/OptimisationRun.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace horalis {

namespace {

constexpr uint64_t kTickMs = 1000; // the windows' timer

// One optimisation run as its window would make it, with the steps back to back on this thread
// instead of on the worker with its pause between steps. The window's timer becomes a tick
// every second: OptimisationRun takes the measures and keeps and saves the best variant, and the
// next step starts at a random class.
class BatchOptimisation {
public:
    explicit BatchOptimisation(std::ostream& err) : err_(err) {}

    // Runs the steps for that long; false at the first save that failed, which is in `failed`.
    bool Run(OptimisationRun& run, double seconds, SaveResult& failed) {
        const uint64_t start = NowMs();
        const uint64_t length = static_cast<uint64_t>(std::llround(seconds * 1000.0));
        run.Started();
        StartAtRandomClass();
        uint64_t nextTick = start + kTickMs;
        bool saved = true;
        for (uint64_t now = start; now - start < length && !InterruptRequested(); now = NowMs()) {
            ImprovementStep();
            ++steps_;
            // The worker's check after a full pass: an inconsistent store goes back to the
            // final timetable file, otherwise the snapshot is written every ten seconds.
            if (Worker().currentClass == 0) {
                if (const WriteResult snapshot = EndOfPassCheck(); !snapshot) {
                    failed = SaveResult{true, false, snapshot.Path(), snapshot.Reason()};
                    saved = false;
                    break;
                }
            }
            if (now >= nextTick) {
                saved = Tick(run, now - start, failed);
                if (!saved) break;
                nextTick = now + kTickMs;
                StartAtRandomClass();
            }
        }
        elapsedMs_ = NowMs() - start;
        // A better variant of the last second is kept too.
        if (saved) saved = Tick(run, elapsedMs_, failed);
        if (ProgressOnTerminal() && drawnWidth_ > 0) err_ << "\n" << std::flush;
        return saved;
    }

    long long Steps() const { return steps_; }
    uint64_t ElapsedMs() const { return elapsedMs_; }

private:
    static void StartAtRandomClass() {
        const int classes = static_cast<int>(Timetable().classes.size());
        Worker().currentClass = classes > 1 ? random(classes) : 0;
    }

    bool Tick(OptimisationRun& run, uint64_t elapsed, SaveResult& failed) {
        const TickResult tick = run.Tick();
        ShowProgress(run, elapsed, tick.measures);
        if (tick.save.ok) return true;
        failed = tick.save;
        return false;
    }

    void ShowProgress(const OptimisationRun& run, uint64_t elapsed, const RunMeasures& now) {
        const uint64_t seconds = elapsed / 1000;
        char time[32];
        std::snprintf(time, sizeof time, "%02llu:%02llu",
                      static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
        std::ostringstream line;
        line << "optimise " << time << "  steps " << steps_ << "  ";
        if (run.Mode() == OptimisationMode::Teacher) {
            PrintTeacherSide(line, now.teachers);
            line << "  (best: ";
            PrintTeacherSide(line, run.Best().teachers);
        } else {
            PrintClassSide(line, now.classes);
            line << "  (best: windows " << run.Best().classes.variant.windows << ", score "
                 << run.Best().classes.variant.scoreSum;
        }
        line << ")";
        const std::string text = line.str();
        if (!ProgressOnTerminal()) {
            err_ << text << "\n";
            return;
        }
        const int width = static_cast<int>(text.size());
        err_ << "\r" << text;
        if (width < drawnWidth_) err_ << std::string(static_cast<size_t>(drawnWidth_ - width), ' ');
        err_ << std::flush;
        drawnWidth_ = std::max(width, drawnWidth_);
    }

    std::ostream& err_;
    uint64_t elapsedMs_ = 0;
    long long steps_ = 0;
    int drawnWidth_ = 0;
};

void PrintMeasures(std::ostream& out, const char* when, OptimisationMode mode,
                   const RunMeasures& measures) {
    out << when << ": ";
    if (mode == OptimisationMode::Teacher) {
        const TeacherTotals& teachers = measures.teachers;
        PrintTeacherSide(out, teachers);
        out << ", failing classes " << teachers.failingClasses << " of " << teachers.classes
            << ", failing days " << teachers.failingDays << " of " << teachers.days;
    } else {
        PrintClassSide(out, measures.classes);
    }
    out << "\n";
}

// "optimise: cannot write FILE: REASON"
int SaveFailed(std::ostream& err, const SaveResult& save) {
    return BatchError(err, "optimise", "cannot write " + save.path + ": " + save.reason);
}

} // namespace

int RunOptimiseCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {{"--mode", true}, {"--seconds", true}, {"--seed", true}}, error)) {
        return BatchError(err, "optimise", error);
    }
    const std::string mode = options.Has("--mode") ? options.Value("--mode") : "class";
    if (mode != "class" && mode != "teacher") {
        return BatchError(err, "optimise", "--mode must be class or teacher, not \"" + mode + "\"");
    }
    if (!options.Has("--seconds")) return BatchError(err, "optimise", "--seconds N is required");
    double seconds = 0;
    if (!ParseSeconds(options.Value("--seconds"), seconds)) {
        return BatchError(err, "optimise",
                          "--seconds needs a number of seconds, such as 10 or 0.5");
    }
    if (!SeedFromOption(options, "optimise", err)) return kBatchFailed;
    if (!OpenProgramFolder("optimise", err)) return kBatchFailed;
    // The desktop program opens the optimisation windows only with teachers and classes.
    if (RefuseWithout(CommandNeeds::TeachersAndClasses, "optimise", err)) return kBatchFailed;
    if (CountTimetable().lessons == 0) {
        return BatchError(err, "optimise",
                          "the final timetable holds no lessons; run arrange first");
    }

    const OptimisationMode runMode =
        mode == "teacher" ? OptimisationMode::Teacher : OptimisationMode::Class;
    const ArrangementSettings before = Settings();
    OptimisationRun run;
    const RunMeasures start = run.Open(runMode, Settings());
    out << "Mode: " << mode << "\n";
    PrintMeasures(out, "Start", runMode, start);
    BatchOptimisation batch(err);
    SaveResult failed;
    if (!batch.Run(run, seconds, failed)) return SaveFailed(err, failed);
    const CloseResult closed = run.Close();
    if (!closed.save.ok) return SaveFailed(err, closed.save);
    PrintMeasures(out, "End", runMode, OptimisationRun::MeasureNow(runMode));
    out << "Steps: " << batch.Steps() << " in " << batch.ElapsedMs() / 1000.0 << " s, "
        << run.Saves() << " save" << (run.Saves() == 1 ? "" : "s") << "\n";
    if (ReportSaveRefusal("optimise", err)) return kBatchFailed;
    out << "Final timetable: " << TimetableFileName(FinalTimetable) << "\n";
    // As the main window does after an optimisation window: the settings are saved when the
    // window changed them.
    if (std::memcmp(&before, &Settings(), sizeof before) != 0 && !SaveArrangementSettings()) {
        return BatchError(err, "optimise",
                          std::string("cannot write the arrangement settings: ") +
                              std::strerror(errno));
    }
    return kBatchDone;
}

} // namespace horalis
