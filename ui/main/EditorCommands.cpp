#include "ui/main/CommandBindings.h"

#include "data/SchoolData.h"
#include "optimise/OptimisationWorker.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableRecords.h"
#include "ui/base/ModalDialog.h"
#include "ui/editors/TFEditTimeTable.h"
#include "ui/editors/TFPlanSubject.h"
#include "ui/main/TFMain.h"

namespace horalis {

namespace {

// Both class editors do nothing while the school has no class.
void OpenClassEditor(TFMain& main, int kind) {
    if (Data().classes.Empty()) return;
    // The editors change the store: no optimisation step may run meanwhile.
    PauseOptimisation();
    LoadTimetable(kind, false);
    TFEditTimeTable editor(kind, &main);
    ExecDialog(editor);
}

} // namespace

CommandBindings EditorCommandBindings() {
    return {
        {"CmEditStartTables", [](TFMain& main) { OpenClassEditor(main, StartTimetable); }},
        {"CmEditFinalTables", [](TFMain& main) { OpenClassEditor(main, FinalTimetable); }},
        {"CmPlanSubject",
         [](TFMain& main) {
             PauseOptimisation();
             LoadTimetable(StartTimetable, false);
             TFPlanSubject planning(&main);
             ExecDialog(planning);
         }},
    };
}

} // namespace horalis
