#include "ui/main/CommandBindings.h"

#include "data/SchoolData.h"
#include "optimise/OptimisationWorker.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableRecords.h"
#include "ui/base/ModalDialog.h"
#include "ui/editors/TFEditTimeTable.h"
#include "ui/editors/TFExpertForm.h"
#include "ui/editors/TFPlanSubject.h"
#include "ui/editors/TFVerticalExpertForm.h"
#include "ui/main/TFMain.h"

namespace horalis {

namespace {

// Both class editors need a class; the window says so when there is none.
void OpenClassEditor(TFMain& main, int kind) {
    if (!main.CommandAllowed(CommandNeeds::Classes)) return;
    // The editors change the store: no optimisation step may run meanwhile.
    PauseOptimisation();
    LoadTimetable(kind, false);
    main.ShowLoadWarnings();
    TFEditTimeTable editor(kind, &main);
    ExecDialog(editor);
}

// The overview editors work on the final timetable of every class; without classes, nothing.
template <class Form> void OpenOverviewEditor(TFMain& main) {
    if (!main.CommandAllowed(CommandNeeds::Classes)) return;
    PauseOptimisation();
    LoadTimetable(FinalTimetable, false);
    main.ShowLoadWarnings();
    Form editor(&main);
    ExecDialog(editor);
}

} // namespace

CommandBindings EditorCommandBindings() {
    return {
        {"CmEditStartTables", [](TFMain& main) { OpenClassEditor(main, StartTimetable); }},
        {"CmEditFinalTables", [](TFMain& main) { OpenClassEditor(main, FinalTimetable); }},
        {"CmExpertForm", [](TFMain& main) { OpenOverviewEditor<TFExpertForm>(main); }},
        {"CmVerticalExpertForm",
         [](TFMain& main) { OpenOverviewEditor<TFVerticalExpertForm>(main); }},
        {"CmPlanSubject",
         [](TFMain& main) {
             if (!main.CommandAllowed(CommandNeeds::Classes)) return;
             PauseOptimisation();
             LoadTimetable(StartTimetable, false);
             main.ShowLoadWarnings();
             TFPlanSubject planning(&main);
             ExecDialog(planning);
         }},
    };
}

} // namespace horalis
