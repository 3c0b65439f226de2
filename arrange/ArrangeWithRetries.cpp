#include "arrange/ArrangeWithRetries.h"

#include "timetable/TimetableModel.h"

namespace horalis {

ArrangementOutcome ArrangeWithRetries(const ArrangementSettings& chosen,
                                      const ArrangementProgress& progress) {
    ArrangementSettings& settings = Settings();
    const ArrangementSettings before = settings;
    settings = chosen;
    settings.UseTeachers = 1;
    if (!settings.UseRooms) settings.RespectRoomRestrictions = 0;

    ArrangementOutcome outcome;
    int limit = kArrangementAttempts;
    // Attempts differ only in the random choices of the improvement steps.
    while (outcome.attempts < limit) {
        const ArrangementAttempt attempt =
            RunInitialArrangement(settings.UseTeachers != 0, settings.UseRooms != 0, progress);
        outcome.unplacedBlocks = attempt.unplaced;
        ++outcome.attempts;
        const TimetableModel& model = Timetable();
        outcome.lastConsistent = !model.inconsistent;
        if (!attempt.written) {
            outcome.written = attempt.written;
            break;
        }
        if (model.inconsistent) {
            if (limit < kMaxArrangementAttempts) ++limit;
        } else if (!model.hoursLeftUnplanned) {
            outcome.success = true;
            outcome.written = SaveArrangementSettings();
            return outcome;
        }
    }
    settings = before;
    return outcome;
}

} // namespace horalis
