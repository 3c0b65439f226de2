#include "platform/FaultSeam.h"

#include <atomic>
#include <cerrno>

namespace horalis {
namespace {
std::atomic<int> faultMode{static_cast<int>(FileFault::Off)};
std::atomic<int> faultError{0};
} // namespace

void InjectFileFault(FileFault mode, int error) {
    faultError.store(error);
    faultMode.store(static_cast<int>(mode));
}

bool TakeFileFault() {
    int mode = faultMode.load(std::memory_order_relaxed);
    if (mode == static_cast<int>(FileFault::Off)) return false;
    if (mode == static_cast<int>(FileFault::Next)) {
        // Only one caller consumes a Next fault, even with two threads writing.
        if (!faultMode.compare_exchange_strong(mode, static_cast<int>(FileFault::Off)))
            return TakeFileFault();
    }
    errno = faultError.load();
    return true;
}

} // namespace horalis
