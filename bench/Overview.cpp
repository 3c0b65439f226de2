// The overview editors on the large school (78 classes): the indicator line of a picked lesson,
// computed each time a lesson is picked (every day and period of the shift tested with
// CanMoveLesson). Goal: under 2 ms, so that picking stays immediate on a large school.
#include "arrange/InitialArrangement.h"
#include "bench/support/LargeSchool.h"
#include "optimise/Random.h"
#include "timetable/OverviewGrid.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

using namespace horalis;

namespace {

// The first lesson of the morning class with the most lessons (the picked lesson).
bool FindPickedLesson(EntityId& classId, OverviewLine& source) {
    int most = -1;
    for (const EntityId id : OverviewClasses(OverviewShift::Morning)) {
        const ClassTimetable* record = FindClassTimetable(id);
        if (record == nullptr || record->totalLessons <= most) continue;
        for (int day = 0; day < WeekDays(); ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                if (!IsOccupied(record->slots[day][period]) ||
                    CombinedNumberOf(record->slots[day][period]) != 0)
                    continue;
                most = record->totalLessons;
                classId = id;
                source = {day, period};
                day = kMaxDays;
                break;
            }
        }
    }
    return most > 0;
}

void BM_LargeSchoolIndicator(benchmark::State& state) {
    bench::LargeSchoolFolder school;
    SeedRandom(kInitialRandomSeed);
    if (!RunInitialArrangement(true, true, {}).written) {
        state.SkipWithError("the arrangement could not write its timetable");
        return;
    }
    EntityId classId = 0;
    OverviewLine source;
    if (!FindPickedLesson(classId, source)) {
        state.SkipWithError("the arrangement placed no lesson");
        return;
    }
    const OverviewLines lines =
        MakeOverviewLines(OverviewPeriods(OverviewShift::Morning), WeekDays());
    bool refused[kMaxDays * kPeriods];
    int refusals = 0;
    for (auto _ : state) {
        ComputeIndicator(classId, source.day, source.period, lines, refused);
        benchmark::DoNotOptimize(refused);
    }
    for (int i = 0; i < lines.count; ++i) refusals += refused[i];
    state.counters["classes"] = school.Size().classes;
    state.counters["lines"] = lines.count;
    state.counters["refused"] = refusals;
}
BENCHMARK(BM_LargeSchoolIndicator)->Unit(benchmark::kMicrosecond);

} // namespace
