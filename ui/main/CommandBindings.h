#pragma once
// The handlers of the main window's commands, by area: each area's file binds the commands of
// the windows of that area, so that the main window's own file stays small. A command that no
// area binds is shown disabled.
#include <functional>
#include <vector>

namespace horalis {

class TFMain;

struct CommandBinding {
    const char* name; // the command's action, "CmShowTables"
    std::function<void(TFMain&)> handler;
};
using CommandBindings = std::vector<CommandBinding>;

CommandBindings ArrangeCommandBindings(); // arrangement dialogs, optimisation windows
CommandBindings DataCommandBindings();    // entity and settings dialogs
CommandBindings EditorCommandBindings();  // timetable editors
CommandBindings OutputCommandBindings();  // viewing, reports, printing, export
CommandBindings ArchiveCommandBindings(); // variants archive

} // namespace horalis
