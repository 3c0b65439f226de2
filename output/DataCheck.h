#pragma once
// The check of the school data before an arrangement: gaps and contradictions that make the
// arrangement impossible or incomplete, written as a plain-text report in eight sections.
#include <string>
#include <vector>

namespace horalis {

// Problem lines written at most; the report then ends with " и още...".
constexpr int kDataCheckLineLimit = 150;

struct DataCheckReport {
    int problems = 0; // every problem found, those past the limit included
    std::string text; // Windows-1251 with CR LF; empty when nothing was found
    bool Empty() const { return text.empty(); }
    // The text cut at its CR LF line ends.
    std::vector<std::string> Lines() const;
};

// Runs every check over the school tables with the number of school days per week. Changes
// nothing.
DataCheckReport CheckSchoolData(int daysPerWeek);

// The two lines of the box shown when the check found nothing.
const std::vector<std::string>& DataCheckAllClearLines();

} // namespace horalis
