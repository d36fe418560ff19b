#pragma once
// Inside the physics module only: the wheel model. Run once per step for each body with wheels,
// before the contact and joint solver (Bullet's pre-tick callback).
#include "engine/physics/BulletWorld.h"

namespace jobsite::physics {

class WheelSolver {
public:
    // Suspension, tyre and brake impulses for every wheel of the body, and the wheels' spin.
    static void solve(BulletWorld& world, BodyRecord& body, float dt);

    // Splits `mass` over the wheels so that the body rests level: per-wheel loads whose sum is
    // the mass and whose moments about the centre of mass cancel.
    static void splitSprungMass(BodyRecord& body, float mass);
};

} // namespace jobsite::physics
