#include "platform/Files.h"

#include "platform/Clock.h"
#include "platform/FaultSeam.h"

#include <algorithm>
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

// Errors that a later try may not meet again: a file held by another program. Anything else
// (a folder in the way, a missing folder, a full disk) fails at once instead of after a wait.
bool MayPass(int error) {
    // ENXIO: a socket in the file's place, which is how a held file shows on this system.
    return error == EACCES || error == EPERM || error == EBUSY || error == ETXTBSY ||
           error == EAGAIN || error == EINTR || error == ENXIO;
}

// Opens a regular file for reading; retries every pauseMs while the file exists but cannot be
// opened. O_NONBLOCK keeps a FIFO in the place of a data file from hanging the reader. A link is
// followed; one that leads nowhere is unreadable, not missing, so a broken link in place of a
// data file is never taken for an empty table.
int OpenForReading(const std::string& path, unsigned pauseMs, FileReadStatus& status) {
    const uint64_t start = NowMs();
    for (;;) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            struct stat st;
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
            ::close(fd);
            status = FileReadStatus::Unreadable;
            return -1;
        }
        const int error = errno;
        struct stat link;
        if (error == ENOENT || error == ENOTDIR || error == ELOOP || !Exists(path)) {
            const bool something = ::lstat(path.c_str(), &link) == 0;
            status = something ? FileReadStatus::Unreadable : FileReadStatus::Missing;
            return -1;
        }
        if (!MayPass(error) || NowMs() - start >= kRetryWindowMs) {
            status = FileReadStatus::Unreadable;
            return -1;
        }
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

std::optional<std::string> ReadFilePrefix(const std::string& path, size_t maxBytes,
                                          unsigned pauseMs) {
    FileReadStatus status;
    int fd = OpenForReading(path, pauseMs, status);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    bool ok = ReadFd(fd, bytes, maxBytes);
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

namespace {

// Opens and sizes the file; reads it when read is set and it is within the bound.
FileReadResult OpenChecked(const std::string& path, uint64_t maxBytes, unsigned pauseMs,
                           bool read) {
    FileReadResult result;
    int fd = OpenForReading(path, pauseMs, result.status);
    if (fd < 0) return result;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        result.status = FileReadStatus::Unreadable;
        return result;
    }
    result.size = static_cast<uint64_t>(st.st_size);
    result.status = FileReadStatus::Read;
    if (result.size > maxBytes) {
        result.status = FileReadStatus::TooLarge;
    } else if (read) {
        // One byte more than the size tells a file that grew while it was read; the bound
        // holds even then.
        result.bytes.reserve(static_cast<size_t>(result.size));
        const bool ok = ReadFd(fd, result.bytes, static_cast<size_t>(maxBytes) + 1);
        if (!ok || result.bytes.size() < result.size) {
            result.status = FileReadStatus::Unreadable;
            result.bytes.clear();
        } else if (result.bytes.size() > maxBytes) {
            result.status = FileReadStatus::TooLarge;
            result.bytes.clear();
        }
    }
    ::close(fd);
    return result;
}

} // namespace

FileReadResult ReadFileChecked(const std::string& path, uint64_t maxBytes, unsigned pauseMs) {
    return OpenChecked(path, maxBytes, pauseMs, true);
}

FileReadResult ProbeFile(const std::string& path, uint64_t maxBytes, unsigned pauseMs) {
    return OpenChecked(path, maxBytes, pauseMs, false);
}

std::optional<std::string> ReadWholeFile(const std::string& path, unsigned pauseMs) {
    FileReadResult result = ReadFileChecked(path, kLargestReadableFile, pauseMs);
    if (result.status != FileReadStatus::Read) return std::nullopt;
    return std::move(result.bytes);
}

std::string TemporaryPathFor(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = target.find_last_of('.');
    // A leading dot starts a hidden name, not an extension.
    if (dot == std::string::npos || dot <= nameStart) return target + ".tmp";
    std::string temporary = target.substr(0, dot) + ".tmp";
    // A target that is itself a ".tmp" file must never be written in place.
    if (temporary == target) temporary += ".tmp";
    return temporary;
}

WriteResult ReplaceFile(const std::string& temporaryPath, const std::string& target) {
    if (TakeFileFault()) {
        const int error = errno;
        ::unlink(temporaryPath.c_str());
        return WriteResult::Failure(target, error);
    }
    const uint64_t start = NowMs();
    for (;;) {
        if (::rename(temporaryPath.c_str(), target.c_str()) == 0) {
            SyncFolder(target);
            return {};
        }
        if (!MayPass(errno) || NowMs() - start >= kRetryWindowMs) break;
        SleepMs(100);
    }
    const int error = errno;
    ::unlink(temporaryPath.c_str());
    return WriteResult::Failure(target, error);
}

WriteResult WriteFileAtomically(const std::string& target, std::string_view bytes) {
    if (TakeFileFault()) return WriteResult::Failure(target, errno);
    const std::string temporary = TemporaryPathFor(target);
    // A leftover temporary file (even a read-only one or a link) is replaced, never written
    // through.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return WriteResult::Failure(target, errno);
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return WriteResult::Failure(target, error);
    }
    return ReplaceFile(temporary, target);
}

WriteResult PreserveFileAs(const std::string& path, const std::string& copyPath) {
    if (TakeFileFault()) return WriteResult::Failure(copyPath, errno);
    const std::string temporary = TemporaryPathFor(copyPath);
    ::unlink(temporary.c_str());
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        WriteResult replaced = ReplaceFile(temporary, copyPath);
        if (!replaced) ::unlink(temporary.c_str());
        return replaced;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return WriteResult::Failure(copyPath, errno != 0 ? errno : EIO);
    return WriteFileAtomically(copyPath, *bytes);
}

WriteResult DeleteFileRetrying(const std::string& path) {
    if (TakeFileFault()) return WriteResult::Failure(path, errno);
    const uint64_t start = NowMs();
    for (;;) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return {};
        const int error = errno;
        if (error == EACCES || error == EPERM) SetReadOnly(path, false);
        if (NowMs() - start >= kRetryWindowMs) return WriteResult::Failure(path, error);
        SleepMs(100);
    }
}

WriteResult AppendToExistingFile(const std::string& path, std::string_view bytes,
                                 unsigned pauseMs) {
    if (bytes.empty()) return {};
    if (TakeFileFault()) return WriteResult::Failure(path, errno);
    // A folder or FIFO in the file's place is refused at once: it never turns into a file.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISSOCK(st.st_mode))
        return WriteResult::Failure(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    const uint64_t start = NowMs();
    int fd;
    for (;;) {
        // O_NONBLOCK: a FIFO in the log's place must not hang the writer.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) break;
        const int error = errno;
        if (!MayPass(error) || !Exists(path) || NowMs() - start >= kRetryWindowMs)
            return WriteResult::Failure(path, error);
        SleepMs(pauseMs);
    }
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return WriteResult::Failure(path, error);
    return {};
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

WriteResult MakeFolders(const std::string& path) {
    if (path.empty()) return WriteResult::Failure(path, ENOENT);
    if (FolderExists(path)) return {};
    if (TakeFileFault()) return WriteResult::Failure(path, errno);
    std::string parent = FolderOf(path);
    // A parent that exists but is no folder is left to mkdir, which names the fault.
    if (parent != path && parent != "." && parent != "/" && !Exists(parent)) {
        if (WriteResult made = MakeFolders(parent); !made) return made;
    }
    const int error = ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
    if (FolderExists(path)) return {};
    return WriteResult::Failure(path, error != 0 ? error : ENOTDIR);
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
