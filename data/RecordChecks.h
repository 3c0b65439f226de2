#pragma once
// The checks the entity dialogs make before a record is stored, and the reading of a teacher's
// assignment lines. Texts are Windows-1251 bytes.
#include "data/Records.h"

#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// Another subject (id other than self) has a number of the same value (7 and 007 collide).
bool SubjectNumberRepeated(std::string_view number, EntityId self);
// Another subject has the same working name, letter case aside.
bool SubjectNameRepeated(std::string_view name, EntityId self);
// Another teacher has a number of the same value.
bool TeacherNumberRepeated(std::string_view number, EntityId self);
// Another room has the same number text (7 and 07 differ).
bool RoomNumberRepeated(std::string_view number, EntityId self);

// The symbol of a class with its leading grade (digits, blanks, a Roman numeral) removed:
// "10 а" -> "а".
std::string SymbolLetterPart(std::string_view symbol);
// The classes text of an assignment line: the letter parts of the grade's classes that carry
// the letters, in letter order, joined by ", ".
std::string ClassesText(int grade, const uint8_t (&letters)[kLetterSetSize]);
// Reads a classes text: split at commas, each piece without its blanks must equal (letter case
// aside) the letter part of a class of the grade. False when a piece names no class; empty
// pieces are skipped.
bool ParseClassesText(int grade, std::string_view text, uint8_t (&letters)[kLetterSetSize]);

enum class AssignmentTake { Appended, Merged, Repeated };
// Takes an assignment line into the rows read so far: a class shared with an earlier row of the
// same subject and grade is Repeated; two ordinary rows of one subject and grade merge into the
// earlier one; otherwise the row is appended.
AssignmentTake TakeAssignment(std::vector<TeacherHoursRecord>& rows, const TeacherHoursRecord& row);

} // namespace horalis
