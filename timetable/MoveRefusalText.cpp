/*
 * Builds the lines of the error box for a refused move or plan: a fixed opening (two lines for a
 * move, one for a plan) followed by the reason lines that WithReason adds for the refusal code.
 * Each text is converted to Windows-1251 once, on first use, and kept in a function-local static.
 */
#include "timetable/MoveRefusalText.h"

#include "platform/Codec1251.h"
#include "timetable/LessonPlacement.h"

namespace horalis {

namespace {

std::vector<std::string> WithReason(std::vector<std::string> lines, int refusal) {
    static const std::string teachers1 = Utf8ToCp1251("Един или повече учители са заети");
    static const std::string teachers2 = Utf8ToCp1251("в други паралелки.");
    static const std::string noRoom = Utf8ToCp1251("Няма свободен кабинет.");
    // Only busy teachers (two lines) and a missing room (one line) add a reason; RefusedNone,
    // RefusedSubjectTwice and RefusedCombinedTarget leave only the opening lines.
    if (refusal == RefusedTeachersBusy) {
        lines.push_back(teachers1);
        lines.push_back(teachers2);
    } else if (refusal == RefusedNoFreeRoom) {
        lines.push_back(noRoom);
    }
    return lines;
}

} // namespace

std::vector<std::string> MoveRefusalLines(int refusal) {
    static const std::string line1 = Utf8ToCp1251("Избраният час не може да бъде");
    static const std::string line2 = Utf8ToCp1251("преместен на посоченото място.");
    return WithReason({line1, line2}, refusal);
}

std::vector<std::string> PlanRefusalLines(int refusal) {
    static const std::string line1 = Utf8ToCp1251("Часовете не могат да бъдат планирани.");
    return WithReason({line1}, refusal);
}

} // namespace horalis
