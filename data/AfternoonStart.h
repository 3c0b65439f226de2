#pragma once
// The first period of the afternoon shift, as every view, export and rule of the timetable
// counts it.

namespace horalis {

// The arrangement's afternoon start (a mirror of the school's), 7..9; 8 when out of range.
int AfternoonStartPeriod();

} // namespace horalis
