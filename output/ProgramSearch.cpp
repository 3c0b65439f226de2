/*
 * Locates an executable office program by name. OfficeProgramNames gives the candidate names for a
 * kind, ProgramFolders gives the folders, and FindProgram tries each name against each folder
 * through Search. Search tests the file directly in a folder and, when asked to descend, walks
 * that folder's subfolders depth first before moving on to the next folder. IsExecutableFile is
 * the single test of a hit, so a match must be a regular file the process may execute.
 */
#include "output/ProgramSearch.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace horalis {
namespace fs = std::filesystem;
namespace {

// The name directly in the folder, then in its subfolders, depth first.
std::string Search(const fs::path& folder, const std::string& name, bool descend, int depth) {
    std::error_code error;
    const fs::path direct = folder / name;
    if (IsExecutableFile(direct.string())) return direct.string();
    // The walk stops twelve levels below the starting folder, but the direct test above still runs
    // at every level it reaches.
    if (!descend || depth > 12) return {};
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return {};
    for (const fs::directory_entry& entry : it) {
        const std::string leaf = entry.path().filename().string();
        // Hidden entries such as ".cache" are skipped, and so are entries with an empty name.
        if (leaf.empty() || leaf[0] == '.') continue;
        // Links are not followed, so a link cycle cannot loop the walk; a status error reads as
        // not a folder, and the entry is skipped.
        if (entry.is_symlink(error) || !entry.is_directory(error)) continue;
        std::string found = Search(entry.path(), name, descend, depth + 1);
        if (!found.empty()) return found;
    }
    return {};
}

} // namespace

std::vector<std::string> OfficeProgramNames(OfficeKind kind) {
    if (kind == OfficeKind::Spreadsheet)
        return {"localc", "libreoffice", "soffice", "gnumeric", "onlyoffice-desktopeditors"};
    return {"lowriter", "libreoffice", "soffice", "abiword", "onlyoffice-desktopeditors"};
}

std::vector<std::string> ProgramFolders() {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string entries = path;
        size_t start = 0;
        for (;;) {
            const size_t colon = entries.find(':', start);
            // Splits on ':'. For "/bin::/usr/bin" this gives "/bin", then an empty piece that is
            // dropped, then, with colon at npos, the rest "/usr/bin".
            const std::string entry = entries.substr(start, colon - start);
            if (!entry.empty()) folders.push_back(entry);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/opt", "/snap/bin", "/var/lib/flatpak/exports/bin"})
        folders.emplace_back(folder);
    if (const char* home = std::getenv("HOME"))
        folders.push_back(std::string(home) + "/.local/share/flatpak/exports/bin");
    return folders;
}

std::string FindProgram(const std::vector<std::string>& names, const std::vector<std::string>& folders,
                        bool descend) {
    // Names are the outer loop, so an earlier name found in any folder wins over a later name
    // found in the first folder.
    for (const std::string& name : names) {
        for (const std::string& folder : folders) {
            std::string found = Search(folder, name, descend, 0);
            if (!found.empty()) return found;
        }
    }
    return {};
}

bool IsExecutableFile(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of throwing;
    // access checks execute permission for the process's real user.
    return !path.empty() && fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace horalis
