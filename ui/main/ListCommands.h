#pragma once
// The question asked before a record of an entity list is deleted, and the delete itself.
// The proposed records of a new entry are in data/ListRecords.h.
#include "data/ListRecords.h"
#include "data/Records.h"

#include <QStringList>

namespace horalis {

// The question asked before the record of the list is deleted; empty when the record does not
// exist (nothing to delete).
QStringList DeleteQuestion(int kind, EntityId id);
// Deletes the record of the list and everything that names it (data/ListRecords.h).
DeleteResult DeleteListRecord(int kind, EntityId id);

} // namespace horalis
