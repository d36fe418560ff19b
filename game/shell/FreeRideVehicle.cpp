/*
 * Points the orbit camera at a machine each time it is enabled and passes its trigger contacts on
 * to the scene's object, which does the handling.
 */
#include "game/shell/FreeRideVehicle.h"

#include "game/shell/FreeRideOyun.h"
#include "game/world/CameraOrbitCar.h"

namespace jobsite::game {

void FreeRideVehicle::onEnable() {
    CameraOrbitCar* camera = cameraOrbitCarScript.get();
    if (!camera || !camTarget) {
        return;
    }
    if (craneTarget) {
        camera->craneCam = camTarget;
    } else {
        camera->truckCam = camTarget;
    }
    // The flag is the inverse of craneTarget: a crane machine sets it to false, the others set it
    // to true.
    camera->cameraCraneTruck = !craneTarget;
}

void FreeRideVehicle::onTriggerEnter(Collider& other) {
    if (FreeRideOyun* scene = freeRide.get()) {
        scene->onTriggerEnter(other);
    }
}

void FreeRideVehicle::describe(Describe& d) {
    d.field("freeRide", freeRide);
    d.field("cameraOrbitCarScript", cameraOrbitCarScript);
    d.field("camTarget", camTarget);
    d.field("craneTarget", craneTarget);
}

} // namespace jobsite::game
