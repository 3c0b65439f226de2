// horalis-batch: runs the program's jobs without a window, on the same program folder and
// files as the desktop program.
#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <exception>
#include <iostream>
#include <new>
#include <unistd.h>

using namespace horalis;

namespace {

struct Command {
    const char* name;
    int (*run)(const BatchArguments&, std::ostream&, std::ostream&);
    const char* usage;
    const char* help;
};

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

int Usage(std::ostream& out, int code) {
    out << "usage: horalis-batch [--home DIR] COMMAND [OPTIONS]\n\n"
           "Works on the program folder DIR (default: as the desktop program finds it).\n"
           "Exit codes: 0 done, 1 findings, 2 bad argument or unreadable folder or file.\n\n"
           "commands:\n";
    for (const Command& c : kCommands) out << "  " << c.usage << "\n      " << c.help << "\n";
    return code;
}

} // namespace

namespace {

int RunBatch(int argc, char** argv) {
    BatchArguments args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        return Usage(std::cout, kBatchDone);
    }
    std::string home;
    if (!args.empty() && args[0] == "--home") {
        if (args.size() < 2) {
            std::cerr << "horalis-batch: --home needs a folder\n";
            return kBatchFailed;
        }
        home = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage(std::cerr, kBatchFailed);
    if (!home.empty()) {
        if (!FolderExists(home)) {
            std::cerr << "horalis-batch: program folder \"" << home << "\" does not exist\n";
            return kBatchFailed;
        }
        SetProgramFolder(home);
    }
    SetProgressOnTerminal(isatty(STDERR_FILENO) != 0);
    // Only the optimisation has something to finish properly; other commands end at once.
    if (args[0] == "optimise") InstallInterruptHandler();
    for (const Command& c : kCommands) {
        if (args[0] == c.name) {
            const int code =
                c.run(BatchArguments(args.begin() + 1, args.end()), std::cout, std::cerr);
            std::cout.flush();
            return code;
        }
    }
    std::cerr << "horalis-batch: unknown command \"" << args[0] << "\"\n";
    return Usage(std::cerr, kBatchFailed);
}

} // namespace

// No exception may end the program through terminate: memory running out (a file far larger
// than any school's) is reported like any other failure.
int main(int argc, char** argv) {
    try {
        return RunBatch(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "horalis-batch: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "horalis-batch: " << e.what() << "\n";
    }
    return kBatchFailed;
}
