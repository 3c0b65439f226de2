/*
 * Locates the two programs in the "Scolmar" folder under the program folder and starts the
 * importer. Each is looked up with FindOutsideProgram, and the first one that is absent stops the
 * start with a "Липсващ файл" message naming the last path tried.
 */
#include "ui/data/ScolmarImport.h"

#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "ui/base/MessageBox.h"

namespace horalis {
namespace {

void ShowMissing(const std::string& path, QWidget* owner) {
    ShowMessage(MessageKind::Error,
                {QStringLiteral("Липсващ файл"), QString::fromStdString(path)}, {}, owner);
}

} // namespace

std::string FindOutsideProgram(const std::string& folder, const std::string& name,
                               std::string& missing) {
    // When both files are absent, missing ends as the ".exe" path, the second one tried.
    for (const std::string& file : {name, name + ".exe"}) {
        const std::string path = JoinPath(folder, file);
        if (FileExists(path)) return path;
        missing = path;
    }
    return {};
}

bool StartScolmarImport(const std::string& ownPath, QWidget* owner) {
    const std::string folder = JoinPath(ProgramFolder(), "Scolmar");
    std::string missing;
    // The first program only has to exist; it is not started here.
    if (FindOutsideProgram(folder, "VudareRazazo", missing).empty()) {
        ShowMissing(missing, owner);
        return false;
    }
    const std::string importer = FindOutsideProgram(folder, "Importer", missing);
    if (importer.empty()) {
        ShowMissing(missing, owner);
        return false;
    }
    // An argument list: paths with blanks or quotes reach the importer whole.
    return StartProcess(importer, {ownPath}, folder);
}

} // namespace horalis
