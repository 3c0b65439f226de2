// The timetable store on the demo school with every class's hours placed: the consistency check
// of the whole store (goal: under 50 µs for 24 classes), loading the final timetable file, and
// the inner occupancy test.
#include "tests/support/demo/DemoSchool.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace horalis;

namespace {

// Puts a one-part lesson and writes its teacher's and room's cells.
void Place(ClassTimetable& record, int day, int period, const ClassHoursRecord& row,
           EntityId room) {
    LessonSlot& slot = record.slots[day][period];
    slot.subject[0] = row.subject;
    slot.teacher[0] = row.teachers[0];
    slot.room[0] = room;
    slot.roomKind[0] = room != 0 ? row.roomKind : 0;
    const OccupancyCell teacherCell = MakeTeacherCell(record.classId, slot, 0);
    const OccupancyCell roomCell = MakeRoomCell(record.classId, slot, 0);
    SetTeacherCells(slot.teacher[0], day, period, 1, &teacherCell);
    SetRoomCells(room, day, period, 1, &roomCell);
}

// A free room for the row at (day, period): the home room or the first free room of the table.
EntityId RoomFor(const ClassTimetable& record, const ClassHoursRecord& row, int day, int period) {
    if (row.roomKind == RoomKindClassRoom && record.homeRoom != 0 &&
        !IsRoomBusy(record.homeRoom, day, period, 1, true)) {
        return record.homeRoom;
    }
    if (row.roomKind != RoomKindSpecialised) return 0;
    for (const RoomRecord& room : Data().rooms) {
        if (!IsRoomBusy(room.id, day, period, 1, true)) return room.id;
    }
    return 0;
}

// Greedy week: every hour of every row at the first day and period of the class's shift where
// the slot is empty and the teacher free, preferring days without the subject.
void FillTimetable() {
    const int days = WeekDays();
    const int term = CurrentTerm();
    for (ClassTimetable& record : Timetable().classes) {
        const int start = ShiftStartPeriod(record);
        for (const ClassHoursRecord& row : Data().classHours) {
            if (row.classId != record.classId) continue;
            int hours = term == 1 ? row.term1Hours : row.term2Hours;
            for (int pass = 0; pass < 2 && hours > 0; ++pass) {
                for (int period = start; period < start + 8 && hours > 0; ++period) {
                    for (int day = 0; day < days && hours > 0; ++day) {
                        LessonSlot& slot = record.slots[day][period];
                        if (IsOccupied(slot) ||
                            IsTeacherBusy(row.teachers[0], day, period, 1, true))
                            continue;
                        int first = 0;
                        int end = 0;
                        FindDayBounds(record, 0, day, first, end);
                        bool subjectThatDay = false;
                        for (int p = first; p < end; ++p)
                            subjectThatDay |= record.slots[day][p].subject[0] == row.subject;
                        if (pass == 0 && subjectThatDay) continue;
                        Place(record, day, period, row, RoomFor(record, row, day, period));
                        --hours;
                    }
                }
            }
        }
        UpdateDayStatistics(record);
    }
}

struct DemoSchool {
    bench::DemoSchoolCopy copy;
    int lessons = 0;
    bool consistent = false;

    DemoSchool() {
        FillTimetable();
        for (const ClassTimetable& record : Timetable().classes) lessons += record.totalLessons;
        consistent = !CheckTimetableConsistency() && SaveTimetable(FinalTimetable);
    }
};

DemoSchool& Demo() {
    static DemoSchool school;
    return school;
}

bool Ready(benchmark::State& state) {
    if (Demo().consistent) return true;
    state.SkipWithError("the demo timetable could not be built");
    return false;
}

void BM_CheckTimetableConsistency(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(CheckTimetableConsistency());
    state.counters["classes"] = static_cast<double>(Timetable().classes.size());
    state.counters["lessons"] = Demo().lessons;
}
BENCHMARK(BM_CheckTimetableConsistency)->Unit(benchmark::kMicrosecond);

void BM_LoadTimetable(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) LoadTimetable(FinalTimetable, true);
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(Timetable().classes.size() * sizeof(ClassTimetable)));
}
BENCHMARK(BM_LoadTimetable)->Unit(benchmark::kMicrosecond);

void BM_LoadTimetableFromBytes(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::string bytes = TimetableFileBytes();
    for (auto _ : state) LoadTimetableFromBytes(FinalTimetable, bytes);
}
BENCHMARK(BM_LoadTimetableFromBytes)->Unit(benchmark::kMicrosecond);

void BM_IsTeacherBusy(benchmark::State& state) {
    if (!Ready(state)) return;
    const EntityId teacher = Timetable().teachers.front().id;
    for (auto _ : state) {
        int busy = 0;
        for (int day = 0; day < 5; ++day) {
            for (int period = 0; period < 14; ++period)
                busy += IsTeacherBusy(teacher, day, period, 2, true);
        }
        benchmark::DoNotOptimize(busy);
    }
}
BENCHMARK(BM_IsTeacherBusy);

} // namespace
