#pragma once
// The whole command line of horalis-batch: the global options, given before or after the
// command ("--home DIR check" and "check --home DIR" alike), the usage text and the dispatch to
// the subcommands.
#include "cli/BatchCommands.h"

#include <ostream>

namespace horalis {

// Runs the command line (without the program name) and gives the exit code. The usage text goes
// to out for "--help", to err for a missing or unknown command.
int RunBatchProgram(BatchArguments args, std::ostream& out, std::ostream& err);

// The usage text; every line, the last included, ends with a newline.
std::string BatchUsage();

} // namespace horalis
