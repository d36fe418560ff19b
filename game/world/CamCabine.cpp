/*
 * Once a frame, after the updates, this picks the point to sit at, decides whether the mouse may
 * turn the view, and hands both to the shared orbit functions. The yaw, pitch and speed fields
 * carry the view from frame to frame.
 */
#include "game/world/CamCabine.h"

#include "game/crane/KeyController.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/Orbit.h"

namespace jobsite::game {

void CamCabine::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("cameraOrbitCar", cameraOrbitCar);
    d.field("cabina", cabina);
    d.field("x", x);
    d.field("y", y);
    d.field("xSpeed", xSpeed);
    d.field("ySpeed", ySpeed);
    d.field("yMinLi", yMinLi);
    d.field("yMaxLi", yMaxLi);
    d.field("distance", distance);
    d.field("followOrbit", followOrbit);
    d.field("freePointer", freePointer);
}

Transform* CamCabine::cab() const {
    if (followOrbit && cameraOrbitCar) {
        const CameraOrbitCar& main = *cameraOrbitCar;
        const Transform* target = main.cameraCraneTruck ? main.truckCam.get() : main.craneCam.get();
        // A target without a parent has nowhere to look for the point, so it falls back to cabina
        // too.
        if (target && target->parent()) {
            if (Transform* point = target->parent()->find("CabCamPoint")) {
                return point;
            }
        }
    }
    return cabina.get();
}

float CamCabine::ClampAngle(float angle, float min, float max) {
    return orbit::clampAngle(angle, min, max);
}

void CamCabine::lateUpdate() {
    const KeyCode key = keyControllerScript->cameraOnMouse;
    const bool turn = !freePointer || orbit::desktopPointer(relock_, key);
    if (Transform* target = cab()) {
        orbit::follow(transform(), *target, {x, y, xSpeed, ySpeed, yMinLi, yMaxLi}, distance, turn,
                      &chase_);
    }
    // Runs after the follow, so speeds zeroed by a key press stop the look from the next frame on.
    if (!freePointer) {
        orbit::pointerKey(key, xSpeed, ySpeed, true);
        orbit::escapeFrees(escapeFreed_, key, xSpeed, ySpeed);
    }
}

} // namespace jobsite::game
