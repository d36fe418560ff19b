#include "game/crane/SuperstructureLoads.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {
namespace {
constexpr float kGravity = 9.81f; // m/s²
}

void SuperstructureLoads::describe(Describe& d) {
    d.field("hook", hook);
    d.field("boomHead", boomHead);
    d.field("counterweight", counterweight);
    d.field("counterweightMass", counterweightMass);
    d.field("carrier", carrier);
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
    if (boomHead) {
        const Vec3 pull = ropePull();
        if (glm::length(pull) > 0) {
            carrier->addForceAtPosition(pull, boomHead->transform().position());
        }
    }
    if (counterweight && counterweightMass > 0) {
        carrier->addForceAtPosition({0, -counterweightMass * kGravity, 0},
                                    counterweight->position());
    }
}

} // namespace jobsite::game
