/*
 * Runs the shared wheel drive per physics step and handles sound, speed display, horn and lift per
 * frame. While a lift key is held, each frame shifts the wheel centres, records the front height
 * and works out from it which directions remain open. Those two flags then gate the keys on the
 * next frame.
 */
#include "game/vehicles/CarControllerTruck.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void CarControllerTruck::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    describeDrive(d);
    d.field("maxWheelCol", maxWheelCol);
    d.field("minWheelCol", minWheelCol);
    d.field("speedWheelCol", speedWheelCol);
    d.field("maxminWheel", maxminWheel);
    d.field("min_Bool", min_Bool);
    d.field("max_Bool", max_Bool);
    d.field("liftTruck_Bool", liftTruck_Bool);
    d.field("suspension", suspension);
    d.field("suspensionStop", suspensionStop);
    d.field("SoundSus", SoundSus);
    d.field("horn", horn);
    d.field("keyHorn_Bool", keyHorn_Bool);
    d.field("storUpTruck", storUpTruck);
}

KeyCode CarControllerTruck::handBrakeKey() const {
    return keyControllerScript->handBrake;
}

void CarControllerTruck::start() {
    setUpDrive();
}

void CarControllerTruck::fixedUpdate() {
    drive();
}

void CarControllerTruck::update() {
    SoundCar();
    showSpeed();

    const KeyController& keys = *keyControllerScript;
    hornStep(keys.beepSound, keyHorn_Bool, SoundSus, horn);
    // The direction flag is written after the step, so the first frame after switching keys
    // still moves one step the old way.
    if (Input::getKey(keys.uPTruckLift) && storUpTruck && min_Bool) {
        LiftTruck();
        liftTruck_Bool = true;
        // Must follow LiftTruck, which records the height this check compares with the limits.
        CheckLiftTruck();
    }
    if (Input::getKey(keys.downTruckLift) && storUpTruck && max_Bool) {
        LiftTruck();
        liftTruck_Bool = false;
        CheckLiftTruck();
    }
    // Raising loops its clip for as long as the key is held; lowering plays it once.
    liftKeySounds(keys.uPTruckLift, true);
    liftKeySounds(keys.downTruckLift, false);
}

// Plays whether or not the lift can move: neither the limits nor storUpTruck are consulted.
void CarControllerTruck::liftKeySounds(KeyCode key, bool loop) {
    if (Input::getKeyDown(key)) {
        AudioSource& source = soundOf(SoundSus);
        source.setClip(suspension);
        source.play();
        source.setLoop(loop);
    } else if (Input::getKeyUp(key)) {
        AudioSource& source = soundOf(SoundSus);
        source.stop();
        source.playOneShot(suspensionStop, 1);
    }
}

void CarControllerTruck::LiftTruck() {
    // Scaled by frame time: 0.5 units per second over a 0.02 s frame moves each centre by 0.01.
    const Vec3 step = math::kUp * speedWheelCol * Time::deltaTime();
    const Vec3 move = liftTruck_Bool ? -step : step;
    for (const Ref<WheelCollider>& col : WColForward) {
        col->setCenter(col->center() + move);
        // Overwritten by each front wheel, so the last one in the list stands for the whole truck;
        // the back wheels move by the same step but are not measured.
        maxminWheel = col->center().y;
    }
    for (const Ref<WheelCollider>& col : WColBack) {
        col->setCenter(col->center() + move);
    }
}

void CarControllerTruck::CheckLiftTruck() {
    maxminWheel = math::clamp(maxminWheel, minWheelCol, maxWheelCol);
    // Exact comparison works because the clamp returns the limit itself. With limits -0.3 and 0.1,
    // a height of -0.31 becomes -0.3: min_Bool turns false and max_Bool stays true.
    min_Bool = maxminWheel != minWheelCol;
    max_Bool = maxminWheel != maxWheelCol;
}

} // namespace jobsite::game
