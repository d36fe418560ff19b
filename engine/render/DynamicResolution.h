#pragma once
// The scale the 3D is drawn at, chosen from how long frames take: on a software rasteriser a
// frame's cost is nearly all its pixels, so a machine that cannot draw the whole window in a
// 60 Hz frame draws fewer of them and scales them up (the UI stays at full resolution). Moves
// in whole steps and judges a few frames at a time, so the target is rebuilt rarely and one
// slow frame does not shrink the picture.
#include <vector>

namespace jobsite {

class DynamicResolution {
public:
    struct Limits {
        double budgetMs = 15.5; // a 60 Hz frame with a little room for the machine's noise
        float minScale = 0.5f;
        float step = 0.05f;
        int framesJudged = 12;
        // Frames well over the budget (a quarter) go down after this many, so a machine that
        // cannot draw the window shows few slow frames before its scale is found.
        int framesToDrop = 3;
    };

    DynamicResolution() = default;
    explicit DynamicResolution(Limits limits)
        : limits_(limits) {}

    // The frame that just ended took `frameMs` of work (waits for the display left out) at
    // the current scale; returns the scale for the next one.
    float update(double frameMs);
    float scale() const { return scale_; }
    // Back to full resolution, forgetting what was measured (a new scene, the switch turned on).
    void reset();

private:
    Limits limits_;
    float scale_ = 1.0f;
    std::vector<double> frames_;
};

} // namespace jobsite
