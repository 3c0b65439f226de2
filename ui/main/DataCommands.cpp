/*
 * Binds the main window's data commands: new and edit for the four entity lists, the settings
 * dialogs, subject groups and rooms, the about window and the import. An edit works on a copy of
 * the record or edit structure, and it is stored only when its dialog is accepted. Only a stored
 * record, shown by a non-zero identifier, leads to Refill, which rebuilds the list, reselects the
 * record and reports a failed file write. Each command acts on the list kind and selection the
 * main window reports at that moment.
 */
#include "data/ListRecords.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/Subjects.h"
#include "data/ArrangementSettings.h"
#include "data/DataWrites.h"
#include "ui/data/ScolmarImport.h"
#include "timetable/TimetableModel.h"
#include "ui/data/TFAbout.h"
#include "ui/data/TFClass.h"
#include "ui/data/TFEnvironmentSettings.h"
#include "ui/data/TFInterfaceSettings.h"
#include "ui/data/TFRoom.h"
#include "ui/data/TFSchoolSettings.h"
#include "ui/data/TFSubjectGroups.h"
#include "ui/data/TFSubjectRoomsOperation.h"
#include "ui/data/TFTeacher.h"
#include "ui/data/TFSubject.h"
#include "ui/base/WriteFailure.h"
#include "ui/main/CommandBindings.h"
#include "ui/main/EntityLists.h"
#include "ui/main/TFMain.h"

#include <QCoreApplication>
#include <QToolButton>

namespace horalis {
namespace {

// After a change the list is filled again and the changed record's row selected; a file the
// change could not write is named (the change stays in memory).
void Refill(TFMain& main, EntityId id, const WriteResult& written) {
    // Filling comes first so that the selection lands on the rebuilt rows.
    main.FillList();
    main.SelectRecord(id);
    if (!written) ShowWriteFailure(&main, written);
}

void NewSubject(TFMain& main) {
    SubjectRecord record = ProposedSubject();
    if (!EditSubject(record, true, &main)) return;
    // The DataWrites object is made after the dialog closes and kept across AddSubject; its Result
    // is what Refill reports.
    DataWrites writes;
    const EntityId id = AddSubject(record, true);
    // An identifier of 0 means no subject was added, and the list is then left alone.
    if (id != 0) Refill(main, id, writes.Result());
}

void EditSubjectOf(TFMain& main, EntityId id) {
    const int at = FindSubject(id);
    if (at < 0) return;
    // A copy: the stored subject changes only through UpdateSubject below, and only a result of
    // Changed refills the list.
    SubjectRecord record = Data().subjects[at];
    if (!EditSubject(record, false, &main)) return;
    DataWrites writes;
    if (UpdateSubject(record) == UpdateResult::Changed) Refill(main, id, writes.Result());
}

void StoreRoom(TFMain& main, RoomEdit edit) {
    if (!EditRoom(edit, &main)) return;
    WriteResult written;
    const EntityId id = StoreRoomEdit(edit, written);
    if (id != 0) Refill(main, id, written);
}

void StoreTeacher(TFMain& main, TeacherEdit edit, bool isNew) {
    if (!EditTeacher(edit, isNew, &main)) return;
    WriteResult written;
    const EntityId id = StoreTeacherEdit(edit, written);
    if (id != 0) Refill(main, id, written);
}

void StoreClass(TFMain& main, ClassEdit edit, bool isNew) {
    if (!EditClass(edit, &main)) return;
    WriteResult written;
    const EntityId id = StoreClassEdit(edit, isNew, written);
    // When nothing was stored nothing is refreshed; for an existing class its header is refreshed,
    // and in both cases the grade nodes are updated before the list is refilled.
    if (id == 0) return;
    if (!isNew) RefreshClassHeader(id);
    main.UpdateGradeNodes();
    Refill(main, id, written);
}

void CmNewClick(TFMain& main) {
    // Unknown list kinds do nothing; a new class is proposed from the list parameter, the other
    // kinds from their own proposals.
    switch (main.ListKind()) {
    case kSubjectsList:
        NewSubject(main);
        break;
    case kTeachersList:
        StoreTeacher(main, StoredTeacherEdit(ProposedTeacher()), true);
        break;
    case kClassesList: {
        ClassEdit edit;
        edit.record = ProposedClass(main.ListParameter());
        StoreClass(main, edit, true);
        break;
    }
    case kRoomsList:
        StoreRoom(main, StoredRoomEdit(ProposedRoom()));
        break;
    default:
        break;
    }
}

void CmEditClick(TFMain& main) {
    const EntityId id = main.SelectedId();
    // 0 means no row is selected; an identifier no longer found in the data also leaves the
    // command without effect.
    if (id == 0) return;
    switch (main.ListKind()) {
    case kSubjectsList:
        EditSubjectOf(main, id);
        break;
    case kClassesList:
        if (const int at = FindClass(id); at >= 0)
            StoreClass(main, StoredClassEdit(Data().classes[at]), false);
        break;
    case kTeachersList:
        if (const int at = FindTeacher(id); at >= 0)
            StoreTeacher(main, StoredTeacherEdit(Data().teachers[at]), false);
        break;
    case kRoomsList:
        if (const int at = FindRoom(id); at >= 0) StoreRoom(main, StoredRoomEdit(Data().rooms[at]));
        break;
    default:
        break;
    }
}

// The list shown again, the grade nodes kept current.
void ShowListAgain(TFMain& main) {
    // The selection is read before the nodes and the list are rebuilt, so the same record can be
    // selected again afterwards.
    const EntityId selected = main.SelectedId();
    main.UpdateGradeNodes();
    main.FillList();
    main.SelectRecord(selected);
}

void CmSettingsClick(TFMain& main) {
    if (!EditSchoolSettings(&main)) return;
    // The afternoon mirror is refreshed before the list is shown again.
    RefreshAfternoonMirror();
    ShowListAgain(main);
}

void CmEnvironmentClick(TFMain& main) {
    if (EditEnvironmentSettings(&main)) ShowListAgain(main);
}

void CmInterfaceClick(TFMain& main) {
    std::vector<ToolButtonEntry> buttons;
    // Only the tool buttons the window returns are passed on, each as its icon and tooltip; an
    // index with no button is skipped.
    for (int i = 0; i < kToolButtonCount; ++i)
        if (const QToolButton* button = main.ToolButton(i))
            buttons.push_back({button->icon(), button->toolTip()});
    if (!EditInterfaceSettings(buttons, &main)) return;
    main.ApplyFonts();
    main.LayoutToolButtons();
    main.FillList();
}

void CmSubjectRoomsClick(TFMain& main) {
    SetSubjectRooms(&main);
    main.FillList();
}

// The importer is given this program's own file path; when it does not start, the window stays
// open.
void CmScolmarImportClick(TFMain& main) {
    // The importer takes over the data folder: the program ends.
    if (StartScolmarImport(QCoreApplication::applicationFilePath().toStdString(), &main))
        main.close();
}

} // namespace

CommandBindings DataCommandBindings() {
    return {
        {"CmNew", CmNewClick},
        {"CmEdit", CmEditClick},
        {"CmSettings", CmSettingsClick},
        {"CmEnvironment", CmEnvironmentClick},
        {"CmInterface", CmInterfaceClick},
        {"CmSubjectGroups", [](TFMain& main) { ShowSubjectGroups(&main); }},
        {"CmSubjectRooms", CmSubjectRoomsClick},
        {"CmAbout", [](TFMain& main) { ShowAbout(&main); }},
        {"CmScolmarImport", CmScolmarImportClick},
    };
}

} // namespace horalis
