#pragma once
// The data of the main window's tree of lists: its grade nodes and the node flags kept in the
// view record.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace horalis {

// "10 клас", "X клас" or "10 курс", as the list and school settings choose.
QString GradeLabel(int grade);
// The grades that have at least one class, ascending.
std::vector<int> GradesWithClasses();

// The node flags of the view record: walking the tree's nodes in order, a 1 for every node
// that has children, until 32 flags are set or the nodes run out; the rest 0.
constexpr int kTreeNodeFlags = 32;
std::array<uint8_t, kTreeNodeFlags> TreeNodeFlags(const std::vector<bool>& nodeHasChildren);

} // namespace horalis
