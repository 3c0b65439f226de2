#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace horalis {

std::string SingleInstanceGuard::LockPathFor(std::string_view name) {
    std::string safeName(name);
    for (char& c : safeName)
        if (c == '/') c = '_';
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        std::string folder(runtime);
        if (folder.back() != '/') folder += '/';
        return folder + safeName + ".lock";
    }
    // /tmp is shared by every user: the user id keeps the users apart.
    return "/tmp/" + safeName + "-" + std::to_string(::getuid()) + ".lock";
}

SingleInstanceGuard::SingleInstanceGuard(std::string_view name) {
    const std::string path = LockPathFor(name);
    // O_NOFOLLOW: a link planted in /tmp must not make us create or lock another file.
    // O_CLOEXEC: programs we start must not inherit (and keep) the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd_ = fd;
        return;
    }
    anotherRunning_ = errno == EWOULDBLOCK;
    ::close(fd);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    Release();
}

void SingleInstanceGuard::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it could let a third copy lock a new file while a second one
    // still waits on the old one.
    ::close(fd_);
    fd_ = -1;
}

} // namespace horalis
