/*
 * Lists a wheel record's four fields for a Describe, each under its member name.
 */
#include "game/vehicles/WheelData.h"

#include "engine/physics/WheelCollider.h"

namespace jobsite::game {

void WheelData::describe(Describe& d) {
    d.field("wheelTransform", wheelTransform);
    d.field("col", col);
    d.field("wheelStartPos", wheelStartPos);
    d.field("rotation", rotation);
}

} // namespace jobsite::game
