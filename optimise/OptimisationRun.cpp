#include "optimise/OptimisationRun.h"

#include "data/ArrangementSettings.h"
#include "optimise/OptimisationWorker.h"
#include "platform/Clock.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <cerrno>
#include <cstring>

namespace horalis {

RunMeasures OptimisationRun::Open(OptimisationMode mode, const ArrangementSettings& settings) {
    mode_ = mode;
    saves_ = 0;
    ArrangementSettings& current = Settings();
    if (&settings != &current) current = settings;
    const bool teacherMode = mode == OptimisationMode::Teacher;
    LoadTimetable(FinalTimetable, teacherMode);
    if (teacherMode && !current.RespectTeacherPreferences && !current.MinimiseTeacherWindows &&
        !current.MaximiseFreeDays) {
        current.RespectTeacherPreferences = 1;
    }
    ResetRunningTime();
    Worker().ImprovementMode = teacherMode ? TeacherImprovement : ClassImprovement;
    start_ = MeasureNow(mode_);
    best_ = start_;
    lastPeriodicSave_ = NowMs();
    return start_;
}

void OptimisationRun::Started() {
    lastPeriodicSave_ = NowMs();
    if (mode_ == OptimisationMode::Class) RestartSnapshotTimer();
}

TickResult OptimisationRun::Tick() {
    TickResult result;
    result.measures = MeasureNow(mode_);
    if (AutoSave()) {
        if (!IsBetter(result.measures)) return result;
        result.save = Save();
        // Only a variant that reached the file is the best: after a failure the file still
        // holds the old best, and the next better variant must be saved again.
        if (result.save.attempted && result.save.ok) {
            best_ = result.measures;
            result.newBestSaved = true;
        }
        return result;
    }
    const uint64_t now = NowMs();
    if (now < lastPeriodicSave_) lastPeriodicSave_ = now; // the tick counter wrapped
    if (now - lastPeriodicSave_ < kPeriodicSaveMs) return result;
    lastPeriodicSave_ = now;
    result.save = Save();
    // The teacher window's periodic save also refreshes the remembered values.
    if (mode_ == OptimisationMode::Teacher && result.save.attempted && result.save.ok) {
        best_ = result.measures;
    }
    return result;
}

CloseResult OptimisationRun::Close() {
    CloseResult result;
    if (AutoSave()) {
        // The file holds the best variant saved; it becomes the timetable, in both windows.
        LoadTimetable(FinalTimetable, true);
        result.kept = ClosingKept::BestVariantReloaded;
        return result;
    }
    result.kept = ClosingKept::CurrentSaved;
    result.save = Save();
    return result;
}

bool OptimisationRun::AutoSave() const {
    const ArrangementSettings& settings = Settings();
    return mode_ == OptimisationMode::Teacher ? settings.AutoSaveBest != 0
                                              : settings.ClassAutoSave != 0;
}

RunMeasures OptimisationRun::MeasureNow(OptimisationMode mode) {
    RunMeasures measures;
    if (mode == OptimisationMode::Teacher) {
        measures.teachers = ComputeTeacherTotals();
    } else {
        measures.classes = MeasureClassSide();
    }
    return measures;
}

bool OptimisationRun::IsBetter(const RunMeasures& current) const {
    if (mode_ == OptimisationMode::Teacher) {
        return IsBetterTeacherVariant(current.teachers, best_.teachers);
    }
    const ArrangementSettings& settings = Settings();
    const bool scoreCounts = settings.RespectRegulation10 || settings.ExtraRequirementsOn;
    return IsBetterVariant(current.classes.variant, best_.classes.variant, scoreCounts);
}

SaveResult OptimisationRun::Save() {
    SaveResult result;
    // An inconsistent store is refused without a write; the worker reloads it after its pass.
    if (CheckTimetableConsistency()) return result;
    result.attempted = true;
    result.path = TimetableFileName(FinalTimetable);
    errno = 0;
    if (SaveCurrentTimetable()) {
        ++saves_;
        return result;
    }
    const int error = errno;
    result.ok = false;
    result.reason = error != 0 ? std::strerror(error) : "the file could not be written";
    return result;
}

} // namespace horalis
