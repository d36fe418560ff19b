/*
 * Follows a single target with the look always allowed to turn, then applies the wheel and the
 * freeze key for the next frame.
 */
#include "game/world/CameraOrbitEx.h"

#include "game/world/Orbit.h"

namespace jobsite::game {

void CameraOrbitEx::describe(Describe& d) {
    d.field("target_Car", target_Car);
    d.field("distance", distance);
    d.field("x", x);
    d.field("y", y);
    d.field("xSpeed", xSpeed);
    d.field("ySpeed", ySpeed);
    d.field("yMinLi", yMinLi);
    d.field("yMaxLi", yMaxLi);
}

float CameraOrbitEx::ClampAngle(float angle, float min, float max) {
    return orbit::clampAngle(angle, min, max);
}

void CameraOrbitEx::lateUpdate() {
    if (Transform* target = target_Car.get()) {
        orbit::follow(transform(), *target, {x, y, xSpeed, ySpeed, yMinLi, yMaxLi}, distance, true,
                      &chase_);
    }
    orbit::zoom(distance);
    // The last argument, false, leaves the cursor alone; only the speeds drop to zero and come
    // back on release.
    orbit::pointerKey(KeyCode::RightShift, xSpeed, ySpeed, false);
}

} // namespace jobsite::game
