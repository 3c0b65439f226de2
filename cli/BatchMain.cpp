// horalis-batch: runs the program's jobs without a window, on the same program folder and
// files as the desktop program.
#include "cli/BatchProgram.h"
#include "cli/BatchSupport.h"

#include <iostream>
#include <unistd.h>

using namespace horalis;

int main(int argc, char** argv) {
    const BatchArguments args(argv + 1, argv + argc);
    SetProgressOnTerminal(isatty(STDERR_FILENO) != 0);
    return RunBatchProgram(args, std::cout, std::cerr);
}
