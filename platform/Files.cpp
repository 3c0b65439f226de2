#include "platform/Files.h"

#include "platform/Clock.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace horalis {
namespace {

constexpr uint64_t kRetryWindowMs = 10000;

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Opens for reading; retries every pauseMs while the file exists but cannot be opened.
int OpenForReading(const std::string& path, unsigned pauseMs) {
    const uint64_t start = NowMs();
    for (;;) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno == ENOENT || errno == ENOTDIR || !Exists(path)) return -1;
        if (NowMs() - start >= kRetryWindowMs) return -1;
        SleepMs(pauseMs);
    }
}

bool ReadFd(int fd, std::string& out, size_t maxBytes) {
    char buffer[65536];
    while (out.size() < maxBytes) {
        size_t want = std::min(sizeof buffer, maxBytes - out.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> ReadFilePrefix(const std::string& path, size_t maxBytes) {
    int fd = OpenForReading(path, 200);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    bool ok = ReadFd(fd, bytes, maxBytes);
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = OpenForReading(path, 200);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.reserve(static_cast<size_t>(st.st_size));
        ok = ReadFd(fd, bytes, static_cast<size_t>(-1)) &&
             bytes.size() >= static_cast<size_t>(st.st_size);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

std::string TemporaryPathFor(const std::string& target) {
    auto slash = target.find_last_of('/');
    auto dot = target.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return target + ".tmp";
    return target.substr(0, dot) + ".tmp";
}

bool ReplaceFile(const std::string& temporaryPath, const std::string& target) {
    const uint64_t start = NowMs();
    for (;;) {
        if (::rename(temporaryPath.c_str(), target.c_str()) == 0) {
            SyncFolder(target);
            return true;
        }
        if (errno == ENOENT || NowMs() - start >= kRetryWindowMs) break;
        SleepMs(100);
    }
    ::unlink(temporaryPath.c_str());
    return false;
}

bool WriteFileAtomically(const std::string& target, std::string_view bytes) {
    const std::string temporary = TemporaryPathFor(target);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return ReplaceFile(temporary, target);
}

bool DeleteFileRetrying(const std::string& path) {
    const uint64_t start = NowMs();
    for (;;) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
        if (errno == EACCES || errno == EPERM) SetReadOnly(path, false);
        if (NowMs() - start >= kRetryWindowMs) return false;
        SleepMs(100);
    }
}

bool AppendToExistingFile(const std::string& path, std::string_view bytes, unsigned pauseMs) {
    if (bytes.empty()) return false;
    const uint64_t start = NowMs();
    int fd;
    for (;;) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0) break;
        if (errno == ENOENT || !Exists(path) || NowMs() - start >= kRetryWindowMs) return false;
        SleepMs(pauseMs);
    }
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    if (FolderExists(path)) return true;
    std::string parent = FolderOf(path);
    if (parent != path && parent != "." && parent != "/" && !FolderExists(parent))
        MakeFolders(parent);
    ::mkdir(path.c_str(), 0755);
    return FolderExists(path);
}

bool IsReadOnly(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

void ClearReadOnlyBelow(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::string path = JoinPath(folder, entry->d_name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ClearReadOnlyBelow(path);
        else if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
            SetReadOnly(path, false);
    }
    ::closedir(dir);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

} // namespace horalis
