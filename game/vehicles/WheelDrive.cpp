/*
 * Turns axis input into wheel torques and steering, then makes the wheel models, speed needle and
 * engine pitch follow the result. setUpDrive must run first, since UpdateWheels walks the records
 * it builds. In each physics step drive calls CarMove before UpdateWheels, so the models show the
 * steering just set. CarMove leaves the throttle in starSCar, which SoundCar reads on its own
 * frame-time clock.
 */
#include "game/vehicles/WheelDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicles/UISpeedTractor.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {
constexpr float kNeedleTopSpeed = 29; // m/s at the end of the scale
}

void WheelDrive::describeDrive(Describe& d) {
    d.field("rg", rg);
    d.field("WColForward", WColForward);
    d.field("WColBack", WColBack);
    d.field("wheelsF", wheelsF);
    d.field("wheelsB", wheelsB);
    d.field("wheelOffset", wheelOffset);
    d.field("wheelRadius", wheelRadius);
    d.field("maxSteer", maxSteer);
    d.field("maxAccel", maxAccel);
    d.field("maxBrake", maxBrake);
    d.field("braking_on_the_go", braking_on_the_go);
    d.field("COM", COM);
    d.field("wheels", wheels);
    d.field("startPitch", startPitch);
    d.field("minPitch", minPitch);
    d.field("maxPitch", maxPitch);
    d.field("audioSourceCar", audioSourceCar);
    d.field("starSCar", starSCar);
}

void WheelDrive::setUpDrive() {
    audioSourceCar->setPitch(startPitch);
    rg->setCenterOfMass(COM->localPosition());
    // Replaces earlier records, so a second call doesn't append. Front wheels take the first
    // indices and rear wheels follow: with two front colliders, rear wheel 0 is record 2.
    wheels.assign(WColForward.size() + WColBack.size(), WheelData{});
    for (std::size_t i = 0; i < WColForward.size(); ++i) {
        // The checked at() throws when there are fewer models than colliders; surplus models are
        // ignored.
        wheels[i] = SetupWheels(*wheelsF.at(i), *WColForward[i]);
    }
    for (std::size_t i = 0; i < WColBack.size(); ++i) {
        wheels[WColForward.size() + i] = SetupWheels(*wheelsB.at(i), *WColBack[i]);
    }
}

WheelData WheelDrive::SetupWheels(Transform& wheel, WheelCollider& col) {
    WheelData w;
    w.wheelTransform = wheel;
    w.col = col;
    w.wheelStartPos = wheel.localPosition();
    w.rotation = 0;
    return w;
}

void WheelDrive::drive() {
    const float accel = Input::getAxis("Vertical");
    const float steer = Input::getAxis("Horizontal");
    CarMove(accel, steer);
    UpdateWheels();
}

void WheelDrive::CarMove(float accel, float steer) {
    for (const Ref<WheelCollider>& col : WColForward) {
        col->setSteerAngle(maxSteer * steer);
    }
    for (const Ref<WheelCollider>& col : WColBack) {
        if (accel != 0) {
            // Lifts the coasting or hand brake left by an earlier step, which would otherwise work
            // against the motor.
            col->setBrakeTorque(0);
            col->setMotorTorque(maxAccel * accel);
        } else {
            col->setBrakeTorque(braking_on_the_go); // the motor torque stays as it was
        }
    }
    // The hand brake comes last so that it overrides the coasting brake.
    const KeyCode handBrake = handBrakeKey();
    if (Input::getKey(handBrake)) {
        for (const Ref<WheelCollider>& col : WColBack) {
            col->setBrakeTorque(maxBrake);
        }
    } else if (Input::getKeyUp(handBrake)) {
        for (const Ref<WheelCollider>& col : WColBack) {
            col->setBrakeTorque(0);
            col->setMotorTorque(maxAccel * accel);
        }
    }
    starSCar = accel;
}

void WheelDrive::UpdateWheels() {
    const float dt = Time::fixedDeltaTime();
    const Vec3 up = transform().up();
    for (WheelData& w : wheels) {
        Transform& model = *w.wheelTransform;
        WheelCollider& col = *w.col;
        Vec3 p = model.localPosition();
        WheelHit hit;
        if (col.getGroundHit(hit)) {
            // Height of the model's centre over the contact, measured along the vehicle's up axis
            // so that it holds on slopes. At 0.20 with a wheelRadius of 0.13, the model moves down
            // 0.07.
            const float aboveContact = glm::dot(model.position() - hit.point, up);
            p.y -= aboveContact - wheelRadius;
        } else {
            // Taken from the start position, not the current one, so a wheel in the air doesn't
            // sink further with each step.
            p.y = w.wheelStartPos.y - wheelOffset;
        }
        model.setLocalPosition(p);

        w.rotation = advanceSpin(w.rotation, col.rpm(), dt);
        model.setLocalEulerAngles({w.rotation, col.steerAngle(), 90});
    }
    feedNeedle();
}

void WheelDrive::feedNeedle() const {
    if (feedsNeedle()) {
        showSpeed();
    }
}

void WheelDrive::showSpeed() const {
    // The length of the velocity has no sign, so reversing raises the needle as driving forward
    // does.
    UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0, kNeedleTopSpeed);
}

void WheelDrive::hornStep(KeyCode key, bool armed, const Ref<SceneObject>& carrier,
                          const std::shared_ptr<AudioClip>& clip) {
    if (Input::getKeyDown(key) && armed) {
        soundOf(carrier).playOneShot(clip, 1);
    }
}

AudioSource& WheelDrive::soundOf(const Ref<SceneObject>& carrier) {
    AudioSource* source = carrier->getComponent<AudioSource>();
    if (!source) {
        throw MissingReference("no AudioSource on " + carrier->path());
    }
    return *source;
}

// Each rpm is 6 degrees a second. From 350 degrees, 100 rpm for 0.02 s adds 12, and 362 wraps to
// 2. At -100 rpm, 5 becomes -7, whose floor is -1 turn, giving 353.
float WheelDrive::advanceSpin(float degrees, float rpm, float dtSeconds) {
    degrees += dtSeconds * rpm * 360.0f / 60.0f;
    degrees -= 360.0f * std::floor(degrees / 360.0f);
    // Rounding can leave the wrapped value a hair outside the range.
    return math::clamp(degrees, 0.0f, 360.0f);
}

void WheelDrive::SoundCar() {
    const float dt = Time::deltaTime();
    AudioSource& source = *audioSourceCar;
    // Reverse throttle counts too. The pitch closes a share of the remaining gap each frame: from
    // 1 toward 2 with dt 0.02, the share is 0.016 and the pitch 1.016. Clamping the share keeps a
    // long frame from overshooting.
    if (starSCar != 0) {
        source.setPitch(math::lerp(source.pitch(), maxPitch, math::clamp01(dt * 0.8f)));
    } else {
        source.setPitch(math::lerp(source.pitch(), minPitch, math::clamp01(dt * 1.5f)));
    }
}

} // namespace jobsite::game
