#pragma once
// The subject table: add, update, delete, and the built-in default subjects.
#include "data/Records.h"
#include "data/UpdateResult.h"

namespace horalis {

constexpr int kDefaultSubjectCount = 26;

// Gives the record the largest id + 1 and inserts it before the first subject whose number, read
// as a whole number, is not smaller; renumbers when automatic subject numbering is on; writes
// Subjects.csv when save is set. Returns the new id, 0 when the table cannot take it.
EntityId AddSubject(const SubjectRecord& record, bool save);
// Stores the record over the subject of its id, keeping the table in number order.
UpdateResult UpdateSubject(const SubjectRecord& record);
// Removes the subject and every row that names it: plan hours, class hours, hour blocks,
// teacher assignments, room-subject links and incompatible-subject rows, writing each file that
// changed; class totals, row teachers, combined numbers and teacher loads are then recomputed.
// False when the id is not in the table.
bool DeleteSubject(EntityId id);
// Empties the subject table and fills it with the 26 built-in subjects (competence groups
// included). Writes nothing.
void CreateDefaultSubjects();

} // namespace horalis
