/*
 * Copies the crane's rope length into the hook's joint limit, then renews the small upward force,
 * skipping whichever component this object lacks.
 */
#include "game/crane/HookCrane.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/CraneController.h"

namespace jobsite::game {

void HookCrane::describe(Describe& d) {
    d.field("craneControllerScript", craneControllerScript);
    d.handler("UpDownHook", &HookCrane::UpDownHook);
    d.handler("Imp", &HookCrane::Imp);
}

void HookCrane::UpDownHook() {
    if (auto* joint = object().getComponent<ConfigurableJoint>()) {
        SoftJointLimit limit;
        // craneControllerScript is read only once a joint is found, so a hook without a joint does
        // not need it set.
        limit.limit = craneControllerScript->limitHook;
        limit.bounciness = 0;
        limit.contactDistance = 0;
        joint->setLinearLimit(limit);
    }
    Imp();
}

void HookCrane::Imp() {
    if (auto* force = object().getComponent<ConstantForce>()) {
        force->setForce(Vec3(0, 0.01f, 0));
    }
}

} // namespace jobsite::game
