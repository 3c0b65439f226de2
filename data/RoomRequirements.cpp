/*
 * Sets the room kind of selected class-hours rows in memory, counting only the rows whose kind
 * actually changed, and writes the hours file once when that count is nonzero.
 */
#include "data/RoomRequirements.h"

#include "data/DataFiles.h"
#include "data/SchoolData.h"

#include <algorithm>

namespace horalis {

RoomRequirementChange SetRoomRequirements(const std::vector<EntityId>& classes,
                                          const std::vector<EntityId>& subjects,
                                          uint8_t roomKind) {
    RoomRequirementChange change;
    auto listed = [](const std::vector<EntityId>& ids, EntityId id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    auto& table = Data().classHours;
    for (int i = 0; i < table.Count(); ++i) {
        ClassHoursRecord row = table[i];
        if (!listed(classes, row.classId) || !listed(subjects, row.subject)) continue;
        // Rows already at this kind are left out, so an unchanged selection neither counts nor
        // triggers a write.
        if (row.roomKind == roomKind) continue;
        row.roomKind = roomKind;
        table.Replace(i, row);
        ++change.rows;
    }
    if (change.rows > 0) change.written = WriteDataFile(DataFile::ClassesHours);
    return change;
}

} // namespace horalis
