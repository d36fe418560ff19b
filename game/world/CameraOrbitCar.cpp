/*
 * Orbits one of two targets, chosen anew each frame by cameraCraneTruck, and lets the wheel change
 * the distance. The pointer follows one of two schemes set by freePointer: captured from start
 * with the look frozen through zeroed speeds, or gated each frame by desktopPointer.
 */
#include "game/world/CameraOrbitCar.h"

#include "engine/input/Input.h"
#include "game/crane/KeyController.h"
#include "game/world/Orbit.h"

namespace jobsite::game {

void CameraOrbitCar::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("truckCam", truckCam);
    d.field("craneCam", craneCam);
    d.field("distance", distance);
    d.field("x", x);
    d.field("y", y);
    d.field("xSpeed", xSpeed);
    d.field("ySpeed", ySpeed);
    d.field("yMinLi", yMinLi);
    d.field("yMaxLi", yMaxLi);
    d.field("lookAhead", lookAhead);
    d.field("cameraCraneTruck", cameraCraneTruck);
    d.field("freePointer", freePointer);
}

float CameraOrbitCar::ClampAngle(float angle, float min, float max) {
    return orbit::clampAngle(angle, min, max);
}

void CameraOrbitCar::start() {
    if (freePointer) {
        return;
    }
    Input::setCursorLocked(true);
    Input::setCursorVisible(false);
}

void CameraOrbitCar::lateUpdate() {
    const KeyCode key = keyControllerScript->cameraOnMouse;
    const bool turn = !freePointer || orbit::desktopPointer(relock_, key);
    if (Transform* target = cameraCraneTruck ? truckCam.get() : craneCam.get()) {
        // The crane's work is watched from where the player put the view; driving is not.
        chase_.comeRound = cameraCraneTruck;
        const float ahead = cameraCraneTruck ? lookAhead : 0.0f;
        // One chase_ serves both targets: on a change of target the come-round skips a frame, so
        // the jump between them is not taken for speed.
        orbit::follow(transform(), *target, {x, y, xSpeed, ySpeed, yMinLi, yMaxLi, ahead}, distance,
                      turn, &chase_);
    }
    orbit::zoom(distance);
    if (!freePointer) {
        // Releasing the key sets both speeds to the orbit's constants, not to the values the
        // fields held before.
        orbit::pointerKey(key, xSpeed, ySpeed, true);
        orbit::escapeFrees(escapeFreed_, key, xSpeed, ySpeed);
    }
}

} // namespace jobsite::game
