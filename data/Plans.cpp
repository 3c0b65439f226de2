/*
 * Edits the study-plan and plan-hours tables in the data store and writes the changed file. Every
 * change to plans goes through PlansChanged, which renumbers the plans by position and records the
 * write, while plan hours are written directly and the result returned to the caller.
 */
#include "data/Plans.h"

#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/LoadRules.h"
#include "data/Lookups.h"
#include "data/Renumber.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"

#include <cstring>

namespace horalis {
namespace {

// Plan numbers are always their positions.
void PlansChanged() {
    RenumberRecords(Data().plans);
    NoteDataWrite(WriteDataFile(DataFile::Plans));
}

} // namespace

EntityId AddPlan(const StudyPlanRecord& record) {
    auto& table = Data().plans;
    StudyPlanRecord row = record;
    if (row.fromGrade == 0) row.fromGrade = School().firstGrade;
    if (row.toGrade == 0) row.toGrade = School().lastGrade;
    const EntityId id = InsertWithNewId(table, row, AfterLastLowerText(table, row.number));
    if (id == 0) return 0;
    PlansChanged();
    return id;
}

UpdateResult UpdatePlan(const StudyPlanRecord& record) {
    const UpdateResult result = StoreInNumberOrder(Data().plans, record, CompareText);
    if (result == UpdateResult::Changed) PlansChanged();
    return result;
}

bool DeletePlan(EntityId id) {
    const int at = FindPlan(id);
    if (at < 0) return false;
    Data().plans.Remove(at);
    PlansChanged();
    return true;
}

WriteResult ReplacePlanHours(EntityId plan, const std::vector<PlanHoursEntry>& list) {
    if (plan == 0) return {};
    // changed counts rows removed plus rows inserted: a plan with three rows and an empty list
    // gives 3 and a write, an empty plan with an empty list gives 0 and none.
    int changed =
        RemoveWhere(Data().planHours, [&](const PlanHoursRecord& r) { return r.plan == plan; });
    for (const PlanHoursEntry& entry : list) {
        if (entry.excluded) continue;
        PlanHoursRecord row{};
        row.plan = plan;
        row.subject = entry.subject;
        std::memcpy(row.term1Hours, entry.term1Hours, kGrades);
        std::memcpy(row.term2Hours, entry.term2Hours, kGrades);
        // A row the load rules refuse is not counted.
        if (InsertLoadedPlanHours(row)) ++changed;
    }
    if (changed == 0) return {};
    return WriteDataFile(DataFile::PlansHours);
}

} // namespace horalis
