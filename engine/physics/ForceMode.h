#pragma once
// How RigidBody::addForce and addTorque read their vector.

namespace jobsite {

enum class ForceMode {
    Force,          // newtons (N·m for torque), over the next physics step; uses the mass
    Acceleration,   // m/s² (rad/s²), over the next physics step; ignores the mass
    Impulse,        // N·s (N·m·s), at once; uses the mass
    VelocityChange, // m/s (rad/s), at once; ignores the mass
};

} // namespace jobsite
