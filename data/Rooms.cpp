/*
 * Edits the rooms table and the tables that point at rooms: adding, updating and deleting rooms,
 * replacing a room's teacher or subject links, and deriving each room's morning and afternoon
 * class from the classes' home rooms. Each edit changes the in-memory tables first and then writes
 * each affected data file. The room editors pass the write results to NoteDataWrite, while the
 * link replacers return them. Room owner fields are cleared on add, kept on update and filled by
 * AssignHomeRooms.
 */
#include "data/Rooms.h"

#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/LoadRules.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"

#include <vector>

namespace horalis {
namespace {

std::vector<EntityId> LinkedIds(const RecordTable<RoomLink>& links, EntityId room) {
    std::vector<EntityId> ids;
    for (const RoomLink& link : links)
        if (link.room == room) ids.push_back(link.partner);
    return ids;
}

// The common part of ReplaceRoomTeachers and ReplaceRoomSubjects; `insert` is the table's load
// rule, which refuses unknown rooms and partners and repeated pairs.
WriteResult ReplaceRoomLinks(RecordTable<RoomLink>& links, DataFile file, EntityId room,
                             const std::vector<EntityId>& ids, bool save,
                             bool (*insert)(const RoomLink&)) {
    // A non-empty list equal to the current links, in the same order, returns without removing or
    // writing anything; an empty list goes on to remove all links of the room.
    if (!ids.empty() && LinkedIds(links, room) == ids) return {};
    bool changed = RemoveWhere(links, [&](const RoomLink& r) { return r.room == room; }) > 0;
    // insert is called before `|| changed`, so every id is tried even after an earlier change; a
    // refused id leaves changed as it was.
    for (EntityId id : ids) changed = insert(RoomLink{room, id}) || changed;
    if (!save || !changed) return {};
    return WriteDataFile(file);
}

} // namespace

EntityId AddRoom(const RoomRecord& record) {
    auto& table = Data().rooms;
    RoomRecord row = record;
    // A new room starts without owner classes; AssignHomeRooms derives them.
    row.morningClass = row.afternoonClass = 0;
    const EntityId id = InsertWithNewId(table, row, AfterLastLowerText(table, row.number));
    if (id == 0) return 0;
    NoteDataWrite(WriteDataFile(DataFile::Rooms));
    return id;
}

UpdateResult UpdateRoom(const RoomRecord& record) {
    auto& table = Data().rooms;
    const int at = FindRoom(record.id);
    if (at < 0) return UpdateResult::Failed;
    RoomRecord row = record;
    row.morningClass = table[at].morningClass; // derived: never taken from a caller
    row.afternoonClass = table[at].afternoonClass;
    const UpdateResult result = StoreInNumberOrder(table, row, CompareText);
    if (result == UpdateResult::Changed) NoteDataWrite(WriteDataFile(DataFile::Rooms));
    return result;
}

bool DeleteRoom(EntityId id) {
    SchoolData& d = Data();
    const int at = FindRoom(id);
    if (at < 0) return false;
    d.rooms.Remove(at);
    NoteDataWrite(WriteDataFile(DataFile::Rooms));
    if (RemoveWhere(d.roomTeachers, [&](const RoomLink& r) { return r.room == id; }) > 0)
        NoteDataWrite(WriteDataFile(DataFile::RoomsTeachers));
    if (RemoveWhere(d.roomSubjects, [&](const RoomLink& r) { return r.room == id; }) > 0)
        NoteDataWrite(WriteDataFile(DataFile::RoomsSubjects));
    // A later room may receive the same id: no class may keep naming this one.
    bool classesChanged = false;
    for (int i = 0; i < d.classes.Count(); ++i) {
        if (d.classes[i].homeRoom != id) continue;
        ClassRecord row = d.classes[i];
        row.homeRoom = 0;
        d.classes.Replace(i, row);
        classesChanged = true;
    }
    if (classesChanged) NoteDataWrite(WriteDataFile(DataFile::Classes));
    return true;
}

WriteResult ReplaceRoomTeachers(EntityId room, const std::vector<EntityId>& ids, bool save) {
    return ReplaceRoomLinks(Data().roomTeachers, DataFile::RoomsTeachers, room, ids, save,
                            InsertLoadedRoomTeacher);
}

WriteResult ReplaceRoomSubjects(EntityId room, const std::vector<EntityId>& ids, bool save) {
    return ReplaceRoomLinks(Data().roomSubjects, DataFile::RoomsSubjects, room, ids, save,
                            InsertLoadedRoomSubject);
}

void AssignHomeRooms() {
    SchoolData& d = Data();
    // Works on a copy with every owner cleared, so owners from an earlier run block no slot, and
    // the rooms table is replaced once at the end.
    std::vector<RoomRecord> rooms = d.rooms.Copy();
    for (RoomRecord& room : rooms) room.morningClass = room.afternoonClass = 0;
    for (int i = 0; i < d.classes.Count(); ++i) {
        ClassRecord row = d.classes[i];
        if (row.homeRoom == 0) continue;
        const int at = FindRoom(row.homeRoom);
        if (at >= 0) {
            // Shift 0 fills the morning slot and any other shift the afternoon slot. The first
            // class in table order wins: two morning classes naming room 5 leave the second
            // without a home room.
            EntityId& slot = row.shift == 0 ? rooms[static_cast<size_t>(at)].morningClass
                                            : rooms[static_cast<size_t>(at)].afternoonClass;
            if (slot == 0) {
                slot = row.id;
                continue;
            }
        }
        row.homeRoom = 0; // missing room, or taken in this shift by an earlier class
        d.classes.Replace(i, row);
    }
    d.rooms.Assign(rooms);
}

} // namespace horalis
