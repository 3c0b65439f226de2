/*
 * Derives the list tree's data from the loaded school data and settings: a grade's label, the
 * distinct grades that hold classes, and the node flags kept in the view record.
 */
#include "ui/main/ListTree.h"

#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "ui/base/Text1251.h"

#include <algorithm>
#include <string>

namespace horalis {

QString GradeLabel(int grade) {
    const std::string number = Lists().romanGrades ? RomanGrade(grade) : std::to_string(grade);
    return FromCp1251(number + " " + GradeWord());
}

std::vector<int> GradesWithClasses() {
    std::vector<int> grades;
    for (const ClassRecord& row : Data().classes)
        if (row.grade >= 1 && row.grade <= kGrades) grades.push_back(row.grade);
    std::sort(grades.begin(), grades.end());
    // The grades are sorted first so that unique drops every repeat.
    grades.erase(std::unique(grades.begin(), grades.end()), grades.end());
    return grades;
}

std::array<uint8_t, kTreeNodeFlags> TreeNodeFlags(const std::vector<bool>& nodeHasChildren) {
    std::array<uint8_t, kTreeNodeFlags> flags{};
    size_t set = 0;
    // Only a node with children moves the index, so the result is as many leading 1s as there are
    // such nodes, at most 32: {true, false, true} gives 1, 1, 0, ...
    for (bool hasChildren : nodeHasChildren) {
        if (set == flags.size()) break;
        if (hasChildren) flags[set++] = 1;
    }
    return flags;
}

} // namespace horalis
