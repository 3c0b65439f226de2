#pragma once
// Finding the outside office programs that open the exported files: the known spreadsheet and
// word-processor programs, looked for in PATH and the usual program folders, or everywhere
// under given roots, depth first.
#include <string>
#include <vector>

namespace horalis {

enum class OfficeKind { Spreadsheet, WordProcessor };

// The program names tried, in order: the suite's own program of the kind first.
std::vector<std::string> OfficeProgramNames(OfficeKind kind);
// The folders of the program search: the PATH entries, then /usr/bin, /usr/local/bin, /opt,
// /snap/bin and the flatpak export folders (system and the user's).
std::vector<std::string> ProgramFolders();
// The first executable file named like one of the names, trying the names in order, each
// directly in every folder and then depth first in their subfolders (names beginning with "."
// skipped, links to folders not followed). Empty when there is none.
std::string FindProgram(const std::vector<std::string>& names, const std::vector<std::string>& folders,
                        bool descend);
// True when the path names an executable file.
bool IsExecutableFile(const std::string& path);

} // namespace horalis
