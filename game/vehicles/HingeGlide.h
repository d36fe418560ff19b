#pragma once
// Hinged parts that glide to a target pose: the trailer covers and the cab doors and windows.
// A key press turns the target in the part's own frame; every frame the part closes a share of
// the remaining turn, so a press mid-glide reverses it from wherever the part is.
#include "engine/core/Math.h"

namespace jobsite {
class Transform;
}

namespace jobsite::game {

// The target followed by a turn of `degrees` about `axis` in the part's frame.
Quat turnTarget(Quat target, float degrees, Vec3 axis);
// One frame of the glide: nlerp toward target by smooth × 10 × frame time, at most all the way.
void glideTowards(Transform& part, Quat target, float smooth);

} // namespace jobsite::game
