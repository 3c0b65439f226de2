// The room distribution over a whole arranged timetable, on the demo school and on the large
// school made in code. The timetable is arranged once before the timed loop; each distribution
// then clears every room and plans them all again, as the command does, with the shortage report.
#include "optimise/RoomDistribution.h"
#include "arrange/InitialArrangement.h"
#include "tests/support/demo/DemoSchool.h"
#include "bench/support/LargeSchool.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace horalis;

namespace {

void RunDistributions(benchmark::State& state) {
    // The arrangement's tidying steps start from the worker's current class: reset with the
    // seed, every run arranges the same timetable.
    SeedRandom(kInitialRandomSeed);
    Worker().currentClass = 0;
    Worker().stepCounter = 0;
    if (!RunInitialArrangement(true, true, {}).written) {
        state.SkipWithError("the arranged timetable could not be written");
        return;
    }
    if (Timetable().inconsistent) {
        state.SkipWithError("the school could not be arranged consistently");
        return;
    }
    std::string report;
    int shortage = 0;
    for (auto _ : state) {
        report.clear();
        shortage = DistributeRooms(&report);
    }
    state.counters["shortage"] = shortage;
    state.counters["consistent"] = CheckTimetableConsistency() ? 0 : 1;
}

void BM_DemoDistributeRooms(benchmark::State& state) {
    bench::DemoSchoolCopy school;
    RunDistributions(state);
}
BENCHMARK(BM_DemoDistributeRooms)->Unit(benchmark::kMicrosecond);

void BM_LargeSchoolDistributeRooms(benchmark::State& state) {
    bench::LargeSchoolFolder school;
    state.counters["classes"] = school.Size().classes;
    state.counters["rooms"] = school.Size().rooms;
    RunDistributions(state);
}
BENCHMARK(BM_LargeSchoolDistributeRooms)->Unit(benchmark::kMicrosecond);

} // namespace
