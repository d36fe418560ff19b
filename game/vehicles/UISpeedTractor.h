#pragma once
// The speedometer needle: the one live needle registers itself before the first frame, and the
// drive controllers turn it through ShowSpeed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite::game {

class UISpeedTractor : public Behaviour {
public:
    void start() override;

    // Turns the registered needle's world Euler angles to (0, 0, angle), the angle going from
    // minSpeed at `min` to maxSpeed at `max` and beyond; minSpeed when min = max. Does nothing
    // while no needle is registered.
    static void ShowSpeed(float speed, float min, float max);

    static inline float minSpeed = 117.7f; // needle angle at the low end, degrees
    static inline float maxSpeed = -83.3f; // needle angle at the high end, degrees
    static inline Ref<UISpeedTractor> thisSpeed;
};

} // namespace jobsite::game
