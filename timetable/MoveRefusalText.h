#pragma once
// The message lines of a refused move or plan (Windows-1251 bytes; the user interface shows
// them in an error box, one line each).
#include <string>
#include <vector>

namespace horalis {

// "Избраният час не може да бъде" / "преместен на посоченото място.", followed by the lines of
// the reason when teachers are busy or no room is free.
std::vector<std::string> MoveRefusalLines(int refusal);
// The same reason lines after "Часовете не могат да бъдат планирани." (the class editor's
// adding and changing of lessons).
std::vector<std::string> PlanRefusalLines(int refusal);

} // namespace horalis
