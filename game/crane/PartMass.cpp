/*
 * Holds a part's mass and maps its local centre to world space on demand.
 */
#include "game/crane/PartMass.h"

#include "engine/scene/Transform.h"

namespace jobsite::game {

void PartMass::describe(Describe& d) {
    d.field("mass", mass);
    d.field("center", center);
}

Vec3 PartMass::worldCenter() const {
    return transform().transformPoint(center);
}

} // namespace jobsite::game
