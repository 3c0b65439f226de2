// The inner tests of the optimisers on the demo school, arranged as the automatic arrangement
// places lessons: blocks of three and more hours, combined groups, pairs, single hours.
// Goals: EvaluateClassLoad of one class under 0.5 µs, TestExchange of a random pair of runs
// under 0.5 µs.
#include "arrange/BlockDays.h"
#include "arrange/ClassLoad.h"
#include "arrange/GroupLessons.h"
#include "arrange/LessonTemplates.h"
#include "arrange/RunExchange.h"
#include "bench/support/DemoSchool.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

using namespace horalis;

namespace {

int TermHours(const ClassHoursRecord& row) {
    return CurrentTerm() == 1 ? row.term1Hours : row.term2Hours;
}

// The rows of the class in blocks of equal block number; combined-group rows are left to
// PlaceGroups.
void PlaceClassBlocks(ClassTimetable& record, int threshold) {
    const RowRun rows = ClassHoursOf(record.classId);
    const std::span<const ClassHoursRecord> all(Data().classHours.begin() + rows.first,
                                                static_cast<size_t>(rows.count));
    for (size_t first = 0; first < all.size();) {
        size_t end = first + 1;
        while (end < all.size() && all[end].block == all[first].block) ++end;
        const ClassHoursRecord& row = all[first];
        if (row.subject != 0 && TermHours(row) != 0 && row.combinedNumber == 0) {
            LessonSlot content;
            const auto block = all.subspan(first, end - first);
            if (BuildBlockLesson(block, true, Settings().UseRooms, content) > 0) {
                PlacePatternBlocks(record, content, TermHours(row), threshold, false);
            }
        }
        first = end;
    }
}

// First fit of each combined group's blocks in all its member classes.
void PlaceGroup(int group) {
    std::vector<std::pair<ClassTimetable*, LessonSlot>> members;
    const ClassHoursRecord* firstRow = nullptr;
    const auto& table = Data().classHours;
    for (int i = 0; i < table.Count();) {
        int end = i + 1;
        if (table[i].combinedNumber != group) {
            ++i;
            continue;
        }
        while (end < table.Count() && table[end].combinedNumber == group &&
               table[end].classId == table[i].classId) {
            ++end;
        }
        if (firstRow == nullptr) firstRow = &table[i];
        ClassTimetable* record = FindClassTimetable(table[i].classId);
        LessonSlot content;
        const std::span<const ClassHoursRecord> rows(&table[i], static_cast<size_t>(end - i));
        if (record != nullptr && BuildGroupLesson(rows, content) > 0) {
            content.flags = SlotCombined;
            content.combinedNumber = static_cast<uint8_t>(group);
            members.emplace_back(record, content);
        }
        i = end;
    }
    if (firstRow == nullptr || members.empty()) return;
    DayPattern pattern{};
    if (PlanBlockDays(*members.front().first, firstRow->subject, TermHours(*firstRow), false,
                      pattern) == 0) {
        return;
    }
    const int start = ShiftStartPeriod(*members.front().first);
    for (int block : pattern) {
        if (block == 0) continue;
        bool placed = false;
        for (int step = 0; step < kPeriods && !placed; ++step) {
            const int period = (start + step) % kPeriods;
            for (int day = 0; day < WeekDays() && !placed && period + block <= kPeriods; ++day) {
                ClearGroupRoomList();
                bool all = true;
                for (const auto& [record, content] : members) {
                    all = all &&
                          TestGroupLesson(*record, day, period, block, PartCount(content), content);
                }
                if (!all) continue;
                for (auto& [record, content] : members) {
                    LessonSlot lesson = content;
                    for (int part = 0; part < kLessonParts; ++part) {
                        lesson.room[part] =
                            lesson.roomKind[part] == RoomKindClassRoom ? record->homeRoom
                            : lesson.roomKind[part] == RoomKindSpecialised
                                ? FindGroupRoom(record->classId, lesson.subject[part],
                                                lesson.teacher[part])
                                : 0;
                    }
                    PutLesson(*record, day, period, block, lesson);
                }
                placed = true;
            }
        }
    }
}

// The demo school with its lessons placed.
struct DemoSchool {
    bench::DemoSchoolCopy copy;
    int lessons = 0;
    bool ready = false;

    DemoSchool() {
        if (!ArrangementLog::Create()) std::abort(); // the placement appends to it
        for (ClassTimetable& record : Timetable().classes) PlaceClassBlocks(record, 3);
        int groups = 0;
        for (const ClassHoursRecord& row : Data().classHours) {
            groups = std::max<int>(groups, row.combinedNumber);
        }
        for (int group = 1; group <= groups; ++group) PlaceGroup(group);
        for (int threshold : {2, 0}) {
            for (ClassTimetable& record : Timetable().classes) PlaceClassBlocks(record, threshold);
        }
        for (ClassTimetable& record : Timetable().classes) {
            UpdateDayStatistics(record);
            lessons += record.totalLessons;
        }
        ready = !Timetable().classes.empty() && !CheckTimetableConsistency();
    }
};

DemoSchool& Demo() {
    static DemoSchool school;
    return school;
}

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
        next = next + 1 == classes.size() ? 0 : next + 1;
    }
    state.counters["classes"] = static_cast<double>(classes.size());
    state.counters["lessons"] = Demo().lessons;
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
    std::mt19937 random(20240901);
    const int classes = static_cast<int>(Timetable().classes.size());
    const int days = WeekDays();
    std::vector<ExchangePair> pairs(count);
    for (ExchangePair& pair : pairs) {
        pair.classIndex = static_cast<int>(random() % static_cast<unsigned>(classes));
        const int start = ShiftStartPeriod(Timetable().classes[pair.classIndex]);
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
    int outcomes[7] = {};
    for (auto _ : state) {
        const ExchangePair& p = pairs[next];
        const ExchangeResult result = TestExchange(classes[p.classIndex], p.dayA, p.periodA, p.dayB,
                                                   p.periodB, p.length, true);
        benchmark::DoNotOptimize(result);
        ++outcomes[result];
        next = (next + 1) & (pairs.size() - 1);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ok %"] = 100.0 * outcomes[ExchangeOk] / iterations;
    state.counters["teacher busy %"] = 100.0 * outcomes[ExchangeTeacherBusy] / iterations;
    state.counters["structure %"] = 100.0 * outcomes[ExchangeStructure] / iterations;
}
BENCHMARK(BM_TestExchange);

} // namespace
