#pragma once
// One running copy of the program per user: an advisory lock (flock) on a file named after the
// guard's name in the user's runtime folder. The system drops the lock when the process ends,
// however it ends, so a crashed copy never blocks the next start.
#include <string>
#include <string_view>

namespace horalis {

class SingleInstanceGuard {
public:
    // Tries to take the lock at once (never waits).
    explicit SingleInstanceGuard(std::string_view name);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // This guard holds the lock.
    bool Held() const { return fd_ >= 0; }
    // Another process (or another guard of the same name) holds the lock. When the lock file
    // cannot be made at all, neither Held nor AnotherInstanceRunning is true: the program then
    // runs unguarded rather than refusing to start.
    bool AnotherInstanceRunning() const { return anotherRunning_; }
    // Gives the lock up before the guard ends.
    void Release();

    // "$XDG_RUNTIME_DIR/<name>.lock", else "/tmp/<name>-<uid>.lock"; a "/" in the name becomes "_".
    static std::string LockPathFor(std::string_view name);

private:
    int fd_ = -1;
    bool anotherRunning_ = false;
};

} // namespace horalis
