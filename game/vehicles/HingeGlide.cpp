/*
 * Turns hinge targets and eases transforms toward them.
 */
#include "game/vehicles/HingeGlide.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {

Quat turnTarget(Quat target, float degrees, Vec3 axis) {
    return target * math::angleAxis(degrees, axis);
}

void glideTowards(Transform& part, Quat target, float smooth) {
    // Smooth 0.3 over 0.02 s gives 0.06; the clamp keeps long frames from overshooting.
    const float t = math::clamp01(smooth * 10 * Time::deltaTime());
    part.setLocalRotation(math::nlerp(part.localRotation(), target, t));
}

} // namespace jobsite::game
