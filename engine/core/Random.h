#pragma once
// One seedable generator for the whole game, so a seeded run repeats exactly.
#include <cstdint>

namespace jobsite {

class Random {
public:
    // The seed of a run that must repeat (scripts, headless runs) and was given none.
    static constexpr uint64_t kDefaultSeed = 0x6a6f6273697465ull;
    static void seed(uint64_t seed);
    // A fresh seed from the wall clock, so a player's launches differ.
    static uint64_t clockSeed();
    // The seed last given (kDefaultSeed before any), for generators of their own that must
    // repeat with the run without drawing from this one.
    static uint64_t lastSeed();
    static int range(int lo, int hi);       // [lo, hi); lo when hi <= lo
    static float range(float lo, float hi); // [lo, hi]
    static float value();                   // [0, 1]
};

} // namespace jobsite
