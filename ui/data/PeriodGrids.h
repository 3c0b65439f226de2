#pragma once
// The morning and afternoon grids of the periods a teacher or room cannot be used: one column
// per school day, Grid1 the periods before the afternoon start, Grid2 the rest.
#include "data/Records.h"

namespace horalis {

class PeriodMarkGrid;

// Lays out both grids for the school's days and afternoon start and marks the record's bits.
void LoadPeriodGrids(PeriodMarkGrid* morning, PeriodMarkGrid* afternoon,
                     const PeriodMaskRecord& record);
// The 16 period bytes rebuilt from the marks (bit d for day d); the id stays.
void StorePeriodGrids(const PeriodMarkGrid* morning, const PeriodMarkGrid* afternoon,
                      PeriodMaskRecord& record);

} // namespace horalis
