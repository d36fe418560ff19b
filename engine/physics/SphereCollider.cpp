/*
 * Scales a sphere's radius for the shape builder and reports radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

void SphereCollider::setRadius(float metres) {
    if (metres != radius_) {
        radius_ = metres;
        shapeChanged();
    }
}

ColliderShape SphereCollider::shape(Vec3 s) const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    // Stays a sphere under uneven or mirrored scale: radius 0.5 at scale (1, -3, 2) gives 1.5.
    out.radius = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return out;
}

void SphereCollider::describe(Describe& d) {
    Collider::describe(d);
    d.field("radius", radius_);
}

} // namespace jobsite
