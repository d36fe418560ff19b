#pragma once
// A round shape along one local axis, `height` metres long with `radius` metres: the common
// part of capsules and cylinders, which differ only in the shape Bullet builds.
#include "engine/physics/Collider.h"

namespace jobsite {

class AxisCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    int direction() const { return direction_; } // 0 = x, 1 = y, 2 = z
    void setDirection(int axis);

    ColliderShape shape(Vec3 lossyScale) const override;
    void describe(Describe& d) override;

protected:
    explicit AxisCollider(ColliderShape::Kind kind)
        : kind_(kind) {}

private:
    ColliderShape::Kind kind_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace jobsite
