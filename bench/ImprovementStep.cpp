// The improvement step on the demo school, arranged as the automatic arrangement places lessons,
// without the worker's 5 ms pause: steps per second in class mode and in teacher mode, with the
// daily-load rules respected (the default settings). The timetable is arranged anew for each
// benchmark, so both start from the same state; the step then works on the timetable it keeps
// improving, as the worker does. Goal: at least 50,000 steps per second in both modes.
// The first passes over a fresh timetable cost far more than later ones (every class still
// failing a daily rule searches all its exchanges), so the rate depends on how many steps are
// timed: the count is fixed, about four hundred passes over the demo school's classes. The
// steady rate, what a long optimisation run sees, is timed after a warm-up of 60,000 steps.
#include "optimise/ImprovementStep.h"
#include "regulation/ClassLoad.h"
#include "tests/support/demo/DemoArrangement.h"
#include "tests/support/demo/DemoSchool.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "optimise/TeacherStatistics.h"

#include <benchmark/benchmark.h>

using namespace horalis;

namespace {

bench::DemoSchoolCopy& School() {
    static bench::DemoSchoolCopy school;
    return school;
}

// A freshly arranged demo timetable; false when it could not be arranged consistently.
bool ArrangeDemo() {
    School();
    ClearTimetableStore();
    ResetTimetableModel();
    return demo::ArrangeLoadedSchool() > 0 && !CheckTimetableConsistency();
}

int FailingDays() {
    return RegulationTotals().failingDays;
}

int TeacherWindows() {
    int windows = 0;
    for (const TeacherTimetable& teacher : Timetable().teachers) {
        windows += TeacherStatistics(teacher.id).windows;
    }
    return windows;
}

void TimeSteps(benchmark::State& state, int warmUpSteps) {
    if (!ArrangeDemo()) {
        state.SkipWithError("the demo timetable could not be arranged");
        return;
    }
    WorkerControl& control = Worker();
    control.ImprovementMode = static_cast<uint8_t>(state.range(0));
    control.currentClass = 0;
    control.stepCounter = 0;
    SeedRandom(kInitialRandomSeed);
    for (int i = 0; i < warmUpSteps; ++i) ImprovementStep();
    const int failingBefore = FailingDays();
    const int windowsBefore = TeacherWindows();
    for (auto _ : state) ImprovementStep();
    state.SetItemsProcessed(state.iterations());
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failing days before"] = failingBefore;
    state.counters["failing days after"] = FailingDays();
    state.counters["teacher windows before"] = windowsBefore;
    state.counters["teacher windows after"] = TeacherWindows();
    state.counters["consistent"] = CheckTimetableConsistency() ? 0 : 1;
    control.ImprovementMode = ClassImprovement;
}

void BM_ImprovementStep(benchmark::State& state) {
    TimeSteps(state, 0);
}
BENCHMARK(BM_ImprovementStep)
    ->ArgName("teacher mode")
    ->Iterations(10000)
    ->Arg(ClassImprovement)
    ->Arg(TeacherImprovement)
    ->Unit(benchmark::kMicrosecond);

void BM_ImprovementStepSteady(benchmark::State& state) {
    TimeSteps(state, 60000);
}
BENCHMARK(BM_ImprovementStepSteady)
    ->ArgName("teacher mode")
    ->Iterations(50000)
    ->Arg(ClassImprovement)
    ->Arg(TeacherImprovement)
    ->Unit(benchmark::kMicrosecond);

} // namespace
