/*
 * Drives the loader in the physics step and handles its engine sound and speed display in the
 * frame update. CarMove sets the torques, the front axle copies them from the rear, and
 * UpdateWheels follows. The engine pitch comes from the body's speed and is held above a floor
 * that can change at run time.
 */
#include "game/loader/LoaderDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/crane/KeyController.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace jobsite::game {

void LoaderDrive::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    describeDrive(d);
    d.field("topSpeed", topSpeed);
    d.field("pitchRate", pitchRate);
}

KeyCode LoaderDrive::handBrakeKey() const {
    return keyControllerScript->handBrake;
}

void LoaderDrive::start() {
    setUpDrive();
}

void LoaderDrive::fixedUpdate() {
    CarMove(Input::getAxis("Vertical"), Input::getAxis("Horizontal"));
    // Has to follow CarMove, or the front wheels would carry the previous step's torques.
    driveFrontAxle();
    UpdateWheels();
}

void LoaderDrive::update() {
    SoundLoader();
    showSpeed();
}

void LoaderDrive::driveFrontAxle() {
    if (WColBack.empty()) {
        return;
    }
    const WheelCollider& rear = *WColBack.front();
    for (const Ref<WheelCollider>& col : WColForward) {
        col->setBrakeTorque(rear.brakeTorque());
        col->setMotorTorque(rear.motorTorque());
    }
}

void LoaderDrive::park() {
    for (const auto* axle : {&WColForward, &WColBack}) {
        for (const Ref<WheelCollider>& col : *axle) {
            col->setMotorTorque(0);
            col->setBrakeTorque(braking_on_the_go);
        }
    }
    starSCar = 0;
}

// The floor holds at every frame, so a raised minimum is heard at once.
void LoaderDrive::SoundLoader() {
    AudioSource& source = *audioSourceCar;
    const float speed = glm::length(rg->velocity());
    // With topSpeed 8 and a speed of 4, t is 0.5, so a pitch range of 1 to 2 gives a target of
    // 1.5. A topSpeed of zero or less gives minPitch.
    const float t = topSpeed > 0 ? math::clamp01(speed / topSpeed) : 0.0f;
    const float target = minPitch + (maxPitch - minPitch) * t;
    const float smoothed = math::lerp(source.pitch(), target, Time::deltaTime() * pitchRate);
    source.setPitch(std::max(smoothed, minPitch));
}

} // namespace jobsite::game
