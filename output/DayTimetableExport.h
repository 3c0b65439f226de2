#pragma once
// The export of the class timetables day by day, "TimeTable.csv": for the morning and then the
// afternoon shift, one table per school day with a line per class and a column per period,
// each lesson written by the full names of its subjects.
#include "platform/WriteResult.h"

#include <string>

namespace horalis {

inline constexpr const char* kDayTimetableCsvFile = "TimeTable.csv";

// The bytes of the file from the timetable store as it is.
std::string DayTimetableCsvBytes();
// Writes the file anew (atomically) from the store as it is; false when it could not be written.
[[nodiscard]] WriteResult WriteDayTimetableCsv(const std::string& path);
// The export command: the working (final) timetable is loaded anew, then written.
[[nodiscard]] WriteResult ExportDayTimetableCsv(const std::string& path);

} // namespace horalis
