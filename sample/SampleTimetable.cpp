// The sample week is built block by block on the days that end earliest, then reworked by three
// steps of at most kSampleRounds rounds each, and finally every day is ordered by subject kind.
// Every step changes at most one thing per round and returns at once, so the walks below may
// go on over a day after an attempt was undone.
#include "sample/SampleTimetable.h"

#include "data/ClassHours.h"
#include "data/ConfigFiles.h"
#include "data/DayPattern.h"
#include "regulation/ClassLoad.h"
#include "timetable/TimetableModel.h"

#include <cstring>

namespace horalis {

namespace {

// Calls visit(start, length) for the runs of the day in order, skipping empty periods; stops
// and returns true at the first run for which visit returns true.
template <typename Visit> bool AnyRun(const ClassTimetable& sample, int day, Visit visit) {
    for (int period = 0; period < kPeriods;) {
        if (SampleSubjectAt(sample, day, period) == 0) {
            ++period;
            continue;
        }
        const int length = SampleRunLength(sample, day, period);
        if (visit(period, length)) return true;
        period += length;
    }
    return false;
}

bool DayTeaches(const ClassTimetable& sample, int day, EntityId subject) {
    for (const LessonSlot& slot : sample.slots[day]) {
        if (slot.subject[0] == subject) return true;
    }
    return false;
}

bool IsEasyAt(const ClassTimetable& sample, int day, int period) {
    return (SubjectKindOf(SampleSubjectAt(sample, day, period)) & SubjectEasy) != 0;
}

int EasyRunsOf(const ClassTimetable& sample, int day) {
    int runs = 0;
    AnyRun(sample, day, [&](int period, int) {
        if (IsEasyAt(sample, day, period)) ++runs;
        return false;
    });
    return runs;
}

// Moves the whole run (day, start, length) to the end of another day with room under limit.
bool MoveRunToDayEnd(ClassTimetable& sample, int day, int start, int length, int limit) {
    const int days = WeekDays();
    for (int other = 0; other < days; ++other) {
        if (other == day || SampleDayLessons(sample, other) + length > limit) continue;
        const int end = SampleDayEnd(sample, other);
        if (!CanExchangeSampleRuns(sample, day, start, other, end, length)) continue;
        ExchangeSampleRuns(sample, day, start, other, end, length);
        CloseSampleGap(sample, day, start, length);
        return true;
    }
    return false;
}

// Trades the run (day, start, length) for the single lesson at (other, single): the single
// lesson first goes to the end of its day, the run takes its place and the periods it freed,
// and both days are closed up. Undone when the exchange is refused.
bool TradeRunForSingle(ClassTimetable& sample, int day, int start, int length, int other,
                       int single) {
    const int end = SampleDayEnd(sample, other);
    if (end >= kPeriods) return false;
    const EntityId subject = SampleSubjectAt(sample, other, single);
    PutSampleRun(sample, other, end, subject, 1);
    PutSampleRun(sample, other, single, 0, 1);
    if (!CanExchangeSampleRuns(sample, day, start, other, end, length)) {
        PutSampleRun(sample, other, single, subject, 1);
        PutSampleRun(sample, other, end, 0, 1);
        return false;
    }
    ExchangeSampleRuns(sample, day, start, other, end, length);
    CloseSampleGap(sample, other, single, 1);
    CloseSampleGap(sample, day, start + 1, length - 1);
    return true;
}

bool TradeRunForAnySingle(ClassTimetable& sample, int day, int start, int length, int limit) {
    const int days = WeekDays();
    for (int other = 0; other < days; ++other) {
        const int lessons = SampleDayLessons(sample, other);
        if (other == day || lessons == 0 || lessons + length - 1 > limit) continue;
        const bool traded = AnyRun(sample, other, [&](int single, int singleLength) {
            return singleLength == 1 &&
                   TradeRunForSingle(sample, day, start, length, other, single);
        });
        if (traded) return true;
    }
    return false;
}

// Exchanges the run (day, start, length) with the first whole runs of another day that give a
// score above kept; an exchange that does not is undone.
bool ExchangeForBetterScore(ClassTimetable& sample, int day, int start, int length, int kept) {
    const int days = WeekDays();
    for (int other = 0; other < days; ++other) {
        if (other == day || SampleDayLessons(sample, other) == 0) continue;
        const int end = SampleDayEnd(sample, other);
        const bool found = AnyRun(sample, other, [&](int at, int) {
            if (!IsWholeRuns(sample, other, end, at, length) ||
                !CanExchangeSampleRuns(sample, day, start, other, at, length)) {
                return false;
            }
            ExchangeSampleRuns(sample, day, start, other, at, length);
            if (ScoreBetter(kept, EvaluateClassLoad(sample).score)) return true;
            ExchangeSampleRuns(sample, day, start, other, at, length);
            return false;
        });
        if (found) return true;
    }
    return false;
}

// One walk of SortSampleDay from the first lesson; true when two runs changed places.
bool BubbleSampleDay(ClassTimetable& sample, int day) {
    int first = 0;
    int end = 0;
    FindDayBounds(sample, 0, day, first, end);
    bool exchanged = false;
    int period = first;
    while (SampleSubjectAt(sample, day, period) != 0) {
        const EntityId earlier = SampleSubjectAt(sample, day, period);
        const int earlierLength = SampleRunLength(sample, day, period);
        const int next = period + earlierLength;
        const EntityId later = SampleSubjectAt(sample, day, next);
        if (later == 0) break;
        const int laterLength = SampleRunLength(sample, day, next);
        if (CompareSubjectKinds(earlier, later) > 0) {
            PutSampleRun(sample, day, period, later, laterLength);
            PutSampleRun(sample, day, period + laterLength, earlier, earlierLength);
            exchanged = true;
            period += laterLength; // the earlier run goes on bubbling towards the end
        } else {
            period = next;
        }
    }
    return exchanged;
}

} // namespace

void BuildSampleWeek(ClassTimetable& sample, const ClassHoursRecord* rows, int count, int term) {
    const EntityId classId = sample.classId;
    std::memset(&sample, 0, sizeof sample);
    sample.classId = classId;

    const int days = WeekDays();
    int previousBlock = -1;
    for (int i = 0; rows != nullptr && i < count; ++i) {
        const ClassHoursRecord& row = rows[i];
        const bool startsBlock = row.block != previousBlock;
        previousBlock = row.block;
        if (!startsBlock || row.subject == 0) continue;
        const int hours = TermHours(row, term);
        if (hours == 0) continue;
        // The sample knows no user-defined blocks: MakeDayPattern spreads kind 9 evenly.
        DayPattern pattern{};
        MakeDayPattern(hours, days, row.layout, pattern);
        for (int size : pattern) {
            if (size > 0) PlaceSampleBlock(sample, row.subject, size);
        }
    }

    RepeatSampleStep(sample, BalanceSampleDays);
    RepeatSampleStep(sample, SpreadSampleEasySubjects);
    RepeatSampleStep(sample, ImproveSampleByExchanges);
    for (int day = 0; day < days; ++day) SortSampleDay(sample, day);
}

void BuildSampleWeek(ClassTimetable& sample, const ClassHoursRecord* rows, int count) {
    BuildSampleWeek(sample, rows, count, CurrentTerm());
}

bool PlaceSampleBlock(ClassTimetable& sample, EntityId subject, int length) {
    if (subject == 0 || length <= 0) return false;
    const int days = WeekDays();
    int bestDay = -1;
    int bestEnd = kPeriods;
    for (int day = 0; day < days; ++day) {
        const int end = SampleDayEnd(sample, day);
        if (end == 0) {
            PutSampleRun(sample, day, 0, subject, length);
            return true;
        }
        if (end + length <= kPeriods && (bestDay < 0 || end < bestEnd) &&
            !DayTeaches(sample, day, subject)) {
            bestDay = day;
            bestEnd = end;
        }
    }
    if (bestDay < 0) return false;
    PutSampleRun(sample, bestDay, bestEnd, subject, length);
    return true;
}

bool BalanceSampleDays(ClassTimetable& sample) {
    const RegulationRecord load = EvaluateClassLoad(sample);
    const int days = WeekDays();
    const int limit = (load.totalLessons + days - 1) / days;
    for (int day = 0; day < days; ++day) {
        if (load.lessons[day] > limit && MoveRunsFromDay(sample, day, limit)) return true;
    }
    return false;
}

bool MoveRunsFromDay(ClassTimetable& sample, int day, int limit) {
    return AnyRun(sample, day, [&](int start, int length) {
        if (MoveRunToDayEnd(sample, day, start, length, limit)) return true;
        return length > 1 && TradeRunForAnySingle(sample, day, start, length, limit);
    });
}

bool SpreadSampleEasySubjects(ClassTimetable& sample) {
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        if (EasyRunsOf(sample, day) <= 1) continue;
        for (int other = 0; other < days; ++other) {
            if (other == day || EasyRunsOf(sample, other) != 0) continue;
            const bool exchanged = AnyRun(sample, day, [&](int easy, int length) {
                if (!IsEasyAt(sample, day, easy)) return false;
                return AnyRun(sample, other, [&](int at, int otherLength) {
                    if (otherLength != length || IsEasyAt(sample, other, at) ||
                        !CanExchangeSampleRuns(sample, day, easy, other, at, length)) {
                        return false;
                    }
                    ExchangeSampleRuns(sample, day, easy, other, at, length);
                    return true;
                });
            });
            if (exchanged) return true;
        }
    }
    return false;
}

bool ImproveSampleByExchanges(ClassTimetable& sample) {
    const int kept = EvaluateClassLoad(sample).score;
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        const bool improved = AnyRun(sample, day, [&](int start, int length) {
            return ExchangeForBetterScore(sample, day, start, length, kept);
        });
        if (improved) return true;
    }
    return false;
}

void SortSampleDay(ClassTimetable& sample, int day) {
    // Every exchange puts one pair of runs in order, so the walks come to an end.
    while (BubbleSampleDay(sample, day)) {
    }
}

int RepeatSampleStep(ClassTimetable& sample, SampleStep step) {
    int rounds = 0;
    while (rounds < kSampleRounds && step(sample)) ++rounds;
    return rounds;
}

bool SampleRulesCanBeMet(const RegulationRecord& result) {
    return result.difficultRunsTotal <= WeekDays() * result.difficultLimit;
}

} // namespace horalis
