#pragma once
// The subcommands of horalis-batch. Each works on the program folder already fixed by
// SetProgramFolder, writes its report to out (UTF-8) and returns the process exit code:
// 0 done, 1 findings, 2 a bad argument or an unreadable folder or file.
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

} // namespace horalis
