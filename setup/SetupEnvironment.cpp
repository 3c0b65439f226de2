/*
 * Keeps replaceable hooks for the source folder, the folder dialog and program start in one
 * function-local static record. Each entry point calls its hook when one is set and otherwise does
 * the real work.
 */
#include "setup/SetupEnvironment.h"

#include "platform/Process.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileDialog>

namespace horalis::setup {
namespace {

struct Hooks {
    std::string sourceFolder;
    FolderBrowser browser;
    ProgramStarter starter;
};

Hooks& TheHooks() {
    // The record is created on first use and kept for the whole process. An empty member means
    // that no hook is set.
    static Hooks hooks;
    return hooks;
}

} // namespace

std::string SourceFolder() {
    const std::string& fixed = TheHooks().sourceFolder;
    // While no folder is fixed, ExecutableFolder is asked again on each call.
    return fixed.empty() ? ExecutableFolder() : fixed;
}

void SetSourceFolder(const std::string& folder) {
    TheHooks().sourceFolder = folder;
}

QString DefaultTargetFolder() {
    return QDir::home().filePath(QStringLiteral("Vorlane"));
}

QString BrowseForFolder(QWidget* parent, const QString& caption, const QString& start) {
    if (TheHooks().browser) return TheHooks().browser(parent, caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

void SetFolderBrowser(FolderBrowser browser) {
    TheHooks().browser = std::move(browser);
}

bool StartProgram(const QString& program, const QString& folder) {
    if (TheHooks().starter) return TheHooks().starter(program, folder);
    // The program gets no arguments and runs with folder as its working folder.
    return StartProcess(program.toStdString(), {}, folder.toStdString());
}

void SetProgramStarter(ProgramStarter starter) {
    TheHooks().starter = std::move(starter);
}

} // namespace horalis::setup
