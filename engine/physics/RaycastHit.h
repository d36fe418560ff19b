#pragma once
// What a ray cast found.
#include "engine/core/Math.h"

namespace jobsite {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{0, 0, 0};  // world position of the hit
    Vec3 normal{0, 1, 0}; // world surface normal at the hit, unit length
    float distance = 0;   // metres from the ray's origin
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr; // the body the collider belongs to; null for static colliders
};

} // namespace jobsite
