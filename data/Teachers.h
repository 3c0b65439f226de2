#pragma once
// Teachers, their teaching assignments, and the values derived from them: loads and the
// teachers of the class-hours rows. Teacher names and initials.
#include "data/Records.h"
#include "data/UpdateResult.h"
#include "platform/WriteResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// Gives the record the largest id + 1, makes its abbreviation when empty, inserts it before the
// first teacher whose number (a whole number) is not smaller, renumbers when automatic teacher
// numbering is on and writes Teachers.csv. Returns the new id, 0 when the table cannot take it.
EntityId AddTeacher(const TeacherRecord& record);
UpdateResult UpdateTeacher(const TeacherRecord& record);
// Removes the teacher and the teacher's assignments (the preference record stays for the
// caller to remove).
bool DeleteTeacher(EntityId id);

// Replaces the teacher's assignments by the given rows (teacher id set, rows naming a subject
// not in the subject table skipped). When anything changed: TeachersHours.csv written and the
// derived values brought up to date. A failure names the file that could not be written.
[[nodiscard]] WriteResult ReplaceTeacherHours(EntityId teacher,
                                              const std::vector<TeacherHoursRecord>& rows);

// Weekly and yearly hours of the teacher and the hours of each assignment (assignments whose
// subject is no longer in the subject table are dropped from memory).
void RecomputeTeacherLoad(EntityId teacher);
void RecomputeAllTeacherLoads();
// The six teacher fields of the class's hours rows from the assignment table.
void AssignRowTeachers(EntityId classId);
void AssignAllRowTeachers();

// Sets the abbreviation to the first letters (upper case) of the first four runs of letters
// of the name.
void TeacherInitials(TeacherRecord& record);
// The name tidied in the teacher-name style of the list settings (0 trimmed, 1 capitalised
// words, 2 upper case), or in the given style.
std::string NormaliseTeacherName(std::string_view text);
std::string NormaliseTeacherName(std::string_view text, int style);
// Normalises every teacher's name; writes Teachers.csv when any changed. True when any changed.
bool NormaliseTeacherNames();

} // namespace horalis
