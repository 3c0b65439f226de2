/*
 * Keeps the teacher-preference and room-restriction tables in the data store and their binary
 * files in step: each store or removal changes the table in memory and then rewrites that table's
 * whole file, and a call that changes nothing writes nothing. Loading reads both files and drops
 * records whose owner is gone, so it needs the teacher and room tables already loaded.
 */
#include "data/PeriodMasks.h"

#include "data/DataFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

namespace horalis {
namespace {

int FindMask(const RecordTable<PeriodMaskRecord>& table, EntityId id) {
    return FindById(table, id);
}

WriteResult StoreMask(RecordTable<PeriodMaskRecord>& table, const std::string& path,
                      const PeriodMaskRecord& record) {
    if (record.id == 0) return {};
    const int at = FindMask(table, record.id);
    if (at >= 0) {
        // Identical bytes mean no change, so the file is left as it is and an empty result is
        // returned.
        if (SameBytes(table[at], record)) return {};
        table.Replace(at, record);
    } else {
        // A refused insertion is reported with the file's path and nothing is written.
        if (!InsertInKeyOrder(table, record, [](const PeriodMaskRecord& r) { return r.id; }))
            return WriteResult::Refusal(path, "the table holds no room for another record");
    }
    return WriteBinaryTable(table, path);
}

WriteResult RemoveMask(RecordTable<PeriodMaskRecord>& table, const std::string& path, EntityId id) {
    // RemoveWhere returns how many rows went; with 0 there is nothing to write.
    if (RemoveWhere(table, [&](const PeriodMaskRecord& r) { return r.id == id; }) == 0) return {};
    return WriteBinaryTable(table, path);
}

} // namespace

std::string TeacherPreferencesPath() {
    return JoinPath(DataFolder(), kTeacherPreferencesFile);
}
std::string RoomRestrictionsPath() {
    return JoinPath(DataFolder(), kRoomRestrictionsFile);
}

WriteResult StoreTeacherPreference(const TeacherPreferenceRecord& record) {
    return StoreMask(Data().teacherPreferences, TeacherPreferencesPath(), record);
}

WriteResult StoreRoomRestriction(const RoomRestrictionRecord& record) {
    return StoreMask(Data().roomRestrictions, RoomRestrictionsPath(), record);
}

WriteResult RemoveTeacherPreference(EntityId teacher) {
    return RemoveMask(Data().teacherPreferences, TeacherPreferencesPath(), teacher);
}

WriteResult RemoveRoomRestriction(EntityId room) {
    return RemoveMask(Data().roomRestrictions, RoomRestrictionsPath(), room);
}

int FindTeacherPreference(EntityId teacher) {
    return FindMask(Data().teacherPreferences, teacher);
}
int FindRoomRestriction(EntityId room) {
    return FindMask(Data().roomRestrictions, room);
}

void LoadPeriodMaskTables() {
    SchoolData& d = Data();
    // Emptied before reading so no record from an earlier load stays behind.
    d.teacherPreferences.Clear();
    d.roomRestrictions.Clear();
    ReadBinaryTable(d.teacherPreferences, TeacherPreferencesPath());
    ReadBinaryTable(d.roomRestrictions, RoomRestrictionsPath());
    RemoveWhere(d.teacherPreferences,
                [](const PeriodMaskRecord& r) { return FindTeacher(r.id) < 0; });
    RemoveWhere(d.roomRestrictions, [](const PeriodMaskRecord& r) { return FindRoom(r.id) < 0; });
}

} // namespace horalis
