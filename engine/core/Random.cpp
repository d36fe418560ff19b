/*
 * Draws numbers from one 64-bit Mersenne Twister shared by every call, so each result depends on
 * the seed and on how many draws came before it.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace jobsite {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e(Random::kDefaultSeed);
    return e;
}

uint64_t& lastSeedValue() {
    static uint64_t s = Random::kDefaultSeed;
    return s;
}

} // namespace

uint64_t Random::clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void Random::seed(uint64_t seed) {
    lastSeedValue() = seed;
    engine().seed(seed);
}

uint64_t Random::lastSeed() {
    return lastSeedValue();
}

int Random::range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // Modulo over 64 bits: bias is far below anything a game notices, and the draw is portable.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // With lo -2 and hi 3 the span is 5, so remainders 0 to 4 give -2 to 2.
    return static_cast<int>(lo + static_cast<int64_t>(engine()() % span));
}

float Random::range(float lo, float hi) {
    // The top 53 bits fit a double exactly; scaling by 1 / (2^53 - 1) lets u reach 1.
    double u = static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(lo + (hi - lo) * u);
}

float Random::value() {
    return range(0.0f, 1.0f);
}

} // namespace jobsite
