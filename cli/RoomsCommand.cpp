/*
 * Runs the room distribution on the final timetable and reports the outcome: the desktop program's
 * success or failure sentence, the shortage log when rooms were missing, and the counts of parts
 * with and without a room. The exit code is kBatchFindings when any part stayed without a room.
 */
#include "cli/BatchCommands.h"
#include "cli/BatchMeasures.h"
#include "cli/BatchSupport.h"

#include "optimise/RoomPlanning.h"
#include "timetable/TimetableFiles.h"

namespace horalis {

namespace {

// Joins the two lines of a message box into one terminal line, converting each line from
// Windows-1251.
std::string Sentence(const std::string (&lines)[2]) {
    return ForTerminal(lines[0]) + " " + ForTerminal(lines[1]);
}

} // namespace

int RunRoomsCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {}, error)) return BatchError(err, "rooms", error);
    if (!OpenProgramFolder("rooms", err)) return kBatchFailed;
    if (RefuseWithout(CommandNeeds::Classes, "rooms", err)) return kBatchFailed;
    // Checked before PlanRooms, because the distribution reports missing rooms through the log.
    if (!ArrangementLogWritable("rooms", err)) return kBatchFailed;
    const RoomPlan plan = PlanRooms();
    const int shortage = plan.shortage;
    // On a refused save the log is still read and deleted before the command returns.
    if (ReportSaveRefusal("rooms", err)) {
        TakeRoomShortageReport();
        return kBatchFailed;
    }
    // As in the desktop program, the log is read and deleted in both outcomes.
    const std::string report = TakeRoomShortageReport();
    if (!plan.written) return BatchWriteFailed(err, "rooms", plan.written);
    const RoomPlanTexts& texts = RoomPlanMessages();
    const TimetableCounts counts = CountTimetable();
    if (shortage == 0) {
        out << Sentence(texts.success) << "\n";
    } else {
        out << Sentence(texts.failure) << "\n";
        std::string text = ForTerminal(report);
        while (!text.empty() && text.front() == '\n') text.erase(0, 1);
        out << text;
        if (!text.empty() && text.back() != '\n') out << "\n";
    }
    out << "Lesson parts with a room: " << counts.partsWithRoom
        << "; left without one: " << shortage << "\n";
    out << "Final timetable: " << TimetableFileName(FinalTimetable) << "\n";
    return shortage == 0 ? kBatchDone : kBatchFindings;
}

} // namespace horalis
