#pragma once
// What the installer takes from its surroundings and does to them outside its target folder;
// each piece can be replaced by tests so that no dialog opens and no program starts.
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace horalis::setup {

// The folder the archives and HTML forms are taken from: the folder of the running Setup, used
// as it is, unless tests fixed another (an empty path returns to the rule).
std::string SourceFolder();
void SetSourceFolder(const std::string& folder);

// The folder offered at start: "Vorlane" in the user's home folder.
QString DefaultTargetFolder();

// The folder browser: the chosen folder, or an empty text when the user cancelled.
using FolderBrowser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;
QString BrowseForFolder(QWidget* parent, const QString& caption, const QString& start);
void SetFolderBrowser(FolderBrowser browser);

// Starts a program with no arguments in its own folder; false when it could not be started.
using ProgramStarter = std::function<bool(const QString& program, const QString& folder)>;
bool StartProgram(const QString& program, const QString& folder);
void SetProgramStarter(ProgramStarter starter);

} // namespace horalis::setup
