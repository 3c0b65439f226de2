#pragma once
// Failed writes for the tests: the platform's fault seam armed for one scope, and the faults
// every writer is driven through.
#include "platform/FaultSeam.h"

#include <cerrno>

namespace horalis::testing {

// Arms the seam while it lives and always disarms it after, so that a failed assertion never
// leaves the next test writing onto a "full disk".
class ScopedFileFault {
public:
    ScopedFileFault(FileFault mode, int error) { InjectFileFault(mode, error); }
    ~ScopedFileFault() { InjectFileFault(FileFault::Off, 0); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

struct WriteFault {
    FileFault mode;
    int error;
    const char* name;
    const char* reason; // the system's text for the error
};

// The next write or every write failing as on a full disk or a denied permission.
inline constexpr WriteFault kWriteFaults[] = {
    {FileFault::Next, ENOSPC, "next write, disk full", "No space left on device"},
    {FileFault::Next, EACCES, "next write, permission denied", "Permission denied"},
    {FileFault::Every, ENOSPC, "every write, disk full", "No space left on device"},
    {FileFault::Every, EACCES, "every write, permission denied", "Permission denied"},
};

} // namespace horalis::testing
