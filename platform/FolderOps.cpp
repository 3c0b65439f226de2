/*
 * Implements the folder-level operations over POSIX calls. CreateFolder, CopyFileAtomically,
 * RenamePath and RemoveEmptyFolder call TakeFileFault first and return false without touching the
 * disk when it answers true. CopyFileAtomically clears the temporary beside the target, fills it
 * through CopyToNewFile and CopyFd, and hands it to ReplaceFile. RemoveFolderTree walks ListFolder
 * recursively, removing files with DeleteFileRetrying and folders with RemoveEmptyFolder. The
 * queries use stat, lstat or statx and give nothing when the call fails.
 */
#include "platform/FolderOps.h"

#include "platform/FaultSeam.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace horalis {
namespace {

// Copies from the current position of from up to end of file in 64 KiB chunks, looping until each
// chunk is fully written. EINTR retries the same read or write; any other error returns false with
// errno from that call, and copied then counts what was written before it.
bool CopyFd(int from, int to, uint64_t& copied) {
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        const char* next = buffer;
        while (got > 0) {
            ssize_t put = ::write(to, next, static_cast<size_t>(got));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            next += put;
            got -= put;
            copied += static_cast<uint64_t>(put);
        }
    }
}

// Copies source into a new file at temporary; true when the whole source reached the disk.
bool CopyToNewFile(const std::string& source, const std::string& temporary) {
    // O_NONBLOCK keeps the open of a FIFO from hanging before fstat refuses it as not regular.
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0) return false;
    struct stat st;
    if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(from);
        errno = EINVAL; // only regular files are copied
        return false;
    }
    // O_EXCL fails when anything, a link included, already has the temporary's name, so an
    // existing file is never written through.
    int to = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        errno = error;
        return false;
    }
    uint64_t copied = 0;
    bool ok = CopyFd(from, to, copied) && ::fsync(to) == 0;
    // Saved at once, since the later fstat, close and unlink may overwrite errno.
    int error = errno;
    struct stat written;
    // A copy shorter or longer than its source (the source changed, the disk lied) is refused.
    if (ok && (::fstat(to, &written) != 0 || static_cast<uint64_t>(written.st_size) != copied ||
               copied != static_cast<uint64_t>(st.st_size))) {
        ok = false;
        error = EIO;
    }
    // A failing close can report a delayed write error; it replaces the error only when nothing
    // failed before.
    if (::close(to) != 0 && ok) {
        ok = false;
        error = errno;
    }
    ::close(from);
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

FileTime FromTimespec(const struct timespec& ts) {
    return FileTime{static_cast<int64_t>(ts.tv_sec), static_cast<uint32_t>(ts.tv_nsec)};
}

} // namespace

bool CreateFolder(const std::string& path) {
    if (TakeFileFault()) return false;
    return ::mkdir(path.c_str(), 0755) == 0;
}

bool CopyFileAtomically(const std::string& source, const std::string& target) {
    if (TakeFileFault()) return false;
    const std::string temporary = TemporaryPathFor(target);
    // A leftover temporary file is replaced, never written through.
    ::unlink(temporary.c_str());
    if (!CopyToNewFile(source, temporary)) return false;
    // On failure ReplaceFile removes the temporary itself, so nothing is left behind.
    return static_cast<bool>(ReplaceFile(temporary, target));
}

bool RenamePath(const std::string& from, const std::string& to) {
    if (TakeFileFault()) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFolderTree(const std::string& path, std::string& failedPath) {
    for (const FolderEntry& entry : ListFolder(path)) {
        const std::string child = JoinPath(path, entry.name);
        // A link to a folder is removed as a link: never follow it into someone else's files.
        const bool removed = entry.isFolder && !entry.isLink ? RemoveFolderTree(child, failedPath)
                                                             : static_cast<bool>(DeleteFileRetrying(child));
        if (!removed) {
            // Only the first failure is recorded, so the deepest failing entry stays in failedPath
            // as the recursion unwinds.
            if (failedPath.empty()) failedPath = child;
            return false;
        }
    }
    // A folder that could not be listed yields no entries, so its rmdir fails and the folder
    // itself is reported.
    if (!RemoveEmptyFolder(path)) {
        failedPath = path;
        return false;
    }
    return true;
}

bool RemoveEmptyFolder(const std::string& path) {
    if (TakeFileFault()) return false;
    // errno is read only when rmdir failed; a missing folder counts as removed.
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return entries;
    while (dirent* raw = ::readdir(dir)) {
        const std::string name = raw->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        entry.name = name;
        struct stat st;
        const std::string child = JoinPath(path, name);
        // lstat sees the link itself; stat below follows it, so a dangling link keeps isFolder and
        // isFile false.
        entry.isLink = ::lstat(child.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        if (::stat(child.c_str(), &st) == 0) {
            entry.isFolder = S_ISDIR(st.st_mode);
            entry.isFile = S_ISREG(st.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

std::optional<uint64_t> FileSizeOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Flags 0 follow a link; the mask check catches file systems that answer without a birth time.
std::optional<FileTime> BirthTimeOf(const std::string& path) {
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) != 0) return std::nullopt;
    if ((sx.stx_mask & STATX_BTIME) == 0) return std::nullopt;
    return FileTime{static_cast<int64_t>(sx.stx_btime.tv_sec), sx.stx_btime.tv_nsec};
}

std::optional<FileTime> ModificationTimeOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FromTimespec(st.st_mtim);
}

} // namespace horalis
