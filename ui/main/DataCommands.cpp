#include "data/ListRecords.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/Subjects.h"
#include "ui/data/TFRoom.h"
#include "ui/data/TFSubject.h"
#include "ui/data/WriteFailure.h"
#include "ui/main/CommandBindings.h"
#include "ui/main/EntityLists.h"
#include "ui/main/TFMain.h"

namespace horalis {
namespace {

// After a change the list is filled again and the changed record's row selected.
void Refill(TFMain& main, EntityId id, bool written) {
    main.FillList();
    main.SelectRecord(id);
    if (!written) ShowWriteFailure(&main);
}

void NewSubject(TFMain& main) {
    SubjectRecord record = ProposedSubject();
    if (!EditSubject(record, true, &main)) return;
    const EntityId id = AddSubject(record, true);
    if (id != 0) Refill(main, id, true);
}

void EditSubjectOf(TFMain& main, EntityId id) {
    const int at = FindSubject(id);
    if (at < 0) return;
    SubjectRecord record = Data().subjects[at];
    if (!EditSubject(record, false, &main)) return;
    if (UpdateSubject(record) == UpdateResult::Changed) Refill(main, id, true);
}

void StoreRoom(TFMain& main, RoomEdit edit) {
    if (!EditRoom(edit, &main)) return;
    bool written = true;
    const EntityId id = StoreRoomEdit(edit, written);
    if (id != 0) Refill(main, id, written);
}

void CmNewClick(TFMain& main) {
    switch (main.ListKind()) {
    case kSubjectsList:
        NewSubject(main);
        break;
    case kRoomsList:
        StoreRoom(main, StoredRoomEdit(ProposedRoom()));
        break;
    default:
        break;
    }
}

void CmEditClick(TFMain& main) {
    const EntityId id = main.SelectedId();
    if (id == 0) return;
    switch (main.ListKind()) {
    case kSubjectsList:
        EditSubjectOf(main, id);
        break;
    case kRoomsList:
        if (const int at = FindRoom(id); at >= 0) StoreRoom(main, StoredRoomEdit(Data().rooms[at]));
        break;
    default:
        break;
    }
}

} // namespace

CommandBindings DataCommandBindings() {
    return {
        {"CmNew", CmNewClick},
        {"CmEdit", CmEditClick},
    };
}

} // namespace horalis
