/*
 * Stores the installed check in an atomic so it can be set and read from different threads;
 * CheckStoreChange aborts when that check refuses.
 */
#include "data/StoreChangeCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace horalis {
namespace {
std::atomic<StoreChangeAllowed> installed{nullptr};
} // namespace

void SetStoreChangeCheck(StoreChangeAllowed allowed) {
    installed.store(allowed);
}

void CheckStoreChange() {
    const StoreChangeAllowed allowed = installed.load();
    if (allowed == nullptr || allowed()) return;
    std::fprintf(stderr, "a school data table was changed while the optimisation worker runs\n");
    std::abort();
}

} // namespace horalis
