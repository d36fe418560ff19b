#pragma once
// Where a wheel touches the ground, from the last physics step.
#include "engine/core/Math.h"

namespace jobsite {

class Collider;

struct WheelHit {
    Vec3 point{0, 0, 0};      // world contact point
    Vec3 normal{0, 1, 0};     // ground normal
    Vec3 forwardDir{0, 0, 1}; // rolling direction on the ground
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;        // suspension force, newtons
    float forwardSlip = 0;  // slip ratio along forwardDir (positive while braking)
    float sidewaysSlip = 0; // sideways slip, lateral speed over rolling speed
    Collider* collider = nullptr;
};

} // namespace jobsite
