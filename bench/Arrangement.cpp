// The initial automatic arrangement: one attempt on the demo school, the dialog's loop of up to
// ten attempts on the demo school, and one attempt on a large school made in code (13 grades of
// 6 classes, about 150 teachers). Each attempt starts from the empty start timetable, places
// every class, stores the final timetable and writes the log, as the dialog does.
// Goals: one attempt of the demo school under 20 ms, of the large school under 200 ms.
#include "arrange/ArrangeWithRetries.h"
#include "arrange/InitialArrangement.h"
#include "bench/support/DemoSchool.h"
#include "bench/support/LargeSchool.h"
#include "optimise/Random.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

using namespace horalis;

namespace {

// Attempts in a row; the counters tell how complete they were.
void RunAttempts(benchmark::State& state, int weeklyLessons) {
    SeedRandom(kInitialRandomSeed);
    int unplaced = 0;
    int inconsistent = 0;
    for (auto _ : state) {
        unplaced += RunInitialArrangement(true, true, {});
        inconsistent += Timetable().inconsistent;
    }
    const double attempts = static_cast<double>(state.iterations());
    state.counters["unplaced blocks"] = unplaced / attempts;
    state.counters["inconsistent"] = inconsistent / attempts;
    state.counters["lessons"] = weeklyLessons;
}

void BM_DemoAttempt(benchmark::State& state) {
    bench::DemoSchoolCopy school;
    RunAttempts(state, 0);
}
BENCHMARK(BM_DemoAttempt)->Unit(benchmark::kMillisecond);

void BM_DemoArrangeWithRetries(benchmark::State& state) {
    bench::DemoSchoolCopy school;
    SeedRandom(kInitialRandomSeed);
    int attempts = 0;
    int failures = 0;
    for (auto _ : state) {
        const ArrangementOutcome outcome = ArrangeWithRetries(Settings(), {});
        attempts += outcome.attempts;
        failures += !outcome.success;
    }
    state.counters["attempts"] = attempts / static_cast<double>(state.iterations());
    state.counters["failures"] = failures;
}
BENCHMARK(BM_DemoArrangeWithRetries)->Unit(benchmark::kMillisecond);

void BM_LargeSchoolAttempt(benchmark::State& state) {
    bench::LargeSchoolFolder school;
    state.counters["classes"] = school.Size().classes;
    state.counters["teachers"] = school.Size().teachers;
    RunAttempts(state, school.Size().weeklyLessons);
}
BENCHMARK(BM_LargeSchoolAttempt)->Unit(benchmark::kMillisecond);

} // namespace
