#pragma once
// A capsule along one local axis: `height` metres long, `radius` metres.
#include "engine/physics/AxisCollider.h"

namespace jobsite {

class CapsuleCollider : public AxisCollider {
public:
    CapsuleCollider()
        : AxisCollider(ColliderShape::Kind::Capsule) {}
};

} // namespace jobsite
