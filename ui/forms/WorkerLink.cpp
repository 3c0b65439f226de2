#include "ui/forms/WorkerLink.h"

#include "timetable/TimetableModel.h"

#include <cstdlib>
#include <ctime>

namespace horalis {

void SeedRandomSource() {
    // TODO(worker): seed the arrangement's random(n) once optimise/ provides it.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void StartOptimisationWorker() {
    // TODO(worker): start the OptimisationWorker thread, paused.
}

void StopOptimisationWorker() {
    // TODO(worker): stop the worker (8 seconds at most) before the arrays go.
    ClearTimetableStore();
}

} // namespace horalis
