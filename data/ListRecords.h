#pragma once
// What the new and delete commands of the entity lists do to the school data: the record a new
// entry starts from, and the delete of a record with everything that names it.
#include "data/Records.h"

namespace horalis {

// The outcome of a delete: the record was not there, it and what hangs on it are gone and
// every changed file was written, or a file could not be written (memory is changed anyway).
// Every write result also joins the caller's DataWrites collection, which names the file.
enum class DeleteResult { Missing, Done, WriteFailed };

// A subject and every row that names it; the teachers' loads are recomputed.
DeleteResult DeleteSubjectRecord(EntityId id);
// A class with its class-hours rows, hour blocks and incompatible-subject rows; its letter
// leaves every assignment of its grade (an assignment left without a class goes), and a teacher
// whose own class it was has none. A class added later under the same key starts clean.
DeleteResult DeleteClassRecord(EntityId id);
// A teacher with the assignments, the preference record and the room links.
DeleteResult DeleteTeacherRecord(EntityId id);
// A room with its links and restriction record; classes lose it as home room.
DeleteResult DeleteRoomRecord(EntityId id);

// True when any class-hours row names the subject.
bool SubjectInUse(EntityId subject);

// The records a new entry starts from (texts in Windows-1251).
// A subject numbered after the largest number ("%03d" from 99 subjects on, else "%02d").
SubjectRecord ProposedSubject();
// A class in the selected grade (0 for none) with its first free letter below the school's
// maximum of parallel classes; else in the highest grade with classes and a free letter; else
// the first grade of the school with the letter а.
ClassRecord ProposedClass(int selectedGrade);
// A teacher numbered after the largest number ("%03d" from 99 teachers on, else "%02d").
TeacherRecord ProposedTeacher();
// A room numbered after the largest number, always "%03d".
RoomRecord ProposedRoom();

} // namespace horalis
