/*
 * Turns a radius, height and axis into a world-space cylinder, reporting real changes through
 * shapeChanged().
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

void CylinderCollider::setRadius(float metres) {
    if (metres != radius_) {
        radius_ = metres;
        shapeChanged();
    }
}

void CylinderCollider::setHeight(float metres) {
    if (metres != height_) {
        height_ = metres;
        shapeChanged();
    }
}

void CylinderCollider::setDirection(int axis) {
    // Clamped before the comparison, so passing 7 when the axis is already 2 counts as no change.
    axis = math::clamp(axis, 0, 2);
    if (axis != direction_) {
        direction_ = axis;
        shapeChanged();
    }
}

ColliderShape CylinderCollider::shape(Vec3 s) const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Cylinder;
    // describe() exposes direction_ for direct writes, so it may be out of range here and would
    // index past a.
    int axis = math::clamp(direction_, 0, 2);
    Vec3 a = glm::abs(s);
    // The larger cross scale keeps the section round. Scale (2, 3, -4), axis 1, radius 0.5 and
    // height 2 give radius 2 and height 6.
    float across = axis == 0   ? std::max(a.y, a.z)
                   : axis == 1 ? std::max(a.x, a.z)
                               : std::max(a.x, a.y);
    out.radius = std::fabs(radius_) * across;
    out.height = std::fabs(height_) * a[axis];
    out.axis = axis;
    return out;
}

void CylinderCollider::describe(Describe& d) {
    Collider::describe(d);
    d.field("radius", radius_);
    d.field("height", height_);
    d.field("direction", direction_);
}

} // namespace jobsite
