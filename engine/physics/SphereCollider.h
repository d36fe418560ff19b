#pragma once
// A sphere of `radius` metres around the centre; scaled by the largest scale axis.
#include "engine/physics/Collider.h"

namespace jobsite {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float metres);

    ColliderShape shape(Vec3 lossyScale) const override;
    void describe(Describe& d) override;

private:
    float radius_ = 0.5f;
};

} // namespace jobsite
