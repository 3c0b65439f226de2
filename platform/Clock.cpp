/*
 * Gives the retry loops their time and sleep through replaceable hooks. NowMs and SleepMs copy the
 * installed hook under a mutex and call it outside the lock. When the hook is empty they fall back
 * to steady_clock or sleep_for.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace horalis {
namespace {
std::mutex clockMutex;
ClockHooks hooks;
} // namespace

uint64_t NowMs() {
    std::function<uint64_t()> now;
    {
        // Calling the copy after the lock is released lets a hook sleep or call SetClock without
        // deadlocking.
        std::lock_guard lock(clockMutex);
        now = hooks.nowMs;
    }
    if (now) return now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SleepMs(unsigned ms) {
    std::function<void(unsigned)> sleep;
    {
        std::lock_guard lock(clockMutex);
        sleep = hooks.sleepMs;
    }
    if (sleep) return sleep(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClock(ClockHooks newHooks) {
    std::lock_guard lock(clockMutex);
    hooks = std::move(newHooks);
}

void ResetClock() { SetClock({}); }

unsigned WallMilliseconds() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The remainder keeps only the milliseconds within the current second, 0..999.
    return static_cast<unsigned>(ms % 1000);
}

} // namespace horalis
