#include "platform/ProgramFolder.h"

#include "platform/Files.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace horalis {
namespace {
std::mutex folderMutex;
std::string fixedFolder;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
} // namespace

std::string ExecutableFolder() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ProgramFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!fixedFolder.empty()) return fixedFolder;
    }
    std::string home = Env("HORALIS_HOME");
    if (!home.empty()) return WithoutTrailingSlash(home);
    std::string exe = ExecutableFolder();
    if (::access(exe.c_str(), W_OK) == 0) return exe;
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty()) base = JoinPath(Env("HOME").empty() ? "/tmp" : Env("HOME"), ".local/share");
    std::string folder = JoinPath(base, "Horalis");
    MakeFolders(folder);
    return folder;
}

std::string DataFolder() { return JoinPath(ProgramFolder(), "Data"); }

void SetProgramFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    fixedFolder = folder.empty() ? std::string() : WithoutTrailingSlash(folder);
}

} // namespace horalis
