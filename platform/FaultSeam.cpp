#include "platform/FaultSeam.h"

#include <atomic>
#include <cerrno>

namespace horalis {
namespace {
std::atomic<int> faultMode{static_cast<int>(FileFault::Off)};
std::atomic<int> faultError{0};
std::atomic<int> changesToPass{0}; // changes that still run normally before an armed Next

} // namespace

void InjectFileFault(FileFault mode, int error) {
    faultError.store(error);
    changesToPass.store(0);
    faultMode.store(static_cast<int>(mode));
}

void InjectFileFaultAfter(int passing, int error) {
    faultError.store(error);
    changesToPass.store(passing > 0 ? passing : 0);
    faultMode.store(static_cast<int>(FileFault::Next));
}

bool TakeFileFault() {
    int mode = faultMode.load(std::memory_order_relaxed);
    if (mode == static_cast<int>(FileFault::Off)) return false;
    if (mode == static_cast<int>(FileFault::Next)) {
        int passing = changesToPass.load();
        while (passing > 0) {
            if (changesToPass.compare_exchange_weak(passing, passing - 1)) return false;
        }
        // Only one caller consumes a Next fault, even with two threads writing.
        if (!faultMode.compare_exchange_strong(mode, static_cast<int>(FileFault::Off)))
            return TakeFileFault();
    }
    errno = faultError.load();
    return true;
}

} // namespace horalis
