// horalis-batch: runs the program's jobs without a window, on the same program folder and
// files as the desktop program.
#include "cli/BatchCommands.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <cstring>
#include <iostream>

using namespace horalis;

namespace {

struct Command {
    const char* name;
    int (*run)(const BatchArguments&, std::ostream&, std::ostream&);
    const char* help;
};

const Command kCommands[] = {
    {"summary", RunSummaryCommand, "counts of the school data and derived totals"},
};

int Usage(std::ostream& out) {
    out << "usage: horalis-batch [--home DIR] COMMAND [OPTIONS]\n\ncommands:\n";
    for (const Command& c : kCommands) out << "  " << c.name << "  " << c.help << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    BatchArguments args(argv + 1, argv + argc);
    std::string home;
    if (args.size() >= 2 && args[0] == "--home") {
        home = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage(std::cerr);
    if (!home.empty()) {
        if (!FolderExists(home)) {
            std::cerr << "horalis-batch: program folder \"" << home << "\" does not exist\n";
            return 2;
        }
        SetProgramFolder(home);
    }
    for (const Command& c : kCommands) {
        if (args[0] == c.name) {
            return c.run(BatchArguments(args.begin() + 1, args.end()), std::cout, std::cerr);
        }
    }
    std::cerr << "horalis-batch: unknown command \"" << args[0] << "\"\n";
    return Usage(std::cerr);
}
