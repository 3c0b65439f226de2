#pragma once
// Where the main window starts and stops the optimisation worker (optimise/OptimisationWorker.h).
namespace horalis {

// Seeds the pseudo-random source of the user-interface thread (the arrangement draws from it)
// with the current time.
void SeedRandomSource();
// Fills the timetable store from the school data and starts the worker thread, paused.
void StartOptimisationWorker();
// Asks the worker to stop, waits up to 8 seconds for it, and frees the timetable arrays (a worker
// still inside its step then is left to end on its own and keeps them).
void StopOptimisationWorker();

} // namespace horalis
