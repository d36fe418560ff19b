#pragma once
// How close to its target a following camera must come so that its picture never starts inside
// something solid: the ray from the target back to where the camera wants to be, widened to the
// near plane's corners, against the static colliders and the view blockers. Bodies (the driven
// machine, its trailer, its loads, a crane's moving parts) never block: the camera looks at them.
// Nor do posts and trunks (thinner than 0.6 m both ways), which it would pop in and out behind.
#include "engine/core/Math.h"

namespace jobsite::game::view {

inline constexpr float kMinDistance = 0.6f; // metres: never closer to the target than this

// The largest distance up to `wanted` (metres) at which a camera behind `target` along `back`
// (unit length) has its near plane clear; `right` and `up` are the camera's axes. At least
// kMinDistance when `wanted` is.
float clearDistance(Vec3 target, Vec3 back, Vec3 right, Vec3 up, float wanted);

// Distance along `direction` (unit length) to the first collider that belongs to no body and is
// no post, or `reach` when there is none within it.
float firstStaticHit(Vec3 origin, Vec3 direction, float reach);

} // namespace jobsite::game::view
