#include "engine/runtime/FrameStats.h"

#include "engine/core/Application.h"
#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace jobsite {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kAfterFirstDrawSeconds = 1.0 / 60.0;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

} // namespace

double FrameStats::percentile(double p) const {
    if (ms.empty()) {
        return 0;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: with 4 samples, p 0.5 gives 0.5 * 3 + 0.5 = 2, the third smallest, and p 0.99
    // gives 3.47, cut to index 3.
    auto i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

std::string FrameStats::report() const {
    return "frame_ms_median: " + fixed3(percentile(0.5)) +
           "\nframe_ms_p99: " + fixed3(percentile(0.99));
}

FrameStats timeFrames(FrameLoop& loop, int count, const std::function<double()>& frameSeconds,
                      const std::function<void()>& finishFrame) {
    FrameStats stats;
    Clock::time_point last = Clock::now();
    for (int i = 0; i < count && !Application::quitRequested(); ++i) {
        Clock::time_point t0 = Clock::now();
        double real = secondsSince(last);
        // A scene's first frame builds its shaders and shadow maps, a tenth of a second or
        // more on a software rasteriser: the frame after it plays out a usual frame, not that
        // stall (nine physics steps at once, and the world jumps).
        if (i == 1 || loop.loadedScene()) {
            real = std::min(real, kAfterFirstDrawSeconds);
        }
        loop.frame(frameSeconds ? frameSeconds() : real);
        if (finishFrame) {
            finishFrame();
        }
        last = t0;
        stats.ms.push_back(secondsSince(t0) * 1000.0);
    }
    return stats;
}

} // namespace jobsite
