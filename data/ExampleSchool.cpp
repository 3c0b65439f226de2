/*
 * Locates the demo school shipped beside the executable, tells whether a program folder already
 * has a school, and copies the demo's data into it. Both checks take the presence of
 * Data/Classes.csv as the sign of a school.
 */
#include "data/ExampleSchool.h"

#include "platform/Files.h"
#include "platform/FolderOps.h"
#include "platform/ProgramFolder.h"

namespace horalis {

std::string InstalledExampleSchool() {
    const std::string example =
        JoinPath(ExecutableFolder(), "../share/horalis/examples/demo-school");
    return FileExists(JoinPath(example, "Data/Classes.csv")) ? example : std::string();
}

bool ProgramFolderHasNoSchool(const std::string& programFolder) {
    return !FileExists(JoinPath(programFolder, "Data/Classes.csv"));
}

bool CopyExampleSchool(const std::string& example, const std::string& programFolder,
                       std::string& failedPath) {
    const std::string from = JoinPath(example, "Data");
    const std::string to = JoinPath(programFolder, "Data");
    if (!MakeFolders(to)) {
        failedPath = to;
        return false;
    }
    for (const FolderEntry& entry : ListFolder(from)) {
        // Subfolders are skipped; only plain files are copied.
        if (!entry.isFile) continue;
        // Files copied before a failure stay in place.
        if (!CopyFileAtomically(JoinPath(from, entry.name), JoinPath(to, entry.name))) {
            failedPath = JoinPath(to, entry.name);
            return false;
        }
    }
    return true;
}

} // namespace horalis
