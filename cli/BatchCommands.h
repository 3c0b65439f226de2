#pragma once
// The subcommands of horalis-batch. Each works on the program folder already fixed by
// SetProgramFolder, writes its report to out (UTF-8) and its progress and errors to err, and
// returns the process exit code: 0 done, 1 findings, 2 a bad argument or an unreadable folder
// or file (nothing written then).
#include <ostream>
#include <string>
#include <vector>

namespace horalis {

using BatchArguments = std::vector<std::string>;

// Reads the configuration records, the arrangement settings and the school data of the
// program folder, as the desktop program does at start.
void LoadProgramFolder();

// "summary": the counts of every table and the derived totals.
int RunSummaryCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "check": the data consistency check; 1 when it found problems.
int RunCheckCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "arrange [--seed S]": the initial arrangement with its attempts; 1 when hours stay unplaced.
int RunArrangeCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "optimise [--mode class|teacher] --seconds N [--seed S]": improvement steps for N seconds,
// keeping the best variant by the rule of that mode's window.
int RunOptimiseCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "rooms": the room distribution; 1 when rooms ran short.
int RunRoomsCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "export --kind classes|teachers|rooms --format csv|rtf [--content MASK] [--full-names]
// --out FILE" and "export --days --out FILE": the timetable export files.
int RunExportCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);
// "stats [--json]": the measures of the final timetable.
int RunStatsCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);

// "archive store [--description TEXT]", "archive list [--json]", "archive restore N",
// "archive delete N": the variants archive of the program folder.
int RunArchiveCommand(const BatchArguments& args, std::ostream& out, std::ostream& err);

} // namespace horalis
