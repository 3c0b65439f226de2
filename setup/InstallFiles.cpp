/*
 * Wraps POSIX file calls for the installer. Listings read a folder with readdir, classify each
 * entry by lstat and return sorted names; ListFiles also filters them by hidden state and by
 * case-insensitive extension. A single file is copied into a mkstemp file beside the target, which
 * is filled, given its mode and synced, and then put in place by ReplaceFile. Moves try rename
 * first. The folder helpers recurse over these listings, and SubfolderFor maps file names onto the
 * installer's fixed subfolders.
 */
#include "setup/InstallFiles.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace horalis::setup {
namespace {

char LowerAscii(char c) {
    // Only ASCII letters change, so the bytes of multibyte UTF-8 characters are compared exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

enum class EntryKind { File, Folder };

// Entries of one kind, by lstat, so a link is neither a file nor a folder here.
std::vector<std::string> ListEntries(const std::string& folder, EntryKind kind) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened lists as empty, and an entry whose lstat fails is left out.
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::lstat(JoinPath(folder, name).c_str(), &st) != 0) continue;
        if (kind == EntryKind::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode))
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    // Sorting is by byte value, so "B.zip" comes before "a.zip".
    std::sort(names.begin(), names.end());
    return names;
}

bool CopyContent(int from, int to) {
    char buffer[65536];
    for (;;) {
        // Reads up to 64 KiB at a time. A read interrupted by a signal is retried, and a zero-byte
        // read marks the end of the source.
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!WriteAllBytes(to, buffer, static_cast<size_t>(got))) return false;
    }
}

} // namespace

bool WriteAllBytes(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write advances past the bytes already taken and writes the rest in the next
        // round.
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool HasExtension(std::string_view name, std::string_view extension) {
    // The name needs at least one more character than the extension. With "zip", "a.ZIP" and
    // ".zip" match, while "zip" and "a_zip" do not.
    return name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
           EqualNoCase(name.substr(name.size() - extension.size()), extension);
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension,
                                   bool skipHidden) {
    std::vector<std::string> names = ListEntries(folder, EntryKind::File);
    std::erase_if(names, [&](const std::string& name) {
        // Indexing name[0] is valid because readdir never yields an empty name.
        return (skipHidden && name[0] == '.') ||
               (!extension.empty() && !HasExtension(name, extension));
    });
    return names;
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return ListEntries(folder, EntryKind::Folder);
}

bool CopyFileReplacing(const std::string& source, const std::string& target) {
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    struct stat st;
    if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(from);
        return false;
    }
    // a unique name beside the target, so no file of the product is taken for the temporary one
    std::string temporary = target + ".XXXXXX";
    int to = ::mkstemp(temporary.data());
    if (to < 0) {
        ::close(from);
        return false;
    }
    // mkstemp creates the file with mode 0600, so the mode is set explicitly: 0755 when the source
    // has any execute bit, else 0644. fsync puts the content on disk before the name is switched.
    bool ok = CopyContent(from, to) && ::fchmod(to, (st.st_mode & 0111) ? 0755 : 0644) == 0 &&
              ::fsync(to) == 0;
    // The close result counts toward success. It is taken even after a failed copy, so the
    // descriptor is always closed.
    ok = (::close(to) == 0) && ok;
    ::close(from);
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return static_cast<bool>(ReplaceFile(temporary, target));
}

bool MoveFileReplacing(const std::string& source, const std::string& target) {
    // Only a cross-file-system error (EXDEV) falls back to copying; any other rename failure
    // returns false at once. The source is deleted only after the copy succeeded.
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    return CopyFileReplacing(source, target) && DeleteFileRetrying(source);
}

bool CopyFolderContent(const std::string& source, const std::string& target) {
    if (!MakeFolders(target)) return false;
    bool all = true;
    for (const std::string& name : ListFiles(source))
        all = CopyFileReplacing(JoinPath(source, name), JoinPath(target, name)) && all;
    for (const std::string& name : ListFolders(source))
        all = CopyFolderContent(JoinPath(source, name), JoinPath(target, name)) && all;
    return all;
}

bool RemoveFolderTree(const std::string& folder, unsigned pauseMs) {
    std::vector<std::string> subfolders;
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> others;
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat st;
            std::string path = JoinPath(folder, name);
            // Subfolders are only collected here and handled after closedir, so no directory
            // handle stays open during the recursion. Links, other entries and entries whose lstat
            // fails go to the file list and are deleted, not followed.
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                subfolders.push_back(std::move(path));
            else
                others.push_back(std::move(path));
        }
        ::closedir(dir);
        // What cannot be deleted keeps its folder too, which the caller finds still there.
        for (const std::string& path : others) (void)DeleteFileRetrying(path);
    }
    // The result for each subfolder is not kept. A subfolder that remains makes the rmdir below
    // fail, and the final FolderExists check reports that.
    for (const std::string& path : subfolders) RemoveFolderTree(path, pauseMs);
    SleepMs(pauseMs);
    ::rmdir(folder.c_str());
    return !FolderExists(folder);
}

std::string NextTemporaryFolder(const std::string& target) {
    for (int n = 1;; ++n) {
        // The loop runs until a name is free. For example, with Temp1 present as a file and Temp2
        // absent, Temp2 is returned. Any lstat failure counts as free.
        std::string path = JoinPath(target, "Temp" + std::to_string(n));
        struct stat st;
        // any entry of that name is taken, not only a folder
        if (::lstat(path.c_str(), &st) != 0) return path;
    }
}

bool IsDataFile(std::string_view name) {
    return HasExtension(name, "ccf");
}

std::string SubfolderFor(std::string_view name) {
    // Names of at most four characters, such as ".htm", stay in the target folder even when their
    // ending matches. The checks run in order: data files, then forms, then the two exact picture
    // names.
    if (name.size() <= 4) return {};
    if (IsDataFile(name)) return kDataFolder;
    if (HasExtension(name, "htm")) return kBlanksFolder;
    if (EqualNoCase(name, "Checked.jpg") || EqualNoCase(name, "Unchecked.jpg")) return kBillFolder;
    return {};
}

} // namespace horalis::setup
