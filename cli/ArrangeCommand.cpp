#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "arrange/ArrangeWithRetries.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "platform/Files.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>

namespace horalis {

namespace {

constexpr int kBarWidth = 24;
// The four placement phases in the order a run goes through them; the check follows.
constexpr int kPlacementPhases = 4;

// The arrangement's progress as one line on stderr: a bar over the phases and classes of the
// current attempt, the phase text the arrangement dialog shows and the class being placed.
// On a terminal the line is redrawn in place; in a log every new phase gets a line of its own.
class ArrangeProgressLine {
public:
    explicit ArrangeProgressLine(std::ostream& err) : err_(err) {}

    void Report(int kind, int value) {
        switch (kind) {
        case ProgressPlacementPhase:
            if (value != 1 && value != 2) ++attempt_; // every attempt starts with the long blocks
            phase_ = value == 1 ? 3 : value == 2 ? 2 : 0;
            phaseText_ = value == 1 ? "Планиране на единични предмети"
                         : value == 2 ? "Планиране на блокове от по два часа"
                                      : "Планиране на блокове от три и повече часа";
            position_ = -1;
            className_.clear();
            break;
        case ProgressGroupPhase:
            phase_ = 1;
            phaseText_ = "Планиране на часовете на сборните групи";
            position_ = -1;
            className_.clear();
            break;
        case ProgressCheck:
            phase_ = kPlacementPhases;
            phaseText_ = "Проверка на разписанието";
            className_.clear();
            break;
        case ProgressClass:
            if (value == 0) return;
            position_ = IndexOfClassTimetable(static_cast<EntityId>(value));
            className_ = ForTerminal(ClassText(static_cast<EntityId>(value)));
            break;
        default:
            return;
        }
        Draw(kind != ProgressClass);
    }

    void Finish() {
        if (ProgressOnTerminal() && drawnWidth_ > 0) err_ << "\n" << std::flush;
        drawnWidth_ = 0;
    }

private:
    void Draw(bool newPhase) {
        const std::string text = "attempt " + std::to_string(attempt_) + "  " + phaseText_ +
                                 (className_.empty() ? "" : "  " + className_);
        if (!ProgressOnTerminal()) {
            if (newPhase) err_ << "arrange: " << text << "\n";
            return;
        }
        const int classes = std::max<int>(1, static_cast<int>(Timetable().classes.size()));
        const int done = phase_ * classes + std::max(0, position_ + 1);
        const int filled = std::min(kBarWidth, done * kBarWidth / (kPlacementPhases * classes));
        const std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                                 std::string(static_cast<size_t>(kBarWidth - filled), '-') + "] " +
                                 text;
        // Characters, not bytes, decide how much of the previous line must be blanked.
        const int width = static_cast<int>(
            std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        err_ << "\r" << line;
        if (width < drawnWidth_) err_ << std::string(static_cast<size_t>(drawnWidth_ - width), ' ');
        err_ << std::flush;
        drawnWidth_ = std::max(width, drawnWidth_);
    }

    std::ostream& err_;
    int attempt_ = 0;
    int phase_ = 0;
    int position_ = -1;
    std::string phaseText_;
    std::string className_;
    int drawnWidth_ = 0;
};

} // namespace

int RunArrangeCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {{"--seed", true}, {"--use-rooms", false}, {"--no-rooms", false}},
                       error)) {
        return BatchError(err, "arrange", error);
    }
    if (options.Has("--use-rooms") && options.Has("--no-rooms")) {
        return BatchError(err, "arrange", "--use-rooms and --no-rooms exclude each other");
    }
    if (!SeedFromOption(options, "arrange", err)) return kBatchFailed;
    if (!OpenProgramFolder("arrange", err)) return kBatchFailed;
    // The desktop program offers the arrangement only when a class exists.
    if (RefuseWithout(CommandNeeds::Classes, "arrange", err)) return kBatchFailed;
    if (!ArrangementLogWritable("arrange", err)) return kBatchFailed;

    ArrangeProgressLine progress(err);
    // The dialog's switches are the settings record as it stands; --use-rooms and --no-rooms
    // tick or clear its box "Планиране на часовете на кабинетите".
    ArrangementSettings chosen = Settings();
    if (options.Has("--use-rooms")) chosen.UseRooms = 1;
    if (options.Has("--no-rooms")) chosen.UseRooms = 0;
    const ArrangementOutcome outcome = ArrangeWithRetries(
        chosen, [&progress](int kind, int value) { progress.Report(kind, value); });
    progress.Finish();
    PrintTimetableWarnings(err); // the start timetable is loaded by the attempts
    if (ReportSaveRefusal("arrange", err)) return kBatchFailed;
    // The arrangement failed then, and its settings were put back.
    if (!outcome.written) return BatchWriteFailed(err, "arrange", outcome.written);

    if (outcome.success) {
        out << "Първичното подреждане на разписанието приключи успешно.\n";
    } else {
        out << "Неуспешен опит за подреждане на начално разписание.\n"
               "Ако е възможно формулирайте по-слаби изисквания.\n";
    }
    out << "Attempts: " << outcome.attempts << "\n";
    out << "Unplaced blocks: " << outcome.unplacedBlocks << "\n";
    if (outcome.lastConsistent) {
        out << "Final timetable: " << TimetableFileName(FinalTimetable) << "\n";
    } else {
        out << "The last attempt was inconsistent; the final timetable file was not replaced by "
               "it.\n";
    }
    // The log lists the blocks the last attempt left unplaced.
    const std::string log = ReadWholeFile(ArrangementLog::Path()).value_or(std::string());
    if (!log.empty()) {
        std::string text = ForTerminal(log);
        while (!text.empty() && text.front() == '\n') text.erase(0, 1);
        out << text;
        if (!text.empty() && text.back() != '\n') out << "\n";
        out << "Log: " << ArrangementLog::Path() << "\n";
    }
    return outcome.success ? kBatchDone : kBatchFindings;
}

} // namespace horalis
