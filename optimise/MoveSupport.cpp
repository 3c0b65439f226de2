/*
 * Implements the shared move questions that need more than the header's inline helpers: the
 * teacher-mode query, a placement check of one slot's content at another run, and the quality test
 * of a trial exchange of two equal-length runs. The quality test scores the class by exchanging
 * the runs in place, evaluating the daily load and putting them back, so the record is altered
 * only during that call. The teacher statistics of both runs are then compared.
 */
#include "optimise/MoveSupport.h"

#include "regulation/ClassLoad.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/TeacherStatistics.h"
#include "timetable/LessonMoves.h"
#include "timetable/LessonPlacement.h"

namespace horalis {

bool InTeacherMode() {
    return Worker().ImprovementMode == TeacherImprovement;
}

bool ContentFitsAt(const ClassTimetable& record, int fromDay, int fromPeriod, int day, int period,
                   int count, bool refuseSubjectTwice) {
    if (!IsValidRun(fromDay, fromPeriod, 1)) return false;
    // The slot is copied, so the placement check may fill in the copy's rooms while the record's
    // slot stays untouched.
    LessonSlot content = record.slots[fromDay][fromPeriod];
    const ArrangementSettings& settings = Settings();
    return CanPlaceLesson(record.classId, content, day, period, count,
                          settings.RespectTeacherPreferences, settings.RespectRoomRestrictions,
                          refuseSubjectTwice, false);
}

int CurrentScore(const ClassTimetable& record) {
    return EvaluateClassLoad(record).score;
}

int ScoreAfterExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                       int length) {
    ExchangeRunsRaw(record, dayA, periodA, dayB, periodB, length);
    const int score = EvaluateClassLoad(record).score;
    // The score is read before the runs are put back, since it must reflect the exchanged state.
    RestoreRunsFromScratch(record, dayA, periodA, dayB, periodB, length);
    return score;
}

bool ExchangeQualityAccepts(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                            int length, ScoreRule rule, int scoreBefore, bool checkTeachers) {
    if (rule == ScoreRule::Better) {
        const int after = ScoreAfterExchange(record, dayA, periodA, dayB, periodB, length);
        if (!ScoreBetter(scoreBefore, after)) return false;
    } else if (RegulationRespected()) {
        // Reached only with NotWorse while Regulation No 10 is respected; otherwise NotWorse sets
        // no score condition and scoreBefore is ignored.
        const int before = CurrentScore(record);
        const int after = ScoreAfterExchange(record, dayA, periodA, dayB, periodB, length);
        if (!ScoreNotWorse(before, after)) return false;
    }
    if (!checkTeachers) return true;
    const TeacherStatisticsSet teachersBefore =
        CollectTeacherStatistics(record, dayA, periodA, dayB, periodB, length, false);
    const TeacherStatisticsSet teachersAfter =
        CollectTeacherStatistics(record, dayA, periodA, dayB, periodB, length, true);
    return CompareTeacherStatistics(teachersBefore, teachersAfter);
}

} // namespace horalis
