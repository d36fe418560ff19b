/*
 * Keeps a box's size and turns it into scaled half extents: size 2 with scale -3 gives 3, since
 * the sign is dropped.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace jobsite {

void BoxCollider::setSize(Vec3 metres) {
    if (metres != size_) {
        size_ = metres;
        shapeChanged();
    }
}

ColliderShape BoxCollider::shape(Vec3 s) const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.halfExtents = glm::abs(size_ * s) * 0.5f;
    return out;
}

void BoxCollider::describe(Describe& d) {
    Collider::describe(d);
    d.field("size", size_);
}

} // namespace jobsite
