#pragma once
// The rule that the school data tables change only while no optimisation runs over them: the
// worker reads them without a lock. Builds without NDEBUG check it at every change of a table and
// abort with a message when it is broken; release builds check nothing.
namespace horalis {

// True when a change is allowed now. The optimisation worker installs one that says whether it
// is paused; nullptr (the default) allows every change.
using StoreChangeAllowed = bool (*)();
void SetStoreChangeCheck(StoreChangeAllowed allowed);

// Aborts when a check is installed and it refuses the change.
void CheckStoreChange();

} // namespace horalis
