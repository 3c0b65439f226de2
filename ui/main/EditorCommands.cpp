#include "ui/main/CommandBindings.h"

#include "data/SchoolData.h"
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
             LoadTimetable(StartTimetable, false);
             TFPlanSubject planning(&main);
             ExecDialog(planning);
         }},
    };
}

} // namespace horalis
