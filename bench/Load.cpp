// Loading a program folder as the desktop program's start does: the school data, the two binary
// tables and the final timetable over its empty model. The load must stay linear in the size of
// the tables: a school of 5,000 teachers and every class loads in well under 100 ms.
#include "bench/support/LargeSchool.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

namespace horalis::bench {
namespace {

void LoadFolder() {
    ReadConfigFiles();
    LoadSchoolDataAndTables();
    LoadArrangementSettings();
    ClearTimetableStore();
    ResetTimetableModel();
    LoadTimetable(FinalTimetable, true);
}

// Args: teachers, classes (the class keys allow at most 208).
void BM_LoadWideSchool(benchmark::State& state) {
    WideSchoolFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) LoadFolder();
    state.counters["teachers"] = Data().teachers.Count();
    state.counters["classes"] = Data().classes.Count();
    state.counters["assignments"] = Data().teacherHours.Count();
    SetProgramFolder("");
}
BENCHMARK(BM_LoadWideSchool)
    ->Args({5000, 2000})
    ->Args({1250, 2000})
    ->Args({20000, 2000})
    ->Unit(benchmark::kMillisecond);

// The empty timetable model alone: one record for every class, teacher and room.
void BM_ResetTimetableModel(benchmark::State& state) {
    WideSchoolFolder folder(static_cast<int>(state.range(0)), 208);
    LoadFolder();
    for (auto _ : state) ResetTimetableModel();
    SetProgramFolder("");
}
BENCHMARK(BM_ResetTimetableModel)->Arg(5000)->Arg(20000)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace horalis::bench
