#pragma once
// Joining subjects of a class into one block (subjects taught at the same time to different
// groups) on a working copy of the class's hours rows.
#include "data/Records.h"

#include <vector>

namespace horalis {

// Makes the chosen subjects exactly the block of row `current`: a chosen row outside the block
// moves next to it (before it when it stood before, after it when it stood after) and joins it;
// a row of the block whose subject is not chosen leaves it (the block's first row keeps its
// place, any other moves behind the remaining rows), with a block number of its own. The blocks
// are then numbered 1, 2, ... in row order. Subjects 0 and subjects without a row are ignored;
// with none chosen nothing happens. Returns true when the rows changed.
bool RegroupBlock(std::vector<ClassHoursRecord>& rows, int current,
                  const std::vector<EntityId>& chosen);

} // namespace horalis
