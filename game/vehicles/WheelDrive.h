#pragma once
// What the wheel-collider drive controllers share: throttle and steering from the "Vertical"
// and "Horizontal" axes each physics step, steer on the front wheels, motor and brake torque
// on the rear ones, wheel models that follow their colliders, and the engine pitch. The
// controllers (CarControllerTruck, CarControllerCrane, CarControllerEX) add their own keys,
// frame work and fields around it.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/vehicles/WheelData.h"

#include <memory>
#include <vector>

namespace jobsite {
class AudioClip;
class AudioSource;
class RigidBody;
class SceneObject;
class WheelCollider;
} // namespace jobsite

namespace jobsite::game {

class WheelDrive : public Behaviour {
public:
    // Steering, throttle, the coasting brake and the hand brake on the colliders; stores accel
    // in starSCar. Physics step only (the hand brake's release is this frame's key edge).
    void CarMove(float accel, float steer);
    // Places and spins every wheel model by its collider; feeds the needle where the
    // controller has one. Physics step only (spins by the fixed step).
    void UpdateWheels();
    // One frame of engine pitch smoothing toward maxPitch under throttle, else minPitch.
    void SoundCar();
    WheelData SetupWheels(Transform& wheel, WheelCollider& col);
    // The spin angle after dtSeconds at `rpm`, wrapped into [0, 360].
    static float advanceSpin(float degrees, float rpm, float dtSeconds);

    Ref<RigidBody> rg;
    std::vector<Ref<WheelCollider>> WColForward; // steered
    std::vector<Ref<WheelCollider>> WColBack;    // driven and braked
    std::vector<Ref<Transform>> wheelsF;         // models, index by index with WColForward
    std::vector<Ref<Transform>> wheelsB;         // models, index by index with WColBack
    float wheelOffset = 0.1f;                    // model drop below its start without contact
    float wheelRadius = 0.13f;                   // model centre above a contact point
    float maxSteer = 30;                         // degrees at full axis
    float maxAccel = 25;                         // motor torque at full throttle, N·m
    float maxBrake = 50;                         // hand-brake torque, N·m
    float braking_on_the_go = 980;               // brake torque while the throttle is 0, N·m
    Ref<Transform> COM;                          // its local position: the centre of mass
    std::vector<WheelData> wheels;               // front wheels, then rear; built at start
    float startPitch = 1;
    float minPitch = 0; // idle engine pitch
    float maxPitch = 0; // engine pitch under throttle
    Ref<AudioSource> audioSourceCar;
    float starSCar = 0; // throttle of the last physics step, -1..1

    // The needle from the body's speed, if this machine feeds it; also while switched off.
    void feedNeedle() const;

protected:
    // The fields from rg to starSCar, in that order.
    void describeDrive(Describe& d);
    // Engine pitch, centre of mass, wheel records.
    void setUpDrive();
    // One physics step: the axes, CarMove, UpdateWheels.
    void drive();

    // The needle from the body's speed; the scale ends at 29 m/s.
    void showSpeed() const;
    // The audio source on `carrier` (the horn and lift sounds' object); throws
    // MissingReference when it has none.
    static AudioSource& soundOf(const Ref<SceneObject>& carrier);
    // The horn: on the frame `key` goes down, if armed, `carrier`'s source plays `clip` once.
    static void hornStep(KeyCode key, bool armed, const Ref<SceneObject>& carrier,
                         const std::shared_ptr<AudioClip>& clip);

    virtual KeyCode handBrakeKey() const = 0;
    virtual bool feedsNeedle() const = 0;
};

} // namespace jobsite::game
