#pragma once
// The pointer's relative motion as mouse look reads it. When the pointer jumped instead of
// being moved (turning the lock on warps it to the window's middle, focus came back, it came
// into the window), the next motion's relative delta carries the whole jump: mouse look would
// swing round or straight down in one frame. That delta is dropped, and so is any single one
// too large for a hand to have made.
#include "engine/core/Math.h"

#include <cmath>

namespace jobsite {

class LookDelta {
public:
    static constexpr float kMaxStepPx = 250; // one motion event; a fast flick is a few dozen

    void jumped() { drop_ = true; }
    Vec2 next(Vec2 relative) {
        const bool drop =
            drop_ || std::abs(relative.x) > kMaxStepPx || std::abs(relative.y) > kMaxStepPx;
        drop_ = false;
        return drop ? Vec2(0, 0) : relative;
    }

private:
    bool drop_ = false;
};

} // namespace jobsite
