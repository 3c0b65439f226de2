#include "ui/main/WorkerLink.h"

#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"

namespace horalis {

void SeedRandomSource() {
    SeedRandomFromClock();
}

void StartOptimisationWorker() {
    // A worker that cannot be started leaves the optimisation windows with nothing to run; the
    // rest of the program works on.
    CreateWorker();
}

void StopOptimisationWorker() {
    DestroyWorker(kWorkerStopWaitMs);
}

} // namespace horalis
