/*
 * Holds the radius, height and axis of a round shape and reports only real changes through
 * shapeChanged. shape() turns the fields into scaled sizes.
 */
#include "engine/physics/AxisCollider.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

void AxisCollider::setRadius(float metres) {
    if (metres != radius_) {
        radius_ = metres;
        shapeChanged();
    }
}

void AxisCollider::setHeight(float metres) {
    if (metres != height_) {
        height_ = metres;
        shapeChanged();
    }
}

void AxisCollider::setDirection(int axis) {
    axis = math::clamp(axis, 0, 2);
    if (axis != direction_) {
        direction_ = axis;
        shapeChanged();
    }
}

ColliderShape AxisCollider::shape(Vec3 s) const {
    ColliderShape out;
    out.kind = kind_;
    int axis = math::clamp(direction_, 0, 2);
    Vec3 a = glm::abs(s);
    // The cross-section stays round, so the larger of the two scales across the axis counts: scale
    // (2, 3, 1) along y turns radius 0.5 into 1 and height 2 into 6.
    float across = axis == 0   ? std::max(a.y, a.z)
                   : axis == 1 ? std::max(a.x, a.z)
                               : std::max(a.x, a.y);
    out.radius = std::fabs(radius_) * across;
    out.height = std::fabs(height_) * a[axis];
    out.axis = axis;
    return out;
}

void AxisCollider::describe(Describe& d) {
    Collider::describe(d);
    d.field("radius", radius_);
    d.field("height", height_);
    d.field("direction", direction_);
}

} // namespace jobsite
