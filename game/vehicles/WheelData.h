#pragma once
// One wheel of a drive controller: the visible model and the physics wheel it follows.
#include "engine/scene/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace jobsite {
class WheelCollider;
}

namespace jobsite::game {

struct WheelData {
    Ref<Transform> wheelTransform; // the visible wheel model
    Ref<WheelCollider> col;        // the physics wheel it follows
    Vec3 wheelStartPos{0, 0, 0};   // the model's local position at start
    float rotation = 0;            // accumulated spin, degrees, kept in [0, 360]

    void describe(Describe& d);
};

} // namespace jobsite::game
