#include "optimise/Random.h"

#include <ctime>

namespace horalis {

namespace {

// A 64-bit linear congruential generator (Knuth's MMIX constants). Its low bits are weak, so a
// value is taken from the high bits before the modulo.
thread_local uint64_t generatorState = kInitialRandomSeed;

uint32_t NextRandomValue() {
    generatorState = generatorState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(generatorState >> 33);
}

} // namespace

int random(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(NextRandomValue() % static_cast<uint32_t>(n));
}

void SeedRandom(uint64_t seed) {
    generatorState = seed;
}

void SeedRandomFromClock() {
    SeedRandom(static_cast<uint64_t>(std::time(nullptr)));
}

} // namespace horalis
