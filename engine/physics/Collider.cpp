/*
 * Keeps a collider's stored fields and its entry in the scene's Bullet world in step. onEnable
 * fills world_ from the object's scene and onDisable clears it; while it is null, edits change
 * only the stored fields. The setters ignore equal values.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {

void Collider::setTrigger(bool on) {
    if (on != isTrigger_) {
        isTrigger_ = on;
        shapeChanged();
    }
}

void Collider::setCenter(Vec3 local) {
    if (local != center_) {
        center_ = local;
        shapeChanged();
    }
}

RigidBody* Collider::attachedRigidbody() const {
    // The nearest body above that takes part in the simulation, as the next step will see it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A RigidBody with no record is passed over and the search continues upward, so an
        // unrecorded body on a child yields to a recorded one on its parent.
        if (auto* body = t->object().getComponent<RigidBody>(); body && body->record()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::shapeChanged() {
    if (world_) {
        world_->bullet().colliderChanged(*this);
    }
}

void Collider::describe(Describe& d) {
    d.field("center", center_);
    d.field("isTrigger", isTrigger_);
    // Writes made through d bypass setCenter and setTrigger.
    if (world_) {
        world_->bullet().fieldsExposed();
    }
}

void Collider::onEnable() {
    if (!object().scene()) {
        return;
    }
    world_ = &object().scene()->service<PhysicsWorld>();
    world_->bullet().addCollider(*this);
}

void Collider::onDisable() {
    if (world_) {
        world_->bullet().removeCollider(*this);
    }
    world_ = nullptr;
}

} // namespace jobsite
