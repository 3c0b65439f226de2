#pragma once
// Where the main window starts and stops the optimisation worker. The worker (optimise/) is not
// part of the program yet: until it is, starting does nothing and stopping only frees the
// timetable arrays, as the stopped worker will. Wire the worker in here and nowhere else.
namespace horalis {

// Seeds the pseudo-random source of the arrangement with the current time.
void SeedRandomSource();
// Starts the worker thread, paused.
void StartOptimisationWorker();
// Asks the worker to stop, waits up to 8 seconds for it, ends it if still running, and frees
// the timetable arrays.
void StopOptimisationWorker();

} // namespace horalis
