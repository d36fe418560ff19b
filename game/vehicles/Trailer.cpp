#include "game/vehicles/Trailer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CouplingNotice.h"
#include "game/vehicles/ONOFFTruckCrane.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace jobsite::game {

namespace {
constexpr float kCouplingReach = 0.1f;  // metres between the coupling points
constexpr float kCoupledTorque = 0.01f; // N·m on grounded wheels while in tow: a token drive

// The fifth wheel's mouth, in the truck coupling point's frame: the kingpin is guided while it
// lies this far behind the point (metres, along the truck), this far to either side and this
// far above or below.
constexpr float kMouthDepth = 1.5f;
constexpr float kMouthHalfWidth = 0.35f;
constexpr float kMouthHalfHeight = 0.25f;
constexpr float kThroatOvershoot = 0.3f; // metres past the pin the jaws still push back
constexpr float kAlignedCos = 0.9f;      // headings within about 25 degrees
// Closing speed allowed at a distance d to go: at most sqrt(2 a d), so that a truck coming in
// at full throttle is braked over the ramps, and d / kSettle near the pin, so that it comes to
// rest on it instead of bouncing off.
constexpr float kStopDecel = 9.0f; // m/s²
constexpr float kSettle = 0.1f;    // seconds
// Sideways the point is led onto the pin at most this fast, over about kCentreTime.
constexpr float kCentreSpeed = 0.6f; // m/s
constexpr float kCentreTime = 0.25f; // seconds
constexpr float kLeaving = 0.05f;    // m/s away from the pin: the truck is pulling away
} // namespace

void Trailer::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("oNOFFTruckCraneScript", oNOFFTruckCraneScript);
    d.field("wTransform", wTransform);
    d.field("wCol", wCol);
    d.field("centerOfMass", centerOfMass);
    d.field("motorTrailer", motorTrailer);
    d.field("parkingBrakeTorque", parkingBrakeTorque);
    d.field("rotValue", rotValue);
    d.field("iconPoint", iconPoint);
    d.field("notice", notice);
    d.field("pointTruck", pointTruck);
    d.field("pointTrailer", pointTrailer);
    d.field("dist", dist);
    d.field("onKey", onKey);
    d.field("key_joinTrailer_Bool", key_joinTrailer_Bool);
    d.field("truck", truck);
    d.field("trailerJoint", trailerJoint);
    d.field("standTrailer", standTrailer);
    d.field("standTrailer_UP", standTrailer_UP);
    d.field("standTrailer_DOWN", standTrailer_DOWN);
    d.field("soundTrailer", soundTrailer);
    d.field("soundTrailer_Clip", soundTrailer_Clip);
}

void Trailer::start() {
    // WheelTrailer indexes this by collider, so it needs one entry for each, and colliders must
    // not be added after start.
    rotValue.assign(wCol.size(), 0.0f);
    if (wTransform.size() != wCol.size()) {
        logLine(path() + ": " + std::to_string(wCol.size()) + " wheel colliders but " +
                std::to_string(wTransform.size()) + " wheel models; only pairs are placed");
    }
    if (auto* body = object().getComponent<RigidBody>()) {
        body->setCenterOfMass(centerOfMass->localPosition() * transform().localScale());
    }
    if (ConfigurableJoint* joint = trailerJoint.get()) {
        // The configured motions must be copied before holdToTruck runs: for an uncoupled trailer
        // it overwrites all six axes with Free, and the coupling's real limits would be lost.
        for (int axis = 0; axis < 6; ++axis) {
            coupledMotion_[axis] = joint->motion(axis);
        }
        holdToTruck(!key_joinTrailer_Bool);
    }
}

void Trailer::update() {
    WheelTrailer();
    // A lost coupling point leaves the last distance standing.
    if (SceneObject* point = pointTrailer.get()) {
        dist = glm::distance(point->transform().position(), pointTruck->transform().position());
    }
    onKey = dist < kCouplingReach && key_joinTrailer_Bool;
    iconPoint->setEnabled(onKey);

    if (Input::getKeyDown(keyControllerScript->joinTrailer)) {
        answerCouplingKey();
    }
}

void Trailer::answerCouplingKey() {
    using Answer = CouplingNotice::Answer;
    const bool truckRuns = !oNOFFTruckCraneScript->startTruck_Bool;
    const bool wasCoupled = !key_joinTrailer_Bool;
    Answer answer = Answer::NotUnder;
    if (!truckRuns) {
        answer = Answer::EngineOff;
    } else if (wasCoupled) {
        key_joinTrailer_Bool = true;
        JointTrailerTruckOFF();
        soundTrailer->playOneShot(soundTrailer_Clip, 1);
        answer = Answer::Uncoupled;
    } else if (onKey && truckTowsAnother()) {
        // Two trailers on one fifth wheel would be a rig no one could drive.
        answer = Answer::AlreadyTowing;
    } else if (onKey) {
        iconPoint->setEnabled(false);
        key_joinTrailer_Bool = false;
        JointTrailerTruckON();
        soundTrailer->playOneShot(soundTrailer_Clip, 1);
        answer = Answer::Coupled;
    }
    if (answer == Answer::Coupled || answer == Answer::Uncoupled) {
        changedFrame_ = Time::frameCount();
    }
    if (CouplingNotice* line = notice.get()) {
        line->tell(answer, dist, wasCoupled);
    }
}

bool Trailer::truckTowsAnother() const {
    for (const Trailer* other : findAll<Trailer>()) {
        if (other != this && other->truck.get() == truck.get() &&
            (!other->key_joinTrailer_Bool || other->changedFrame_ == Time::frameCount())) {
            return true;
        }
    }
    return false;
}

void Trailer::fixedUpdate() {
    const bool parked = key_joinTrailer_Bool;
    for (const Ref<WheelCollider>& col : wCol) {
        col->setMotorTorque(col->isGrounded() ? motorTrailer : 0.0f);
        col->setBrakeTorque(parked ? parkingBrakeTorque : 0.0f);
    }
    if (parked) {
        guideIntoJaws();
    }
}

void Trailer::guideIntoJaws() {
    RigidBody* truckBody = truck.get();
    RigidBody* ownBody = object().getComponent<RigidBody>();
    SceneObject* pin = pointTrailer.get();
    SceneObject* point = pointTruck.get();
    if (!truckBody || !ownBody || !pin || !point || !truckBody->object().activeInHierarchy()) {
        return;
    }
    const Transform& jaws = point->transform();
    if (glm::dot(jaws.forward(), transform().forward()) < kAlignedCos) {
        return;
    }
    const Vec3 pinAt = pin->transform().position();
    const Vec3 pointAt = jaws.position();
    const Vec3 offset = jaws.inverseTransformDirection(pinAt - pointAt);
    const float toGo = -offset.z; // the pin lies behind the point until the truck reaches it
    if (std::fabs(offset.x) > kMouthHalfWidth || std::fabs(offset.y) > kMouthHalfHeight ||
        toGo > kMouthDepth || toGo < -kThroatOvershoot) {
        return;
    }
    const Vec3 back = -jaws.forward();
    const Vec3 side = jaws.right();
    const Vec3 relative = truckBody->pointVelocity(pointAt) - ownBody->pointVelocity(pinAt);
    Vec3 change{0, 0, 0};

    const float closing = glm::dot(relative, back);
    float allowed = toGo / kSettle;
    if (toGo > 0) {
        allowed = std::min(allowed, std::sqrt(2 * kStopDecel * toGo));
    }
    if (closing > allowed) {
        change -= back * (closing - allowed);
    }
    // Sideways only while it comes in or stands: a truck pulling away steers as it likes.
    if (closing > -kLeaving) {
        const float wanted = std::clamp(offset.x / kCentreTime, -kCentreSpeed, kCentreSpeed);
        change += side * (wanted - glm::dot(relative, side));
    }
    truckBody->setVelocity(truckBody->velocity() + change);
}

void Trailer::JointTrailerTruckON() {
    holdToTruck(true);
    trailerJoint->setConnectedBody(truck.get());
    standTrailer->transform().setLocalPosition(standTrailer_UP);
    motorTrailer = kCoupledTorque;
}

// Letting the axes free is as necessary as clearing the body, since a joint with held axes and no
// connected body would pin the trailer to the world.
void Trailer::JointTrailerTruckOFF() {
    trailerJoint->setConnectedBody(nullptr);
    holdToTruck(false);
    standTrailer->transform().setLocalPosition(standTrailer_DOWN);
    motorTrailer = 0;
}

void Trailer::holdToTruck(bool held) {
    ConfigurableJoint& joint = *trailerJoint;
    for (int axis = 0; axis < 6; ++axis) {
        joint.setMotion(axis, held ? coupledMotion_[axis] : ConfigurableJointMotion::Free);
    }
}

// Casts a ray from each collider's centre down its own axis, as far as the tyre's underside at
// full travel. With travel 0.3, radius 0.5 and scale 1 the ray is 0.8 long; a hit 0.6 down puts
// the wheel centre 0.1 below the origin, and a miss leaves it hanging 0.3 below. The y scale
// stands for all axes, so the trailer should be scaled evenly.
void Trailer::WheelTrailer() {
    const float s = transform().localScale().y;
    const float dt = Time::deltaTime();
    for (std::size_t i = 0; i < std::min(wCol.size(), wTransform.size()); ++i) {
        WheelCollider& col = *wCol[i];
        Transform& colFrame = col.transform();
        const Vec3 origin = colFrame.transformPoint(col.center());
        const Vec3 up = colFrame.up();
        RaycastHit hit;
        Vec3 at;
        if (Physics::raycast(origin, -up, hit, (col.suspensionDistance() + col.radius()) * s)) {
            at = hit.point + up * col.radius() * s;
        } else {
            at = origin - up * col.suspensionDistance() * s;
        }
        const Quat frame = colFrame.rotation();
        // The roll takes the quaternion's z component as if it were degrees: next to nothing
        // on a level trailer, a slight lean on a tilted one.
        const Quat spin = math::fromEuler(rotValue[i], 0, frame.z);
        Transform& model = *wTransform[i];
        // The spin is multiplied on the right, so it turns the model about the wheel's own axle
        // after the collider's rotation, steering or tilt included.
        model.setPositionAndRotation(at, frame * spin);
        rotValue[i] += col.rpm() * 4 * dt;
    }
}

} // namespace jobsite::game
