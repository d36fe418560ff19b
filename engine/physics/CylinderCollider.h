#pragma once
// A cylinder along one local axis: `height` metres long, `radius` metres.
#include "engine/physics/AxisCollider.h"

namespace jobsite {

class CylinderCollider : public AxisCollider {
public:
    CylinderCollider()
        : AxisCollider(ColliderShape::Kind::Cylinder) {}
};

} // namespace jobsite
