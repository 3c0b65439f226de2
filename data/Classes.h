#pragma once
// The class table, the class grid and the display names of classes.
#include "data/Records.h"
#include "data/UpdateResult.h"

#include <string>

namespace horalis {

// Stores a new class under ClassKey(grade, letter) in id order; refused (0) when the key is 0 or
// the class exists. Writes Classes.csv and rebuilds the class grid. Returns the class id.
EntityId AddClass(const ClassRecord& record);
// Finds the class by record.id (its identifier before the edit) and stores the record under
// ClassKey(grade, letter), which may differ: the class then moves to its new place in id order
// and its hours and hour blocks move with it. Failed when the class is not found, the new key is
// 0 or names another existing class.
UpdateResult UpdateClass(const ClassRecord& record);
// Removes the class (its hours rows stay for the caller to remove).
bool DeleteClass(EntityId id);

// "10 а", "X А", "10а"... as the list settings choose; empty for a grade outside 1..13 or a
// letter without LetterIndex. Windows-1251 bytes.
std::string ClassDisplayName(int grade, uint8_t letter);
// "I".."XIII"; empty outside 1..13.
const char* RomanGrade(int grade);

// The (grade, letter position) -> class id map.
void RebuildClassGrid();
// The class at grade 1..13 and letter position 0..15, 0 when none.
EntityId ClassAt(int grade, int letterPosition);

} // namespace horalis
