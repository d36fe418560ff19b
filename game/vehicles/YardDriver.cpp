/*
 * Keeps two flags, the driven vehicle and the chosen view, and has apply push them to the
 * controllers, engine sounds and cameras. A key press flips one flag and calls apply, which sets
 * the whole state again instead of only what changed. start calls it as well, so the field values
 * decide the opening state.
 */
#include "game/vehicles/YardDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/world/CamCabine.h"
#include "game/world/CameraOrbitCar.h"

namespace jobsite::game {

void YardDriver::describe(Describe& d) {
    d.field("truck", truck);
    d.field("craneTruck", craneTruck);
    d.field("truckCab", truckCab);
    d.field("craneTruckCab", craneTruckCab);
    d.field("orbitCamera", orbitCamera);
    d.field("cabCamera", cabCamera);
    d.field("orbitView", orbitView);
    d.field("cabView", cabView);
    d.field("switchVehicleKey", switchVehicleKey);
    d.field("switchCameraKey", switchCameraKey);
    d.field("drivingTruck", drivingTruck);
    d.field("cabView_Bool", cabView_Bool);
}

void YardDriver::start() {
    apply();
}

void YardDriver::update() {
    if (Input::getKeyDown(switchVehicleKey)) {
        drivingTruck = !drivingTruck;
        apply();
    }
    if (Input::getKeyDown(switchCameraKey)) {
        cabView_Bool = !cabView_Bool;
        apply();
    }
}

void YardDriver::apply() {
    // The casts give both branches the common base type, which the conditional needs because the
    // two controllers are different classes.
    WheelDrive& driven = drivingTruck ? static_cast<WheelDrive&>(*truck) : *craneTruck;
    WheelDrive& parked = drivingTruck ? static_cast<WheelDrive&>(*craneTruck) : *truck;
    // Disabling comes before parking, so the controller is already off when its wheels get their
    // final torques.
    parked.setEnabled(false);
    park(parked);
    driven.setEnabled(true);
    // A camera swap also comes through here; the check keeps it from calling play again on a
    // running engine sound.
    if (!driven.audioSourceCar->isPlaying()) {
        driven.audioSourceCar->play();
    }
    orbitCamera->cameraCraneTruck = drivingTruck;
    cabCamera->cabina = drivingTruck ? truckCab : craneTruckCab;
    orbitView->setEnabled(!cabView_Bool);
    cabView->setEnabled(cabView_Bool);
}

// A disabled controller leaves its last torques on the wheels; an ideal motor would drive on.
void YardDriver::park(WheelDrive& drive) {
    // Only the rear wheels receive motor and brake torque from WheelDrive, so clearing and braking
    // those is enough; the front ones just need straightening.
    for (const Ref<WheelCollider>& col : drive.WColBack) {
        col->setMotorTorque(0);
        col->setBrakeTorque(drive.maxBrake);
    }
    for (const Ref<WheelCollider>& col : drive.WColForward) {
        col->setSteerAngle(0);
    }
    drive.audioSourceCar->stop();
}

} // namespace jobsite::game
