/*
 * Decides the folder that ProgramFolder returns. A folder fixed through SetProgramFolder wins;
 * otherwise the environment and the executable's location are gathered into ProgramFolderSources
 * and passed to ChooseProgramFolder. The gathering stops early: with HORALIS_HOME set nothing else
 * is read, and XDG_DATA_HOME and the home folder are read only when the executable folder is not
 * writable. Only the fixed folder is kept, so every call without it gathers again.
 */
#include "platform/ProgramFolder.h"

#include "platform/Files.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace horalis {
namespace {
std::mutex folderMutex;
// Empty means no folder is fixed; read and written only under folderMutex.
std::string fixedFolder;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string UserHome() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
        return account->pw_dir;
    return "/tmp";
}
} // namespace

std::string ExecutableFolder() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // On failure the current folder "." is used.
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.find_last_of('/');
    // Example: "/horalis" has its slash at 0 and gives "/", not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ChooseProgramFolder(const ProgramFolderSources& sources) {
    if (!sources.horalisHome.empty()) return WithoutTrailingSlash(sources.horalisHome);
    if (sources.executableFolderWritable) return sources.executableFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
    std::string base = WithoutTrailingSlash(sources.xdgDataHome);
    // Example: XDG_DATA_HOME "data" and home "/home/u/" give "/home/u/.local/share/Horalis".
    if (base.empty() || base.front() != '/')
        base = JoinPath(WithoutTrailingSlash(sources.userHome), ".local/share");
    return JoinPath(base, "Horalis");
}

std::string ProgramFolder() {
    {
        std::lock_guard lock(folderMutex);
        // The lock is released before the environment is read, so only the fixed folder is
        // guarded.
        if (!fixedFolder.empty()) return fixedFolder;
    }
    ProgramFolderSources sources;
    sources.horalisHome = Env("HORALIS_HOME");
    if (!sources.horalisHome.empty()) return ChooseProgramFolder(sources);
    sources.executableFolder = ExecutableFolder();
    sources.executableFolderWritable = ::access(sources.executableFolder.c_str(), W_OK) == 0;
    if (!sources.executableFolderWritable) {
        sources.xdgDataHome = Env("XDG_DATA_HOME");
        sources.userHome = UserHome();
    }
    std::string folder = ChooseProgramFolder(sources);
    // A folder that cannot be made shows at the first write, which names it with the reason.
    if (!sources.executableFolderWritable) (void)MakeFolders(folder);
    return folder;
}

std::string DataFolder() {
    return JoinPath(ProgramFolder(), "Data");
}

void SetProgramFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    // Example: "/srv/h//" is kept as "/srv/h"; an empty path clears the fixed folder.
    fixedFolder = folder.empty() ? std::string() : WithoutTrailingSlash(folder);
}

} // namespace horalis
