#include "game/crane/SuperstructureLoads.h"

#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/HookLoad.h"
#include "game/crane/PartMass.h"

#include <algorithm>

namespace jobsite::game {
namespace {
constexpr float kGravity = 9.81f; // m/s²
// The rope's force swings step by step (a jerk, a bounce at the rope's end), and handed on
// as it is it rocks the truck, which jerks the boom head and the rope harder: the two feed
// each other until the truck is thrown about. So the truck gets the weight hanging on the
// rope, times the share of it the rope held lately, averaged over about this long.
constexpr float kShareSmoothing = 0.3f; // seconds
constexpr float kWakeForce = 50.0f;     // N of change in the rope's pull that wakes the truck
constexpr float kWakeMove = 0.002f;     // m the slewing parts' centre may move unnoticed
} // namespace

void SuperstructureLoads::describe(Describe& d) {
    d.field("hook", hook);
    d.field("boomHead", boomHead);
    d.field("carrier", carrier);
    d.field("share", share);
    d.field("pull", pull);
    d.field("slewingMass", slewingMass);
    d.field("slewingCenter", slewingCenter);
}

void SuperstructureLoads::start() {
    for (PartMass* part : object().getComponentsInChildren<PartMass>(true)) {
        parts_.emplace_back(*part);
    }
    if (!carrier) {
        for (Transform* t = object().transform().parent(); t; t = t->parent()) {
            if (auto* body = t->object().getComponent<RigidBody>(); body && !body->isKinematic()) {
                carrier = body;
                break;
            }
        }
    }
    // The crane starts stowed for the road.
    if (carrier) {
        stowedCenter_ = carrier->transform().inverseTransformPoint(partsCenter());
    }
}

Vec3 SuperstructureLoads::partsCenter() {
    std::erase_if(parts_, [](const Ref<PartMass>& p) { return !p; });
    slewingMass = 0;
    Vec3 moment{0, 0, 0};
    for (const Ref<PartMass>& part : parts_) {
        slewingMass += part->mass;
        moment += part->mass * part->worldCenter();
    }
    return slewingMass > 0 ? moment / slewingMass : object().transform().position();
}

Vec3 SuperstructureLoads::ropePull() const {
    Vec3 pull{0, 0, 0};
    if (!hook || !boomHead) {
        return pull;
    }
    for (ConfigurableJoint* rope : hook->getComponents<ConfigurableJoint>()) {
        if (rope->connectedBody() == boomHead.get()) {
            pull -= rope->reactionForce(); // what held the hook up pulls the head down
        }
    }
    return pull;
}

Vec3 SuperstructureLoads::ropeTop() const {
    const Transform& head = boomHead->transform();
    if (hook) {
        for (ConfigurableJoint* rope : hook->getComponents<ConfigurableJoint>()) {
            if (rope->connectedBody() == boomHead.get()) {
                return head.transformPoint(rope->connectedAnchor());
            }
        }
    }
    return head.position();
}

void SuperstructureLoads::fixedUpdate() {
    if (!carrier) {
        return;
    }
    const Vec3 lastPull = pull;
    const Vec3 lastCenter = slewingCenter;
    RigidBody* hookBody = hook ? hook->getComponent<RigidBody>() : nullptr;
    if (boomHead && hookBody) {
        const float weight = kGravity * (hookBody->mass() + HookLoad::of(*hookBody).hangingMass());
        // Smoothed before it is clamped: the solver's rope force on a heavy load under the
        // light hook block swings from step to step (twice the weight, then nothing or less),
        // but over time it holds up what hangs, no more, no less.
        const float held = weight > 0 ? -ropePull().y / weight : 0;
        heldMean_ += (held - heldMean_) * std::min(1.0f, Time::fixedDeltaTime() / kShareSmoothing);
        share = std::clamp(heldMean_, 0.0f, 1.0f);
        pull = {0, -weight * share, 0};
        if (share > 0) {
            carrier->addForceAtPosition(pull, ropeTop());
        }
    }
    slewingCenter = partsCenter();
    if (slewingMass > 0) {
        // The carrier's centre of mass is the whole machine's with the crane stowed (it drives
        // that way), so the slewing parts' weight acts there, moved by as far as slewing,
        // luffing and telescoping have moved their centre since. Stowed it is no torque at
        // all, which keeps a truck on its pads from walking.
        const Transform& body = carrier->transform();
        const Vec3 moved =
            body.transformDirection(body.inverseTransformPoint(slewingCenter) - stowedCenter_);
        carrier->addForceAtPosition({0, -slewingMass * kGravity, 0},
                                    carrier->worldCenterOfMass() + moved);
    }
    // A truck that has come to rest on its pads sleeps, and a sleeping body takes no force:
    // a heavier load, or the boom moved, must wake it, or it would stand under any load.
    if (glm::length(pull - lastPull) > kWakeForce ||
        glm::length(slewingCenter - lastCenter) > kWakeMove) {
        carrier->wakeUp();
    }
}

} // namespace jobsite::game
