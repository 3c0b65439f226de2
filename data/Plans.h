#pragma once
// Study plans and their hours per subject and grade.
#include "data/Records.h"
#include "data/UpdateResult.h"
#include "platform/WriteResult.h"

#include <vector>

namespace horalis {

// Gives the record the largest id + 1 (and the school's first and last grade when its grades
// are 0), inserts it after the last plan whose number text compares lower, renumbers every plan
// and writes Plans.csv. Returns the new id, 0 when the table cannot take it.
EntityId AddPlan(const StudyPlanRecord& record);
UpdateResult UpdatePlan(const StudyPlanRecord& record);
// Removes the plan (its hours stay until ReplacePlanHours(id, {})).
bool DeletePlan(EntityId id);

// One line of a plan's hours as an editor holds it: one per subject of the subject table.
struct PlanHoursEntry {
    bool excluded = false;
    EntityId subject = 0;
    uint8_t term1Hours[kGrades] = {};
    uint8_t term2Hours[kGrades] = {};
};
// Replaces every row of the plan by the entries that are not excluded. Writes PlansHours.csv
// when anything was removed or added; a failure names the file that could not be written.
[[nodiscard]] WriteResult ReplacePlanHours(EntityId plan, const std::vector<PlanHoursEntry>& list);

} // namespace horalis
