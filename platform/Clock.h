#pragma once
// Millisecond clock and sleep used by every retry loop. Tests install a fake clock so that a
// ten-second retry finishes at once.
#include <cstdint>
#include <functional>

namespace horalis {

struct ClockHooks {
    std::function<uint64_t()> nowMs;         // monotonic milliseconds
    std::function<void(unsigned)> sleepMs;   // pause the calling thread
};

uint64_t NowMs();
void SleepMs(unsigned ms);

// Replaces the clock of the retry loops; an empty hook keeps the real one. ResetClock restores both.
void SetClock(ClockHooks hooks);
void ResetClock();

// Milliseconds of the wall clock within the current second (0..999): the seed of key bytes.
unsigned WallMilliseconds();

} // namespace horalis
