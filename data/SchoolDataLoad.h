#pragma once
// Loading the school data from the data folder, and releasing it.
namespace horalis {

// Reads every entity table of the data folder (creating the folder when missing) and computes
// the derived values. Runs again to reload everything. Uses the configuration records, which
// must have been read first.
void LoadSchoolData();
// LoadSchoolData, then the teacher preferences and room restrictions, as start-up and the
// restore of a variant do.
void LoadSchoolDataAndTables();
// Frees every entity table and the two period-mask tables.
void ReleaseSchoolData();

} // namespace horalis
