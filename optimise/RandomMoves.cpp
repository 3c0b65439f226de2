// The random exploration of the class optimisation: a random short run is exchanged with a
// random target of the same length when the exchange test allows it and the daily-load score
// does not go down, and a random run is given another specialised room now and then.
#include "optimise/MoveSupport.h"

#include "optimise/Random.h"
#include "timetable/RoomSearch.h"

namespace horalis {

namespace {

constexpr int kRandomTries = 5;

bool RunHasFlags(const ClassTimetable& record, const RunPosition& run, uint8_t flags) {
    for (int p = run.period; p < run.period + run.length; ++p) {
        if (record.slots[run.day][p].flags & flags) return true;
    }
    return false;
}

// One try of PickRandomTarget on day e; false when this try found nothing.
bool TargetOnDay(const ClassTimetable& record, const RunPosition& source, int e,
                 RunPosition& target) {
    const int c = source.length;
    const DayBounds bounds = BoundsOfDay(record, e);
    if (!bounds.HasLessons()) {
        target = RunPosition{e, ShiftStartPeriod(record), c};
        return true;
    }
    if (e == source.day) {
        const RunPosition run =
            RunAround(record, e, bounds.first + random(bounds.end - bounds.first));
        if (run.length != c || RunsOverlap(e, run.period, source.day, source.period, c)) {
            return false;
        }
        target = run;
        return true;
    }
    const int f = bounds.first + random(bounds.end - bounds.first + 1);
    if (f == bounds.end) {
        // The end of a shorter day takes the last run of a day that is longer by the run at least.
        const DayBounds own = BoundsOfDay(record, source.day);
        const int lessonsHere = CountLessonsInRange(record, e, 0, kPeriods);
        const int lessonsThere = CountLessonsInRange(record, source.day, 0, kPeriods);
        if (source.period + c != own.end || lessonsHere >= lessonsThere ||
            lessonsThere < lessonsHere + c) {
            return false;
        }
        target = RunPosition{e, f, c};
        return true;
    }
    if (OccupiedAt(record, e, f)) {
        const RunPosition run = RunAround(record, e, f);
        if (run.length != c || c > 2 || RunHasFlags(record, run, SlotFixed | SlotBlocked)) {
            return false;
        }
        // A lesson of the same teacher is taken only every other time.
        if (record.slots[e][run.period].teacher[0] ==
                record.slots[source.day][source.period].teacher[0] &&
            random(2) != 0) {
            return false;
        }
        target = run;
        return true;
    }
    // An empty period inside the day takes a single lesson only.
    if (c != 1) return false;
    target = RunPosition{e, f, 1};
    return true;
}

} // namespace

bool PickRandomRun(const ClassTimetable& record, int maxLength, RunPosition& run) {
    const int days = WeekDays();
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
        const int day = random(days);
        const DayBounds bounds = BoundsOfDay(record, day);
        if (!bounds.HasLessons()) continue;
        const int period = bounds.first + random(bounds.end - bounds.first);
        if (!OccupiedAt(record, day, period)) continue;
        const RunPosition found = RunAround(record, day, period);
        if (found.length > maxLength || HasFixedInRun(record, day, found.period, found.length)) {
            continue;
        }
        run = found;
        return true;
    }
    return false;
}

bool PickRandomTarget(const ClassTimetable& record, const RunPosition& source,
                      RunPosition& target) {
    const int days = WeekDays();
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
        if (TargetOnDay(record, source, random(days), target)) return true;
    }
    return false;
}

bool PickRandomPair(const ClassTimetable& record, RunPosition& source, RunPosition& target) {
    return PickRandomRun(record, 2, source) && PickRandomTarget(record, source, target) &&
           !RunHasFlags(record, source, SlotDayEdge) && !RunHasFlags(record, target, SlotDayEdge);
}

bool RandomExchange(ClassTimetable& record) {
    RunPosition source;
    RunPosition target;
    if (!PickRandomPair(record, source, target)) return false;
    const int n = source.length;
    auto test = [&] {
        return TestExchange(record, source.day, source.period, target.day, target.period, n, true);
    };
    ExchangeResult result = test();
    if (result == ExchangeRoomsFail) {
        // Another room for the target's lessons, then for the source's, may make the rooms fit.
        if (record.slots[target.day][target.period].room[0] != 0 &&
            ReassignRoomsForRun(record, target.day, target.period, n)) {
            result = test();
        }
        if (result != ExchangeOk && record.slots[source.day][source.period].room[0] != 0 &&
            ReassignRoomsForRun(record, source.day, source.period, n)) {
            result = test();
        }
    }
    return result == ExchangeOk &&
           ExchangeQualityAccepts(record, source.day, source.period, target.day, target.period, n,
                                  ScoreRule::NotWorse, 0, false) &&
           ExchangeRuns(record, source.day, source.period, target.day, target.period, n);
}

bool RefreshRooms(ClassTimetable& record) {
    RunPosition run;
    if (!PickRandomRun(record, 2, run)) return false;
    const LessonSlot* slots = &record.slots[run.day][run.period];
    bool anyRoom = false;
    for (int part = 0; part < kLessonParts; ++part) {
        anyRoom = anyRoom || slots[0].room[part] != 0;
        for (int i = 1; i < run.length; ++i) {
            if (slots[i].room[part] != slots[0].room[part]) return false;
        }
    }
    return anyRoom && ReassignRoomsForRun(record, run.day, run.period, run.length);
}

} // namespace horalis
