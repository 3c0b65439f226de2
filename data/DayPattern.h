#pragma once
// A subject requirement as the blocks of hours it takes, one block per day.
#include <array>

namespace horalis {

// Block sizes in descending order, at most six (one per day); unused entries are 0. The number
// of non-zero entries is the number of days the subject occupies.
using DayPattern = std::array<int, 6>;

// Spreads hours over at most `days` days by a BlockingKind and fills pattern; returns the number
// of non-zero blocks. Kind 9 (user blocks) is resolved by the caller; any kind other than 1..5
// acts as 0 (spread evenly).
int MakeDayPattern(int hours, int days, int kind, DayPattern& pattern);

} // namespace horalis
