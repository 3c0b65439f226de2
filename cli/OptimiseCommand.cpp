#include "cli/BatchCommands.h"
#include "cli/BatchMeasures.h"
#include "cli/BatchSupport.h"

#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "optimise/ImprovementStep.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace horalis {

namespace {

constexpr uint64_t kTickMs = 1000;          // the windows' timer
constexpr uint64_t kPeriodicSaveMs = 60000; // the save without automatic saving of the best

// One optimisation run as its window would make it, with the steps back to back on this thread
// instead of on the worker with its pause between steps. The window's timer becomes a tick
// every second: the measures are taken, the best variant kept and saved by the window's rule,
// and the next step starts at a random class.
class OptimiseRun {
public:
    OptimiseRun(bool teacherMode, std::ostream& err) : teacherMode_(teacherMode), err_(err) {}

    // Opening the window: the final timetable, the running time, the mode, the best variant.
    void Open() {
        if (teacherMode_) {
            LoadTimetable(FinalTimetable, true);
            ArrangementSettings& settings = Settings();
            // The teacher window never opens with all three of its goals off.
            if (!settings.RespectTeacherPreferences && !settings.MinimiseTeacherWindows &&
                !settings.MaximiseFreeDays) {
                settings.RespectTeacherPreferences = 1;
            }
        } else {
            LoadTimetable(FinalTimetable, false);
        }
        ResetRunningTime();
        Worker().ImprovementMode = teacherMode_ ? TeacherImprovement : ClassImprovement;
        bestClasses_ = MeasureClassSide().variant;
        bestTeachers_ = ComputeTeacherTotals();
    }

    void Run(double seconds) {
        const uint64_t start = NowMs();
        const uint64_t length = static_cast<uint64_t>(std::llround(seconds * 1000.0));
        lastSave_ = start;
        if (!teacherMode_) RestartSnapshotTimer();
        StartAtRandomClass();
        uint64_t nextTick = start + kTickMs;
        for (uint64_t now = start; now - start < length && !InterruptRequested(); now = NowMs()) {
            ImprovementStep();
            ++steps_;
            // The worker's check after a full pass: an inconsistent store goes back to the
            // final timetable file, otherwise the snapshot is written every ten seconds.
            if (Worker().currentClass == 0) EndOfPassCheck();
            if (now >= nextTick) {
                Tick(now, now - start);
                nextTick = now + kTickMs;
                StartAtRandomClass();
            }
        }
        elapsedMs_ = NowMs() - start;
        // A better variant of the last second is kept too.
        Tick(NowMs(), elapsedMs_);
        if (ProgressOnTerminal() && drawnWidth_ > 0) err_ << "\n" << std::flush;
    }

    // Closing the window: with automatic saving the file holds the best variant, which becomes
    // the timetable; otherwise the timetable as it stands is saved.
    void Close() {
        const bool autoSave = teacherMode_ ? Settings().AutoSaveBest : Settings().ClassAutoSave;
        if (autoSave) {
            LoadTimetable(FinalTimetable, true);
        } else if (SaveCurrentTimetable()) {
            ++saves_;
        }
    }

    long long Steps() const { return steps_; }
    int Saves() const { return saves_; }
    uint64_t ElapsedMs() const { return elapsedMs_; }

private:
    void StartAtRandomClass() {
        const int classes = static_cast<int>(Timetable().classes.size());
        Worker().currentClass = classes > 1 ? random(classes) : 0;
    }

    void Tick(uint64_t now, uint64_t elapsed) {
        const ArrangementSettings& settings = Settings();
        const bool autoSave = teacherMode_ ? settings.AutoSaveBest : settings.ClassAutoSave;
        ClassSideMeasures classes = MeasureClassSide();
        TeacherTotals teachers = ComputeTeacherTotals();
        if (autoSave) {
            if (teacherMode_) {
                const TeacherTotals previous = bestTeachers_;
                if (TakeBetterTeacherVariant(bestTeachers_, teachers)) {
                    // A store the save refuses is no best variant.
                    if (SaveCurrentTimetable()) {
                        ++saves_;
                    } else {
                        bestTeachers_ = previous;
                    }
                }
            } else if (KeepBestVariant(bestClasses_, classes.variant)) {
                ++saves_;
            }
        } else if (now - lastSave_ >= kPeriodicSaveMs) {
            lastSave_ = now;
            if (SaveCurrentTimetable()) ++saves_;
            if (teacherMode_) bestTeachers_ = teachers;
        }
        ShowProgress(elapsed, classes, teachers);
    }

    void ShowProgress(uint64_t elapsed, const ClassSideMeasures& classes,
                      const TeacherTotals& teachers) {
        const uint64_t seconds = elapsed / 1000;
        char time[32];
        std::snprintf(time, sizeof time, "%02llu:%02llu",
                      static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
        std::ostringstream line;
        line << "optimise " << time << "  steps " << steps_ << "  ";
        if (teacherMode_) {
            PrintTeacherSide(line, teachers);
            line << "  (best: ";
            PrintTeacherSide(line, bestTeachers_);
        } else {
            PrintClassSide(line, classes);
            line << "  (best: windows " << bestClasses_.windows << ", score "
                 << bestClasses_.scoreSum;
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

    const bool teacherMode_;
    std::ostream& err_;
    VariantMeasures bestClasses_;
    TeacherTotals bestTeachers_;
    uint64_t lastSave_ = 0;
    uint64_t elapsedMs_ = 0;
    long long steps_ = 0;
    int saves_ = 0;
    int drawnWidth_ = 0;
};

void PrintMeasures(std::ostream& out, const char* when, bool teacherMode) {
    out << when << ": ";
    if (teacherMode) {
        const TeacherTotals teachers = ComputeTeacherTotals();
        PrintTeacherSide(out, teachers);
        out << ", failing classes " << teachers.failingClasses << " of " << teachers.classes
            << ", failing days " << teachers.failingDays << " of " << teachers.days;
    } else {
        PrintClassSide(out, MeasureClassSide());
    }
    out << "\n";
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

    const bool teacherMode = mode == "teacher";
    const ArrangementSettings before = Settings();
    OptimiseRun run(teacherMode, err);
    run.Open();
    out << "Mode: " << mode << "\n";
    PrintMeasures(out, "Start", teacherMode);
    run.Run(seconds);
    run.Close();
    PrintMeasures(out, "End", teacherMode);
    out << "Steps: " << run.Steps() << " in " << run.ElapsedMs() / 1000.0 << " s, " << run.Saves()
        << " save" << (run.Saves() == 1 ? "" : "s") << "\n";
    if (ReportSaveRefusal("optimise", err)) return kBatchFailed;
    out << "Final timetable: " << TimetableFileName(FinalTimetable) << "\n";
    // As the main window does after an optimisation window: the settings are saved when the
    // window changed them.
    if (std::memcmp(&before, &Settings(), sizeof before) != 0) SaveArrangementSettings();
    return kBatchDone;
}

} // namespace horalis
