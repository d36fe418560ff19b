#pragma once
// A semi-trailer: the coupling key of the key table couples it to the truck's fifth wheel with
// its configurable joint when the two coupling points are close (and uncouples it anywhere),
// only while the truck engine runs; coupling raises the support legs and uncoupling lowers
// them. Parked (uncoupled) it stands on its legs with its spring brakes on, and the fifth
// wheel guides the kingpin into its jaws: a truck backed under it at any throttle is stopped
// with its coupling point under the kingpin. It places and spins its wheel models from their
// colliders by ray casts. The truck-crane power reads key_joinTrailer_Bool before it shows the
// second trailer.
#include "engine/core/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <array>
#include <memory>
#include <vector>

namespace jobsite {
class AudioClip;
class AudioSource;
class RigidBody;
class SceneObject;
class UIImage;
class WheelCollider;
} // namespace jobsite

namespace jobsite::game {

class CouplingNotice;
class KeyController;
class ONOFFTruckCrane;

class Trailer : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Places every wheel model on the ground under its collider (or hanging at full travel)
    // and spins it by the collider's rpm. Each frame.
    void WheelTrailer();
    // Connects the joint to the truck, raises the legs, gives the wheels their motor torque.
    void JointTrailerTruckON();
    // Frees the trailer from the truck, lowers the legs, takes the torque off.
    void JointTrailerTruckOFF();

    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScript; // its startTruck_Bool: true while the truck is off
    std::vector<Ref<Transform>> wTransform;     // wheel models, index by index with wCol
    std::vector<Ref<WheelCollider>> wCol;
    Ref<Transform> centerOfMass; // local position × the trailer's scale: the body's centre of mass
    float motorTrailer = 0;      // N·m on grounded wheels: 0.01 coupled, 0 uncoupled
    float parkingBrakeTorque = 0; // N·m on each wheel while uncoupled (spring brakes)
    std::vector<float> rotValue;  // spin of each wheel model, degrees
    Ref<UIImage> iconPoint;       // coupling hint, shown while coupling is possible
    Ref<CouplingNotice> notice;   // answers the coupling key; may be absent
    Ref<SceneObject> pointTruck;
    Ref<SceneObject> pointTrailer;
    float dist = 0;                   // metres between the coupling points, last measured
    bool onKey = false;               // close enough, and uncoupled
    bool key_joinTrailer_Bool = true; // uncoupled: the next coupling key press couples
    Ref<RigidBody> truck;
    Ref<ConfigurableJoint> trailerJoint;
    Ref<SceneObject> standTrailer;   // the support legs
    Vec3 standTrailer_UP{0, 0, 0};   // legs' local position while coupled
    Vec3 standTrailer_DOWN{0, 0, 0}; // legs' local position while uncoupled
    Ref<AudioSource> soundTrailer;
    std::shared_ptr<AudioClip> soundTrailer_Clip;

private:
    // What this trailer does with a press of the coupling key, told to the notice.
    void answerCouplingKey();
    // Another trailer of the same truck is in tow, or left it on this very press.
    bool truckTowsAnother() const;
    // A joint without a connected body holds its body to the world, which would hang the
    // uncoupled trailer where it stopped: its axes are let free instead, so the legs carry it.
    void holdToTruck(bool held);
    // The fifth wheel's mouth and jaws: while parked, a truck point that comes in under the
    // kingpin is slowed so that it stops at the pin, and led sideways onto it. The parked
    // trailer's brakes and legs take the stop, so it is the truck that stops. Physics step.
    void guideIntoJaws();

    std::array<ConfigurableJointMotion, 6> coupledMotion_{};
    int changedFrame_ = -1; // the frame it last coupled or uncoupled
};

} // namespace jobsite::game
