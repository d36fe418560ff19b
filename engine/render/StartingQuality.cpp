#include "engine/render/StartingQuality.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sched.h>
#include <thread>

namespace jobsite {

int rasterThreads(const char* lpNumThreads, int allowedCpus) {
    int cpus = std::max(allowedCpus, 1);
    int threads = cpus;
    if (lpNumThreads && *lpNumThreads) {
        int n = 0;
        const char* end = lpNumThreads + std::strlen(lpNumThreads);
        auto [p, ec] = std::from_chars(lpNumThreads, end, n);
        if (ec == std::errc() && p == end && n >= 0) {
            threads = std::max(n, 1); // 0 draws on the calling thread alone
        }
    }
    return std::min(threads, cpus);
}

int allowedCpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

bool isSoftwareRenderer(const std::string& glRenderer) {
    return glRenderer.find("llvmpipe") != std::string::npos ||
           glRenderer.find("softpipe") != std::string::npos;
}

int startingQualityLevel(bool softwareRenderer, int rasterThreads) {
    // A crane level at High takes 1.6-2.0 times the bare-GL floor's frame on four llvmpipe
    // threads (the floor alone needs 12 ms), past a 60 Hz frame; Medium is the one that fits
    // there. High from six threads; below four, Medium with dynamic resolution.
    if (!softwareRenderer || rasterThreads >= 6) {
        return 2;
    }
    return rasterThreads >= 2 ? 1 : 0;
}

bool startingDynamicResolution(bool softwareRenderer, int rasterThreads) {
    // Two threads take 21-31 ms for a level at Medium at full resolution.
    return softwareRenderer && rasterThreads < 4;
}

} // namespace jobsite
