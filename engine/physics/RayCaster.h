#pragma once
// Inside the physics module only: the nearest hit along a segment. Boxes (compound children
// included) are intersected exactly; Bullet's own ray test loses the surface by millimetres on
// small shapes and misses outright on large ones (a 2 km ground slab).
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionWorld;

namespace jobsite::physics {

struct RayResult {
    const btCollisionObject* object = nullptr;
    int childIndex = -1; // compound child, or -1
    float fraction = 1;  // along from..to
    Vec3 normal{0, 1, 0};
};

class RayCaster {
public:
    // Triggers and `ignore` (may be null) are skipped. False when nothing is hit.
    static bool cast(btCollisionWorld& world, Vec3 from, Vec3 to, const btCollisionObject* ignore,
                     RayResult& result);
};

} // namespace jobsite::physics
