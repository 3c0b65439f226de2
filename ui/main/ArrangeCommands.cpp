/*
 * Binds the arrangement commands to their dialogs and optimisation windows. Each handler first
 * asks the main window's CommandAllowed guard, which shows the refusal itself, and then runs its
 * window modally through ExecDialog. Accepting the create-tables dialog leads straight on to the
 * class optimisation window, and accepting the subject settings refills the main list.
 */
#include "data/SchoolData.h"
#include "ui/arrange/TFCreateTables.h"
#include "ui/arrange/TFCulturalGroupColors.h"
#include "ui/arrange/TFOptimizeTeachers.h"
#include "ui/arrange/TFSubjectsSettings.h"
#include "ui/arrange/TFTablesStatus.h"
#include "ui/base/ModalDialog.h"
#include "ui/main/CommandBindings.h"
#include "ui/main/TFMain.h"

namespace horalis {
namespace {

// The guards of the core, with the window's message when they refuse.
bool HasClasses(TFMain& main) {
    return main.CommandAllowed(CommandNeeds::Classes);
}

bool HasTeachersAndClasses(TFMain& main) {
    return main.CommandAllowed(CommandNeeds::TeachersAndClasses);
}

// Both the create-tables path and the optimise-classes command open this same window modally.
void OpenClassOptimisation(TFMain& main) {
    TFTablesStatus window(&main);
    ExecDialog(window);
}

} // namespace

CommandBindings ArrangeCommandBindings() {
    return {
        {"CmCreateFinalTables",
         [](TFMain& main) {
             if (!HasClasses(main)) return;
             bool arranged = false;
             {
                 // The dialog lives in its own block, so it is destroyed before the optimisation
                 // window opens.
                 TFCreateTables dialog(&main);
                 arranged = ExecDialog(dialog) == QDialog::Accepted;
             }
             // a successful arrangement goes straight on to its optimisation
             if (arranged) OpenClassOptimisation(main);
         }},
        {"CmOptimizeClassesTables",
         [](TFMain& main) {
             if (HasTeachersAndClasses(main)) OpenClassOptimisation(main);
         }},
        {"CmOptimizeTeachersTables",
         [](TFMain& main) {
             if (!HasTeachersAndClasses(main)) return;
             TFOptimizeTeachers window(&main);
             ExecDialog(window);
         }},
        {"CmSubjectsBlocking",
         [](TFMain& main) {
             TFSubjectsSettings dialog(&main);
             if (ExecDialog(dialog) == QDialog::Accepted) main.FillList();
         }},
        {"CmCulturalGroupsColors",
         [](TFMain& main) {
             TFCulturalGroupColors dialog(&main);
             ExecDialog(dialog);
         }},
    };
}

} // namespace horalis
