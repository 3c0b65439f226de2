// The inner tests of the optimisers on the demo school, arranged as the automatic arrangement
// places lessons: blocks of three and more hours, combined groups, pairs, single hours.
// Goals: EvaluateClassLoad of one class under 0.5 µs, TestExchange of a random pair of runs
// under 0.5 µs.
#include "regulation/BlockDays.h"
#include "regulation/ClassLoad.h"
#include "regulation/GroupLessons.h"
#include "regulation/LessonTemplates.h"
#include "regulation/RunExchange.h"
#include "tests/support/demo/DemoArrangement.h"
#include "tests/support/demo/DemoSchool.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

using namespace horalis;

namespace {

// The demo school with its lessons placed.
struct DemoSchool {
    bench::DemoSchoolCopy copy;
    int lessons = 0;
    bool ready = false;

    // Arranging in the constructor means the copied demo school already holds its placed lessons
    // before any benchmark runs; ready is true only when the store has classes and the consistency
    // check reports no problem.
    DemoSchool() {
        lessons = demo::ArrangeLoadedSchool();
        ready = !Timetable().classes.empty() && !CheckTimetableConsistency();
    }
};

DemoSchool& Demo() {
    // A function-local static, so the school is copied and arranged once, on the first call, and
    // every benchmark in the file shares that one timetable without timing the arrangement.
    static DemoSchool school;
    return school;
}

// Every benchmark calls this first, so an arrangement that failed marks each one as skipped
// instead of timing an empty or broken store.
bool Ready(benchmark::State& state) {
    if (Demo().ready) return true;
    state.SkipWithError("the demo timetable could not be arranged");
    return false;
}

// One class per iteration, round the store.
void BM_EvaluateClassLoad(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::vector<ClassTimetable>& classes = Timetable().classes;
    size_t next = 0;
    int scores = 0;
    for (auto _ : state) {
        const RegulationRecord result = EvaluateClassLoad(classes[next]);
        benchmark::DoNotOptimize(result);
        scores += result.score;
        // Wraps back to the first class after the last, so a run of iterations cycles evenly
        // through every class in the store.
        next = next + 1 == classes.size() ? 0 : next + 1;
    }
    state.counters["classes"] = static_cast<double>(classes.size());
    state.counters["lessons"] = Demo().lessons;
    // The summed scores divided by the iteration count give the mean score per evaluated class.
    state.counters["mean score"] =
        benchmark::Counter(static_cast<double>(scores) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EvaluateClassLoad);

void BM_RegulationTotals(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(RegulationTotals());
    const RegulationCounts counts = RegulationTotals();
    state.counters["failing classes"] = counts.failingClasses;
    state.counters["failing days"] = counts.failingDays;
}
BENCHMARK(BM_RegulationTotals)->Unit(benchmark::kMicrosecond);

struct ExchangePair {
    int classIndex;
    int dayA, periodA, dayB, periodB, length;
};

// Random pairs of runs inside the classes' school hours, as the optimisers draw them.
std::vector<ExchangePair> RandomPairs(size_t count) {
    // A fixed seed makes every run draw the same 4096 pairs, so results stay comparable between
    // runs.
    std::mt19937 random(20240901);
    const int classes = static_cast<int>(Timetable().classes.size());
    const int days = WeekDays();
    std::vector<ExchangePair> pairs(count);
    for (ExchangePair& pair : pairs) {
        pair.classIndex = static_cast<int>(random() % static_cast<unsigned>(classes));
        const int start = ShiftStartPeriod(Timetable().classes[pair.classIndex]);
        // Runs are one or two periods long, and both starts fall within the seven periods from the
        // class's shift start.
        pair.length = 1 + static_cast<int>(random() % 2);
        pair.dayA = static_cast<int>(random() % static_cast<unsigned>(days));
        pair.dayB = static_cast<int>(random() % static_cast<unsigned>(days));
        pair.periodA = start + static_cast<int>(random() % 7);
        pair.periodB = start + static_cast<int>(random() % 7);
    }
    return pairs;
}

void BM_TestExchange(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::vector<ExchangePair> pairs = RandomPairs(4096);
    const std::vector<ClassTimetable>& classes = Timetable().classes;
    size_t next = 0;
    // One counter per result value; the result is used directly as the index below.
    int outcomes[7] = {};
    for (auto _ : state) {
        const ExchangePair& p = pairs[next];
        const ExchangeResult result = TestExchange(classes[p.classIndex], p.dayA, p.periodA, p.dayB,
                                                   p.periodB, p.length, true);
        benchmark::DoNotOptimize(result);
        ++outcomes[result];
        // The mask wraps the index only because the pair count is a power of two: with 4096 pairs,
        // 4095 & 4095 + 1 gives 0. Any other count passed to RandomPairs would skip pairs or read
        // past the end.
        next = (next + 1) & (pairs.size() - 1);
    }
    const double iterations = static_cast<double>(state.iterations());
    // Each share is a percentage of all iterations, for example 512 ok results out of 4096 give
    // 12.5.
    state.counters["ok %"] = 100.0 * outcomes[ExchangeOk] / iterations;
    state.counters["teacher busy %"] = 100.0 * outcomes[ExchangeTeacherBusy] / iterations;
    state.counters["structure %"] = 100.0 * outcomes[ExchangeStructure] / iterations;
}
BENCHMARK(BM_TestExchange);

} // namespace
