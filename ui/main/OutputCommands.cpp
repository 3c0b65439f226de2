/*
 * Lists the output commands (hour reports, timetable viewing, printing and exports) as
 * name-to-handler bindings. TFMain::BuildCommands merges them with the other areas' bindings and
 * connects each menu action whose objectName matches.
 */
#include "ui/main/CommandBindings.h"

#include "ui/base/StringGrid.h"
#include "ui/main/TFMain.h"
#include "ui/output/HourReportWindows.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintStringGrid.h"
#include "ui/output/TFPrintTables.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/TFShowTables.h"

namespace horalis {

// The current-table commands read main.Grid when they are clicked, so they print or export
// whatever list the grid shows at that moment.
CommandBindings OutputCommandBindings() {
    return {
        {"CmClassesHours", [](TFMain& main) { ShowClassesHours(&main); }},
        {"CmTeachersHours", [](TFMain& main) { ShowTeachersHours(&main); }},
        {"CmSubjectsRooms", [](TFMain& main) { ShowSubjectRooms(&main); }},
        {"CmShowTables", [](TFMain& main) { ShowTimetables(&main); }},
        {"CmPrintHoralis", [](TFMain& main) { PrintTimetables(&main); }},
        {"CmPrintCurrentTable",
         [](TFMain& main) { PrintTable(TableOfGrid(*main.Grid), main.Grid->FixedRows(), &main); }},
        {"CmPrinter", [](TFMain& main) { ChoosePrinter(&main); }},
        // The timetable exports need classes, as in horalis-batch.
        {"CmSendHoralisToExcel",
         [](TFMain& main) {
             // When the data lacks classes, CommandAllowed shows the refusal itself and returns
             // false, so the export does not start.
             if (main.CommandAllowed(CommandNeeds::Classes))
                 ExportTimetable(ExportTarget::Excel, &main);
         }},
        {"CmSendHoralisToWord",
         [](TFMain& main) {
             if (main.CommandAllowed(CommandNeeds::Classes))
                 ExportTimetable(ExportTarget::Word, &main);
         }},
        {"CmSendToExcel",
         [](TFMain& main) { ExportTable(TableOfGrid(*main.Grid), ExportTarget::Excel, &main); }},
        {"CmSendToWord",
         [](TFMain& main) { ExportTable(TableOfGrid(*main.Grid), ExportTarget::Word, &main); }},
        {"CmZarivud",
         [](TFMain& main) {
             if (main.CommandAllowed(CommandNeeds::Classes)) ExportTimetableByDays(&main);
         }},
    };
}

} // namespace horalis
