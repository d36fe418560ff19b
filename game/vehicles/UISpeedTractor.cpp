/*
 * Maps a speed linearly onto the registered needle's angle: 14.5 on a scale of 0 to 29 gives t =
 * 0.5 and 17.2 degrees.
 */
#include "game/vehicles/UISpeedTractor.h"

#include "engine/scene/Transform.h"

namespace jobsite::game {

void UISpeedTractor::start() {
    thisSpeed = this;
}

void UISpeedTractor::ShowSpeed(float speed, float min, float max) {
    UISpeedTractor* needle = thisSpeed.get();
    if (!needle) {
        return;
    }
    // Equal bounds would divide by zero, hence the early 0; clamping holds the needle at its end
    // angles for speeds outside the scale.
    const float t = min == max ? 0.0f : math::clamp01((speed - min) / (max - min));
    needle->transform().setEulerAngles({0, 0, minSpeed + (maxSpeed - minSpeed) * t});
}

} // namespace jobsite::game
