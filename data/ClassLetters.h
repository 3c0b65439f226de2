#pragma once
// Class letters: the Windows-1251 Cyrillic letters without й. The sixteen of practical use,
// а..р, have positions 0..15; letter sets hold only these, sorted, without repeats.
#include "data/Records.h"

#include <cstdint>
#include <string>

namespace horalis {

// 0..30 for а..я without й (either case), -1 otherwise.
int LetterIndex(uint8_t letter);
// The lower-case letter of position 0..15; 0 for any other position.
uint8_t LetterAt(int position);
// grade * 100 + LetterIndex + 1, or 0 when the grade is not 1..13 or the letter has no index.
EntityId ClassKey(int grade, uint8_t letter);
inline int GradeOfClass(EntityId classId) { return classId / 100; }

// Adds a letter to a sorted set of up to 16 lower-case letters. Letters without a position
// 0..15, a letter already present and a 17th letter are ignored. Returns true when added.
bool AddLetter(uint8_t (&set)[kLetterSetSize], uint8_t letter);
int LetterCount(const uint8_t (&set)[kLetterSetSize]);
bool HasLetter(const uint8_t (&set)[kLetterSetSize], uint8_t letter);
// "а,б,в": the letters joined by ",".
std::string LetterList(const uint8_t (&set)[kLetterSetSize]);

} // namespace horalis
