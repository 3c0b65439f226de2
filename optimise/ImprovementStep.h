#pragma once
// One application of the class optimisation to one class: the moves in their order, then the
// advance to the next class (with the teachers' window step after a full pass in teacher mode
// and a jump to a random class after about five passes). It works on the worker's current class
// and keeps no state besides the worker's control block. The worker runs it under WorkerLock;
// the initial arrangement calls it directly while the worker is paused. Nothing in it allocates.
namespace horalis {

void ImprovementStep();

// The moves of one step on the class at the position of the class timetable array, without the
// advance; false when there is no such class. Returns whether some move changed the timetable.
bool ImproveClassAt(int position);

} // namespace horalis
