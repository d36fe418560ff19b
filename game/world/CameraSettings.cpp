/*
 * Turns stored integers into camera choices, with a default for each one not yet stored.
 */
#include "game/world/CameraSettings.h"

#include "engine/core/Math.h"
#include "engine/store/Settings.h"

namespace jobsite::game::cameraSettings {

bool followBehind() {
    return Settings::getInt(kFollowBehindKey, 1) != 0;
}

int sensitivityPercent() {
    // A stored 500 reads as 200 and a 0 as 10.
    return math::clamp(Settings::getInt(kSensitivityKey, kSensitivityDefault), kSensitivityMin,
                       kSensitivityMax);
}

float lookGain() {
    return static_cast<float>(sensitivityPercent()) / 100.0f;
}

bool hookHoldsStill() {
    return Settings::getInt(kHookHoldsStillKey, 0) != 0;
}

} // namespace jobsite::game::cameraSettings
