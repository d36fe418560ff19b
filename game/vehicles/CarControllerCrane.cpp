/*
 * Runs the shared wheel drive in the physics step and the engine sound, speed display and horn in
 * the frame update. The brake and horn keys are read from the key table at each use, so a changed
 * binding takes effect at once.
 */
#include "game/vehicles/CarControllerCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void CarControllerCrane::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    describeDrive(d);
    d.field("SoundSus", SoundSus);
    d.field("horn", horn);
    d.field("keyHorn_Bool", keyHorn_Bool);
    d.field("blockCarController", blockCarController);
}

KeyCode CarControllerCrane::handBrakeKey() const {
    return keyControllerScript->handBrake;
}

void CarControllerCrane::start() {
    setUpDrive();
}

// While the crane is powered, steering, torques and wheel models keep their last values.
void CarControllerCrane::fixedUpdate() {
    if (blockCarController) {
        drive();
    }
}

// Not gated by blockCarController: sound, needle and horn go on while driving is held.
void CarControllerCrane::update() {
    SoundCar();
    showSpeed();
    hornStep(keyControllerScript->beepSound, keyHorn_Bool, SoundSus, horn);
}

} // namespace jobsite::game
