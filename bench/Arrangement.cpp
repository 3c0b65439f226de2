// The initial automatic arrangement: one attempt and the dialog's loop of up to ten attempts, on
// the demo school and on a large school made in code (13 grades of 6 classes, about 150
// teachers). Each attempt starts from the empty start timetable, places every class, stores the
// final timetable and writes the log, as the dialog does. The counter "lessons" is the number of
// class periods the store holds after the last attempt.
// Goals: one attempt of the demo school under 20 ms, of the large school under 200 ms.
#include "arrange/ArrangeWithRetries.h"
#include "arrange/InitialArrangement.h"
#include "tests/support/demo/DemoSchool.h"
#include "bench/support/LargeSchool.h"
#include "optimise/Random.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

using namespace horalis;

namespace {

// Class periods holding a lesson in the loaded timetable.
int PlacedLessons() {
    const int days = WeekDays();
    int lessons = 0;
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < days; ++day) {
            for (const LessonSlot& slot : record.slots[day]) lessons += IsOccupied(slot);
        }
    }
    return lessons;
}

// Attempts in a row; the counters tell how complete they were.
void RunAttempts(benchmark::State& state) {
    SeedRandom(kInitialRandomSeed);
    int unplaced = 0;
    int inconsistent = 0;
    for (auto _ : state) {
        const ArrangementAttempt attempt = RunInitialArrangement(true, true, {});
        if (!attempt.written) {
            state.SkipWithError("the arranged timetable could not be written");
            break;
        }
        unplaced += attempt.unplaced;
        inconsistent += Timetable().inconsistent;
    }
    const double attempts = static_cast<double>(state.iterations());
    state.counters["unplaced blocks"] = unplaced / attempts;
    state.counters["inconsistent"] = inconsistent / attempts;
    state.counters["lessons"] = PlacedLessons();
}

// The dialog's loop; "attempts" is the mean number of attempts the loop made.
void RunLoops(benchmark::State& state) {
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
    state.counters["lessons"] = PlacedLessons();
}

void SchoolCounters(benchmark::State& state, const bench::LargeSchoolFolder& school) {
    state.counters["classes"] = school.Size().classes;
    state.counters["teachers"] = school.Size().teachers;
    state.counters["lessons wanted"] = school.Size().weeklyLessons;
}

void BM_DemoAttempt(benchmark::State& state) {
    bench::DemoSchoolCopy school;
    RunAttempts(state);
}
BENCHMARK(BM_DemoAttempt)->Unit(benchmark::kMillisecond);

void BM_DemoArrangeWithRetries(benchmark::State& state) {
    bench::DemoSchoolCopy school;
    RunLoops(state);
}
BENCHMARK(BM_DemoArrangeWithRetries)->Unit(benchmark::kMillisecond);

void BM_LargeSchoolAttempt(benchmark::State& state) {
    bench::LargeSchoolFolder school;
    SchoolCounters(state, school);
    RunAttempts(state);
}
BENCHMARK(BM_LargeSchoolAttempt)->Unit(benchmark::kMillisecond);

void BM_LargeSchoolArrangeWithRetries(benchmark::State& state) {
    bench::LargeSchoolFolder school;
    SchoolCounters(state, school);
    RunLoops(state);
}
BENCHMARK(BM_LargeSchoolArrangeWithRetries)->Unit(benchmark::kMillisecond);

} // namespace
