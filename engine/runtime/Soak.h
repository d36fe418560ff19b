#pragma once
// The soak run behind `jobsite --headless --soak SECONDS`: every scene of the build in turn,
// driven by seeded random input (keys, axes, pointer, button clicks, scene changes) for that
// much frame time, while it watches for transforms that stop being numbers, bodies that fall
// without end, broken hooks and memory that grows. Prints one "soak: " line per finding and a
// summary; returns 1 when a transform went non-finite, else 0. A crash ends the process
// itself, which is what the exit status of the run then says.
#include "engine/runtime/FrameLoop.h"

#include <cstdint>
#include <functional>
#include <string>

namespace jobsite {

struct SoakOptions {
    double seconds = 60;            // frame time to run for
    double frameSeconds = 1.0 / 60; // one frame
    uint64_t seed = 1;
    // Short enough that the first minute goes round the build twice: memory after it is then
    // the level a long run should hold (the heap's high water comes with the second visit).
    double secondsPerScene = 5;
};

int runSoak(FrameLoop& loop, const SoakOptions& options,
            const std::function<void(const std::string&)>& print);

// The process's resident memory in bytes, 0 where it cannot be read.
uint64_t residentBytes();

} // namespace jobsite
