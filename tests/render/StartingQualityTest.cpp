/*
 * Table-driven checks of how the starting graphics settings are derived. One test turns a thread
 * setting and a CPU count into a raster thread count. The other takes a renderer name and a thread
 * count to a quality level and a dynamic resolution choice.
 */
#include "engine/render/StartingQuality.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(StartingQuality, RasterThreadsAreLlvmpipesOwnCappedByTheAffinity) {
    struct Case {
        const char* what;
        const char* lpNumThreads;
        int allowedCpus;
        int threads;
    };
    // The smaller of the setting and the CPU count wins, but never less than one: "8" on 4 CPUs
    // gives 4, "0" on 8 gives 1.
    const Case cases[] = {
        {"unset: one per allowed CPU", nullptr, 4, 4},
        {"pinned to two CPUs of many", nullptr, 2, 2},
        {"fewer threads than CPUs", "2", 15, 2},
        {"more threads than CPUs shade no faster", "8", 4, 4},
        {"zero: the calling thread alone", "0", 8, 1},
        {"not a number counts as unset", "four", 6, 6},
        {"empty counts as unset", "", 3, 3},
        {"a broken affinity still leaves one", nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rasterThreads(c.lpNumThreads, c.allowedCpus), c.threads) << c.what;
    }
    // The real count depends on the machine running the test, so only its lower bound can be
    // checked.
    EXPECT_GE(allowedCpuCount(), 1);
}

TEST(StartingQuality, FollowsTheThreadsOnASoftwareRasteriserOnly) {
    struct Case {
        const char* renderer;
        int threads;
        int level;
        bool dynamicResolution = false;
    };
    // In the software rows the level rises at two threads and again at six, while dynamic
    // resolution is off from four. The Radeon gets level 2 even with one thread.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 0, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 1, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, 1, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 1},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 5, 1},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 6, 2},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 2},
        {"softpipe", 1, 0, true},
        {"AMD Radeon RX 6600 (radeonsi, navi23)", 1, 2},
    };
    for (const Case& c : cases) {
        bool software = isSoftwareRenderer(c.renderer);
        EXPECT_EQ(startingQualityLevel(software, c.threads), c.level)
            << c.renderer << " on " << c.threads;
        EXPECT_EQ(startingDynamicResolution(software, c.threads), c.dynamicResolution)
            << c.renderer << " on " << c.threads;
    }
}

} // namespace
} // namespace jobsite
