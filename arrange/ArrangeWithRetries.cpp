#include "arrange/ArrangeWithRetries.h"

#include "timetable/TimetableModel.h"

namespace horalis {

ArrangementOutcome ArrangeWithRetries(const ArrangementSettings& chosen,
                                      const ArrangementProgress& progress,
                                      const std::atomic<bool>* stop) {
    ArrangementSettings& settings = Settings();
    const ArrangementSettings before = settings;
    settings = chosen;
    settings.UseTeachers = 1;
    if (!settings.UseRooms) settings.RespectRoomRestrictions = 0;

    ArrangementOutcome outcome;
    int limit = kArrangementAttempts;
    // Attempts differ only in the random choices of the improvement steps.
    while (outcome.attempts < limit) {
        if (stop != nullptr && stop->load()) {
            outcome.interrupted = true;
            break;
        }
        outcome.unplacedBlocks =
            RunInitialArrangement(settings.UseTeachers != 0, settings.UseRooms != 0, progress);
        ++outcome.attempts;
        const TimetableModel& model = Timetable();
        outcome.lastConsistent = !model.inconsistent;
        if (model.inconsistent) {
            if (limit < kMaxArrangementAttempts) ++limit;
        } else if (!model.hoursLeftUnplanned) {
            outcome.success = true;
            outcome.settingsSaved = SaveArrangementSettings();
            return outcome;
        }
    }
    settings = before;
    return outcome;
}

} // namespace horalis
