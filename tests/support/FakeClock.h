#pragma once
// A clock whose time moves only when a retry loop sleeps, installed while the object lives.
#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace horalis::testing {

// Records every pause. onSleep runs after the time has moved (a test may mend the file there).
class FakeClock {
public:
    FakeClock() {
        SetClock({[this] { return now; },
                  [this](unsigned ms) {
                      now += ms;
                      pauses.push_back(ms);
                      if (onSleep) onSleep();
                  }});
    }
    ~FakeClock() { ResetClock(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint64_t now = 1000000;
    std::vector<unsigned> pauses;
    std::function<void()> onSleep;
};

} // namespace horalis::testing
