#pragma once
// The pseudo-random source of the arrangement and the optimisers. Every thread has its own
// generator state; a new thread starts from the fixed seed 1, so the worker repeats the same
// choices after every program start, while the user-interface thread is seeded from the clock.
#include <cstdint>

namespace horalis {

constexpr uint64_t kInitialRandomSeed = 1;

// 0 for n <= 0, otherwise a value 0 .. n - 1: the generator's next value modulo n.
int random(int n);

// Restarts the calling thread's generator at the seed.
void SeedRandom(uint64_t seed);
// Seeds the calling thread's generator with the current time in seconds (the user-interface
// thread, once at program start).
void SeedRandomFromClock();

} // namespace horalis
