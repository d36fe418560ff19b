#include "game/crane/SuperstructureLoads.h"

#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/LoadMomentIndicator.h"

#include <algorithm>

namespace jobsite::game {
namespace {
constexpr float kGravity = 9.81f; // m/s²
// The rope's force swings step by step (a jerk, a bounce at the rope's end), and handed on
// as it is it rocks the truck, which jerks the boom head and the rope harder: the two feed
// each other until the truck is thrown about. So the truck gets the weight hanging on the
// rope, times the share of it the rope held lately, averaged over about this long.
constexpr float kShareSmoothing = 0.3f; // seconds
} // namespace

void SuperstructureLoads::describe(Describe& d) {
    d.field("hook", hook);
    d.field("boomHead", boomHead);
    d.field("superstructureMass", superstructureMass);
    d.field("carrier", carrier);
    d.field("share", share);
    d.field("pull", pull);
}

void SuperstructureLoads::start() {
    if (carrier) {
        return;
    }
    for (Transform* t = object().transform().parent(); t; t = t->parent()) {
        if (auto* body = t->object().getComponent<RigidBody>(); body && !body->isKinematic()) {
            carrier = body;
            return;
        }
    }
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

void SuperstructureLoads::fixedUpdate() {
    if (!carrier) {
        return;
    }
    RigidBody* hookBody = hook ? hook->getComponent<RigidBody>() : nullptr;
    if (boomHead && hookBody) {
        const float weight =
            kGravity * (hookBody->mass() + LoadMomentIndicator::hangingMass(*hookBody));
        // Smoothed before it is clamped: the solver's rope force on a heavy load under the
        // light hook block swings from step to step (twice the weight, then nothing or less),
        // but over time it holds up what hangs, no more, no less.
        const float held = weight > 0 ? -ropePull().y / weight : 0;
        heldMean_ += (held - heldMean_) * std::min(1.0f, Time::fixedDeltaTime() / kShareSmoothing);
        share = std::clamp(heldMean_, 0.0f, 1.0f);
        pull = {0, -weight * share, 0};
        if (share > 0) {
            carrier->addForceAtPosition(pull, boomHead->transform().position());
        }
    }
    if (superstructureMass > 0) {
        carrier->addForce({0, -superstructureMass * kGravity, 0});
    }
}

} // namespace jobsite::game
