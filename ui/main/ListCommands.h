#pragma once
// What the new and delete commands of the entity lists do to the data, without any window:
// the proposed record of a new entry, the question asked before a delete and the delete itself.
#include "data/Records.h"

#include <QStringList>

namespace horalis {

// The question asked before the record of the list is deleted; empty when the record does not
// exist (nothing to delete).
QStringList DeleteQuestion(int kind, EntityId id);
// Deletes the record of the list and what hangs on it: a subject (teachers' loads recomputed),
// a class with its class-hours rows, a teacher with the preference record, a room with the
// restriction record. False when the record does not exist.
bool DeleteListRecord(int kind, EntityId id);

// The records a new entry starts from.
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
