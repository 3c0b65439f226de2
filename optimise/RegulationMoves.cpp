// The moves that repair the daily-load rules of Regulation No 10 ("Наредба No 10"): an overfull
// day gives its last lesson to a lighter day, easy subjects are spread over the days without
// one, any exchange that raises the class's score is taken, and difficult subjects leave a day
// that holds too many of them. None of them runs while the rules are not respected.
#include "optimise/MoveSupport.h"

#include "regulation/ClassLoad.h"

namespace horalis {

namespace {

bool RunHasFlags(const ClassTimetable& record, int day, int period, int length, uint8_t flags) {
    for (int p = period; p < period + length; ++p) {
        if (record.slots[day][p].flags & flags) return true;
    }
    return false;
}

// The test passes and the exchange is made.
bool ExchangeIfAllowed(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                       int length) {
    return TestExchange(record, dayA, periodA, dayB, periodB, length, true) == ExchangeOk &&
           ExchangeRuns(record, dayA, periodA, dayB, periodB, length);
}

// Calls visit(run) for every lesson run of the day, first to last, until it returns true.
template <class Visit> bool ForEachLessonRun(const ClassTimetable& record, int day, Visit visit) {
    const DayBounds bounds = BoundsOfDay(record, day);
    for (int p = bounds.first; p < bounds.end;) {
        const RunPosition run = RunAround(record, day, p);
        p = run.period + run.length;
        if (OccupiedAt(record, day, run.period) && visit(run)) return true;
    }
    return false;
}

bool EasyRuleFailsSomewhere(const RegulationRecord& load, int days) {
    for (int day = 0; day < days; ++day) {
        if (load.lessons[day] != 0 && !load.easyRule[day]) return true;
    }
    return false;
}

// The lessons from `period` on, run after run without an empty period, up to the day's end,
// make up exactly `length` periods.
bool WholeRunsOfLength(const ClassTimetable& record, int day, int period, int end, int length) {
    int total = 0;
    for (int p = period; total < length && p < end && OccupiedAt(record, day, p);) {
        const int runLength = RunAround(record, day, p).length;
        total += runLength;
        p += runLength;
    }
    return total == length;
}

} // namespace

bool RelieveOverfullDay(ClassTimetable& record) {
    if (!RegulationRespected()) return false;
    const RegulationRecord load = EvaluateClassLoad(record);
    const int days = WeekDays();
    const int shiftStart = ShiftStartPeriod(record);
    for (int i = 0; i < days; ++i) {
        if (load.countedLessons[i] <= load.dailyMaximum) continue;
        const RunPosition last = LastRunOfDay(record, i);
        if (last.length == 0 || last.length > 2) continue;
        for (int j = 0; j < days; ++j) {
            if (j == i || load.countedLessons[j] >= load.dailyMaximum) continue;
            const DayBounds bounds = BoundsOfDay(record, j);
            if (last.length == 1) {
                // An empty day takes the lesson at the shift start.
                const int to = bounds.HasLessons() ? bounds.end : shiftStart;
                if (to < kPeriods && ExchangeIfAllowed(record, i, last.period, j, to, 1)) {
                    return true;
                }
                continue;
            }
            // A pair against day j's last single lesson and the empty period after it.
            const RunPosition single = LastRunOfDay(record, j);
            if (single.length == 1 && single.period + 2 <= kPeriods &&
                ExchangeIfAllowed(record, i, last.period, j, single.period, 2)) {
                return true;
            }
        }
    }
    return false;
}

bool SpreadEasySubjects(ClassTimetable& record) {
    if (!RegulationRespected()) return false;
    const RegulationRecord load = EvaluateClassLoad(record);
    const int days = WeekDays();
    if (!EasyRuleFailsSomewhere(load, days)) return false;
    for (int without = 0; without < days; ++without) {
        if (load.lessons[without] == 0 || load.easyLessons[without] != 0) continue;
        for (int with = 0; with < days; ++with) {
            if (with == without || load.easyRuns[with] <= 1) continue;
            const bool moved = ForEachLessonRun(record, with, [&](const RunPosition& easy) {
                if (!(SubjectKindOf(SubjectAt(record, with, easy.period)) & SubjectEasy)) {
                    return false;
                }
                return ForEachLessonRun(record, without, [&](const RunPosition& other) {
                    return other.length == easy.length &&
                           TryExchange(record, without, other.period, with, easy.period,
                                       easy.length, false);
                });
            });
            if (moved) return true;
        }
    }
    return false;
}

bool ImproveRegulationScore(ClassTimetable& record) {
    if (!RegulationRespected()) return false;
    const RegulationRecord load = EvaluateClassLoad(record);
    const ArrangementSettings& settings = Settings();
    const bool extraOn = settings.ExtraRequirementsOn && settings.ExtraRequirementsMask != 0;
    if (AllDaysMet(load) && (!extraOn || load.extraRequirementsMet)) return false;
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        const bool improved = ForEachLessonRun(record, day, [&](const RunPosition& run) {
            return !RunHasFlags(record, day, run.period, run.length, SlotFixed | SlotCombined) &&
                   TryBetterExchange(record, day, run.period, run.length, load.score);
        });
        if (improved) return true;
    }
    return false;
}

bool TryBetterExchange(ClassTimetable& record, int day, int period, int length, int scoreBefore) {
    if (day < 0 || day >= kMaxDays || period < 0 || length < 1 || period + length > kPeriods ||
        HasDayEdgeInRun(record, day, period, length)) {
        return false;
    }
    const int days = WeekDays();
    for (int i = 0; i < days; ++i) {
        const DayBounds bounds = BoundsOfDay(record, i);
        const bool made = ForEachLessonRun(record, i, [&](const RunPosition& first) {
            // A fixed lesson further on in the stretch is refused by the exchange test.
            const int q = first.period;
            if (first.length > length || RunsOverlap(i, q, day, period, length) ||
                !WholeRunsOfLength(record, i, q, bounds.end, length) ||
                HasDayEdgeInRun(record, i, q, length) ||
                RunHasFlags(record, i, q, first.length, SlotFixed | SlotCombined) ||
                TestExchange(record, day, period, i, q, length, true) != ExchangeOk) {
                return false;
            }
            return ExchangeQualityAccepts(record, day, period, i, q, length, ScoreRule::Better,
                                          scoreBefore, InTeacherMode()) &&
                   ExchangeRuns(record, day, period, i, q, length);
        });
        if (made) return true;
    }
    return false;
}

bool SpreadDifficultSubjects(ClassTimetable& record) {
    if (!RegulationRespected()) return false;
    const RegulationRecord load = EvaluateClassLoad(record);
    const int days = WeekDays();
    const int limit = load.difficultLimit;
    for (int i = 0; i < days; ++i) {
        if (load.difficultRuns[i] <= limit) continue;
        for (int j = 0; j < days; ++j) {
            if (j == i || load.difficultRuns[j] >= limit) continue;
            const bool moved = ForEachLessonRun(record, i, [&](const RunPosition& hard) {
                const EntityId subject = SubjectAt(record, i, hard.period);
                if (!(SubjectKindOf(subject) & SubjectDifficult)) return false;
                return ForEachLessonRun(record, j, [&](const RunPosition& other) {
                    const EntityId otherSubject = SubjectAt(record, j, other.period);
                    return other.length == hard.length && otherSubject != subject &&
                           !(SubjectKindOf(otherSubject) & SubjectDifficult) &&
                           TryExchange(record, i, hard.period, j, other.period, hard.length, false);
                });
            });
            if (moved) return true;
        }
    }
    return false;
}

} // namespace horalis
