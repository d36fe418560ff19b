/*
 * Keeps a list of the joints by which cargo hangs on the hook and sums the masses of their bodies.
 * A joint is listed once however often it is hung, so its cargo is not weighed twice, and joints
 * that are gone are dropped at the next weighing.
 */
#include "game/crane/HookLoad.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace jobsite::game {

HookLoad& HookLoad::of(RigidBody& hook) {
    SceneObject& o = hook.object();
    if (auto* record = o.getComponent<HookLoad>()) {
        return *record;
    }
    return *o.addComponent<HookLoad>();
}

void HookLoad::hang(FixedJoint& joint) {
    if (std::none_of(joints_.begin(), joints_.end(),
                     [&](const Ref<FixedJoint>& j) { return j.get() == &joint; })) {
        joints_.emplace_back(joint);
    }
}

float HookLoad::hangingMass() {
    const RigidBody* hook = object().getComponent<RigidBody>();
    std::erase_if(joints_, [](const Ref<FixedJoint>& j) { return !j; });
    float kg = 0;
    for (const Ref<FixedJoint>& joint : joints_) {
        // A joint skipped here stays listed, so it counts again once it is re-enabled.
        if (!hook || joint->connectedBody() != hook || !joint->isActiveAndEnabled()) {
            continue;
        }
        if (auto* body = joint->object().getComponent<RigidBody>()) {
            kg += body->mass();
        }
    }
    return kg;
}

} // namespace jobsite::game
