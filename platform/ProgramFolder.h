#pragma once
// Where the program keeps its configuration files and its "Data" folder.
#include <string>

namespace horalis {

// HORALIS_HOME when set; otherwise the folder of the running executable when it is writable;
// otherwise $XDG_DATA_HOME/Horalis (default ~/.local/share/Horalis), created when missing.
// Paths are used as they are (no case folding) and use "/".
std::string ProgramFolder();
// ProgramFolder() + "/Data".
std::string DataFolder();
// The folder of the running executable.
std::string ExecutableFolder();
// Fixes the program folder for the rest of the run (the batch companion's --home, tests);
// an empty path returns to the rule above.
void SetProgramFolder(const std::string& folder);

// What the rule of ProgramFolder looks at, gathered so that the rule can be tested alone.
struct ProgramFolderSources {
    std::string horalisHome;      // $HORALIS_HOME
    std::string executableFolder; // ExecutableFolder()
    bool executableFolderWritable = false;
    std::string xdgDataHome; // $XDG_DATA_HOME
    std::string userHome;    // $HOME, else the home of the user's account
};
// The rule of ProgramFolder over the given sources; creates nothing.
std::string ChooseProgramFolder(const ProgramFolderSources& sources);

} // namespace horalis
