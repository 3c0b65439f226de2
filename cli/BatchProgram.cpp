/*
 * Parses the whole command line and dispatches it through the kCommands table, which also supplies
 * the usage text. RunBatchProgram first removes "--home DIR" from anywhere in the arguments. It
 * then answers help, rejects an empty command, and sets the program folder if one was given.
 * Finally it finds the command by exact name and runs it with the arguments after the name. Only
 * the optimisation gets the interrupt handler, and out is flushed before the exit code is
 * returned.
 */
#include "cli/BatchProgram.h"

#include "cli/BatchSupport.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace horalis {
namespace {

// One row per subcommand: name is compared exactly with the first argument, run receives the rest,
// and usage and help feed BatchUsage.
struct Command {
    const char* name;
    int (*run)(const BatchArguments&, std::ostream&, std::ostream&);
    const char* usage;
    const char* help;
};

// The row order is the order of the usage text.
const Command kCommands[] = {
    {"summary", RunSummaryCommand, "summary", "counts of the school data and derived totals"},
    {"check", RunCheckCommand, "check", "data consistency check (exit 1 with findings)"},
    {"arrange", RunArrangeCommand, "arrange [--seed S]",
     "initial arrangement, up to ten attempts (exit 1 with unplaced hours)"},
    {"optimise", RunOptimiseCommand, "optimise [--mode class|teacher] --seconds N [--seed S]",
     "improve the final timetable for N seconds, keeping the best variant"},
    {"rooms", RunRoomsCommand, "rooms", "room distribution (exit 1 with a shortage)"},
    {"export", RunExportCommand,
     "export --kind classes|teachers|rooms --format csv|rtf [--content MASK] [--full-names] "
     "--out FILE\n           export --days --out FILE",
     "timetable export files (Windows-1251)"},
    {"stats", RunStatsCommand, "stats [--json]", "measures of the final timetable"},
    {"archive", RunArchiveCommand,
     "archive store [--description TEXT] | list [--json] | restore N | delete N",
     "variants archive: store the current state, list, restore (the replaced state is stored "
     "first) or delete a variant"},
};

bool IsHelp(const std::string& arg) {
    // Only tested on the first argument; "help" after a command name reaches that command's own
    // option parser.
    return arg == "--help" || arg == "-h" || arg == "help";
}

// Takes "--home DIR" out of the arguments wherever it stands (no command has an option of that
// name). False, with the reason in error, when the folder is missing or the option repeated.
bool TakeHomeOption(BatchArguments& args, std::string& home, std::string& error) {
    bool given = false;
    // After an erase, i stays put so the argument that moved into place is examined; ["check",
    // "--home", "d"] becomes ["check"] with home "d".
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--home") {
            ++i;
            continue;
        }
        // A second "--home" fails even when it names the same folder.
        if (given) {
            error = "--home given twice";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "--home needs a folder";
            return false;
        }
        given = true;
        home = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    return true;
}

} // namespace

std::string BatchUsage() {
    std::ostringstream text;
    text << "usage: horalis-batch [--home DIR] COMMAND [OPTIONS]\n\n"
            "Works on the program folder DIR (default: as the desktop program finds it).\n"
            "--home may also follow the command.\n"
            "Exit codes: 0 done, 1 findings, 2 bad argument, unreadable folder or file, or a\n"
            "file that could not be written.\n\n"
            "commands:\n";
    // Usage is indented two spaces and help six; the export usage carries its own newline for its
    // second form.
    for (const Command& c : kCommands) text << "  " << c.usage << "\n      " << c.help << "\n";
    return text.str();
}

int RunBatchProgram(BatchArguments args, std::ostream& out, std::ostream& err) {
    std::string home;
    std::string error;
    // This runs before the help test, so a malformed --home fails even together with --help.
    if (!TakeHomeOption(args, home, error)) {
        err << "horalis-batch: " << error << "\n";
        return kBatchFailed;
    }
    // Help is recognised only as the first argument left after --home is removed.
    if (!args.empty() && IsHelp(args[0])) {
        out << BatchUsage();
        return kBatchDone;
    }
    if (args.empty()) {
        err << BatchUsage();
        return kBatchFailed;
    }
    // An empty home leaves the program folder as already determined; only a given folder is
    // checked here.
    if (!home.empty()) {
        if (!FolderExists(home)) {
            err << "horalis-batch: program folder \"" << home << "\" does not exist\n";
            return kBatchFailed;
        }
        SetProgramFolder(home);
    }
    const Command* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                          [&](const Command& c) { return args[0] == c.name; });
    if (command == std::end(kCommands)) {
        err << "horalis-batch: unknown command \"" << args[0] << "\"\n" << BatchUsage();
        return kBatchFailed;
    }
    // Only the optimisation has something to finish properly; other commands end at once.
    if (command->run == RunOptimiseCommand) InstallInterruptHandler();
    const int code = command->run(BatchArguments(args.begin() + 1, args.end()), out, err);
    // Flushed here so the report is complete before the process exits with the code.
    out.flush();
    return code;
}

} // namespace horalis
