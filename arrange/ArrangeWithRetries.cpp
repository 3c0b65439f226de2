#include "arrange/ArrangeWithRetries.h"

#include "data/ArrangementLog.h"
#include "data/MissingReferences.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// Every attempt ended inconsistent: the arrangement put a lesson where the store cannot hold it.
// The one cause the data can show is a row that names a teacher, class, subject or room that
// does not exist (such a lesson has no teacher's or room's week to stand in); those rows are
// listed in the log and given back, so the user learns what to put right. A log that cannot be
// written joins `written`.
std::vector<std::string> ExplainInconsistency(WriteResult& written) {
    const std::vector<MissingReference> references = FindMissingReferences();
    if (references.empty()) return {};
    std::vector<std::string> lines = {MissingReferencesHeading()};
    std::string text = "\r\n" + lines.front() + "\r\n\r\n";
    for (const MissingReference& reference : references) {
        std::string line = MissingReferenceLine(reference);
        text += line;
        line.resize(line.size() - 2); // without its CR LF
        lines.push_back(std::move(line));
    }
    written &= ArrangementLog::Append(text);
    return lines;
}

} // namespace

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
    bool anyConsistent = false;
    // Attempts differ only in the random choices of the improvement steps.
    while (outcome.attempts < limit) {
        if (stop != nullptr && stop->load()) {
            outcome.interrupted = true;
            break;
        }
        const ArrangementAttempt attempt =
            RunInitialArrangement(settings.UseTeachers != 0, settings.UseRooms != 0, progress);
        outcome.unplacedBlocks = attempt.unplaced;
        ++outcome.attempts;
        const TimetableModel& model = Timetable();
        outcome.lastConsistent = !model.inconsistent;
        anyConsistent = anyConsistent || outcome.lastConsistent;
        if (!attempt.written) {
            outcome.written = attempt.written;
            break;
        }
        if (model.inconsistent) {
            if (limit < kMaxArrangementAttempts) ++limit;
        } else if (!model.hoursLeftUnplanned) {
            outcome.success = true;
            outcome.written = SaveArrangementSettings();
            outcome.settingsSaved = static_cast<bool>(outcome.written);
            return outcome;
        }
    }
    settings = before;
    if (!anyConsistent && outcome.written) outcome.inconsistencyCause = ExplainInconsistency(outcome.written);
    return outcome;
}

} // namespace horalis
