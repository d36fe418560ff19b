#pragma once
// A box of `size` metres (before the object's scale) around the centre.
#include "engine/physics/Collider.h"

namespace jobsite {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 metres);

    ColliderShape shape(Vec3 lossyScale) const override;
    void describe(Describe& d) override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace jobsite
