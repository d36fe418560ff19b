#pragma once
// Frame times of a benchmark run, in milliseconds.
#include <functional>
#include <string>
#include <vector>

namespace jobsite {

class FrameLoop;

struct FrameStats {
    std::vector<double> ms;

    double percentile(double p) const; // p in [0, 1]
    std::string report() const;        // "frame_ms_median: X\nframe_ms_p99: Y"
};

// Runs `count` frames and times each from its start until `finishFrame` returns (the renderer's
// glFinish, so a frame counts only once it is drawn). With `frameSeconds`, each frame lasts
// that long in game time; otherwise the real time since the previous frame.
FrameStats timeFrames(FrameLoop& loop, int count, const std::function<double()>& frameSeconds,
                      const std::function<void()>& finishFrame);

} // namespace jobsite
