// horalis-batch: runs the program's jobs without a window, on the same program folder and
// files as the desktop program.
#include "cli/BatchProgram.h"
#include "cli/BatchSupport.h"

#include <exception>
#include <iostream>
#include <new>
#include <unistd.h>

using namespace horalis;

// No exception may end the program through terminate: memory running out (a file far larger
// than any school's) is reported like any other failure.
int main(int argc, char** argv) {
    try {
        const BatchArguments args(argv + 1, argv + argc);
        SetProgressOnTerminal(isatty(STDERR_FILENO) != 0);
        return RunBatchProgram(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "horalis-batch: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "horalis-batch: " << e.what() << "\n";
    }
    return kBatchFailed;
}
