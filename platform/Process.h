#pragma once
// Starting other programs: the outside spreadsheet, word processor and importer, and the tools
// of the tests.
#include <string>
#include <vector>

namespace horalis {

// Starts the program with the arguments (argv[0] is the program itself) in the working folder
// (the current one when empty) and does not wait for it. A program named without "/" is looked
// up in PATH. The child runs in a session of its own and is reaped in the background. True when
// the program was started; a missing program or working folder gives false.
bool StartProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder = {});

// Runs the program as StartProcess does and waits for it. Returns its exit code, 128 + the
// signal number when a signal ended it, or -1 when it could not be started.
int RunProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& workingFolder = {});

} // namespace horalis
