#pragma once
// The player's camera choices from the options screen. They live in the settings store and are
// read where they are used (a look-up in memory), so a change applies from the next frame.
#include <string>

namespace jobsite::game::cameraSettings {

// 1 (the default): the orbit comes round behind the driven machine after a moment without
// look input; 0: it stays where the player left it.
inline const std::string kFollowBehindKey = "cameraFollowBehind";
// Mouse look gain in percent of the orbit's full gain (about 50 degrees per 100 px).
inline const std::string kSensitivityKey = "mouseSensitivity";
// 1: the hook camera holds still while the crane slews; 0 (the default): it turns with the boom.
inline const std::string kHookHoldsStillKey = "hookCameraHoldsStill";

inline constexpr int kSensitivityDefault = 50; // percent: about 25 degrees per 100 px
inline constexpr int kSensitivityMin = 10;     // percent
inline constexpr int kSensitivityMax = 200;    // percent
inline constexpr int kSensitivityStep = 10;    // percent per press

bool followBehind();
int sensitivityPercent(); // within [kSensitivityMin, kSensitivityMax]
float lookGain();         // sensitivityPercent() / 100
bool hookHoldsStill();

} // namespace jobsite::game::cameraSettings
