#pragma once
// One row of each data-folder text file: a parser into a record and a writer of the record's
// columns. Parsers fill a zeroed record and return false when the row is refused (a zero
// identifier, a missing required field); writers append the row without its line end and
// return false for a record the file does not hold (a link with a zero id).
#include "data/DataFiles.h"
#include "data/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace horalis {

// The header line of a file kind (the column names in double quotes, separated by ";"),
// empty for the files without one.
std::string_view HeaderLine(DataFile kind);

bool ParseRow(std::string_view row, SubjectRecord& record);
bool ParseRow(std::string_view row, SubjectGroupRecord& record);
bool ParseRow(std::string_view row, StudyPlanRecord& record);
bool ParseRow(std::string_view row, PlanHoursRecord& record);
bool ParseRow(std::string_view row, ClassRecord& record);
bool ParseRow(std::string_view row, ClassHoursRecord& record);
bool ParseRow(std::string_view row, HourBlockRecord& record);
bool ParseRow(std::string_view row, TeacherRecord& record);
bool ParseRow(std::string_view row, TeacherHoursRecord& record);
bool ParseRow(std::string_view row, RoomRecord& record);
bool ParseRow(std::string_view row, RoomLink& record);
bool ParseRow(std::string_view row, ClassGroupRecord& record);
bool ParseRow(std::string_view row, ClassGroupTeacherLink& record);

bool FormatRow(const SubjectRecord& record, std::string& line);
bool FormatRow(const SubjectGroupRecord& record, std::string& line);
bool FormatRow(const StudyPlanRecord& record, std::string& line);
bool FormatRow(const PlanHoursRecord& record, std::string& line);
bool FormatRow(const ClassRecord& record, std::string& line);
bool FormatRow(const ClassHoursRecord& record, std::string& line);
bool FormatRow(const HourBlockRecord& record, std::string& line);
bool FormatRow(const TeacherRecord& record, std::string& line);
bool FormatRow(const TeacherHoursRecord& record, std::string& line);
bool FormatRow(const RoomRecord& record, std::string& line);
bool FormatRow(const RoomLink& record, std::string& line);
bool FormatRow(const ClassGroupRecord& record, std::string& line);
bool FormatRow(const ClassGroupTeacherLink& record, std::string& line);

// The pairs text of user-defined hour blocks ("2 x 2, 1 x 1"): runs of digits taken in order,
// alternately a count and a size, any other bytes between them skipped. Reading stops at the
// end of the text, at a count or size of 0 (or above 255), or after five pairs; the complete
// pairs read before the stop remain in counts and sizes (the rest are zeroed). Returns
// text.size() when the whole text was read, otherwise the offset of the first digit run not
// taken, so a caller can tell a text that stopped early.
size_t ReadHourBlockPairs(std::string_view text, uint8_t (&counts)[kHourBlockPairs],
                          uint8_t (&sizes)[kHourBlockPairs]);
// "%d x %d" for each pair whose count and size are both nonzero, joined by ", ".
std::string FormatHourBlockPairs(const uint8_t (&counts)[kHourBlockPairs],
                                 const uint8_t (&sizes)[kHourBlockPairs]);

// The class letter column of Classes.csv: the first byte that is not a blank, upper case made
// lower; anything that is not а..я, or is й (or an empty field), gives "а".
uint8_t ReadClassLetter(std::string_view field);
// The own-class column of Teachers.csv ("3 а"): the number is the grade (0 or none: no class);
// the first byte after the digits and blanks is the letter: а..р in either case gives the
// lower-case letter, a later Cyrillic letter leaves the letter empty, anything else (or the
// end of the field, or a grade above 13) clears the grade.
void ReadOwnClass(std::string_view field, uint8_t& grade, uint8_t& letter);

} // namespace horalis
