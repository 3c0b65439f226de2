#include "ui/main/CommandBindings.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolDataLoad.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/archive/TFVariants.h"
#include "ui/main/Environment.h"
#include "ui/main/TFMain.h"

#include <QLabel>

namespace horalis {

namespace {

// After a restore everything is read again from the restored files. The timetable store is
// emptied and the final timetable loaded with force: a store still holding the replaced
// timetable would otherwise be kept, and its next save would overwrite the restored file.
void ReloadAfterRestore(TFMain& main) {
    ReadConfigFiles("", CurrentConfigEnvironment());
    main.LblYearHalf->setText(TermLabel());
    LoadSchoolDataAndTables();
    LoadArrangementSettings(); // takes the school's afternoon start period over as well
    ClearTimetableStore();
    LoadTimetable(FinalTimetable, true);
    const int kind = main.ListKind();
    const int parameter = main.ListParameter();
    main.UpdateGradeNodes();
    // A grade node that went with the restore gives way to its list.
    if (!main.SelectList(kind, parameter)) main.SelectList(kind);
    main.FillList();
}

void CmMoveToArchiveClick(TFMain& main) {
    StoreCurrentVariant(&main);
}

void CmArchivesClick(TFMain& main) {
    if (ShowVariants(&main)) ReloadAfterRestore(main);
}

} // namespace

CommandBindings ArchiveCommandBindings() {
    return {{"CmMoveToArchive", CmMoveToArchiveClick}, {"CmArchives", CmArchivesClick}};
}

} // namespace horalis
