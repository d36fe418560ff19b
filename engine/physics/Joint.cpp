/*
 * Ties a joint component to its scene's Bullet world: onEnable registers it, setters request a
 * rebuild through changed(), and onDisable removes it. Edits made while world_ is null are only
 * stored.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {

RigidBody* Joint::connectedBody() const {
    return connectedBody_.get();
}

void Joint::setConnectedBody(RigidBody* body) {
    // A change has the joint built again from the poses at the next step, so assigning the same
    // body must not count as one.
    if (body != connectedBody_.get()) {
        connectedBody_ = body;
        changed();
    }
}

void Joint::setEnableCollision(bool on) {
    if (on != enableCollision_) {
        enableCollision_ = on;
        changed();
    }
}

void Joint::changed() {
    if (world_) {
        world_->bullet().jointChanged(*this);
    }
}

void Joint::describe(Describe& d) {
    d.field("connectedBody", connectedBody_);
    d.field("enableCollision", enableCollision_);
    // Content written through d never reaches changed(), so the world is told to compare the
    // fields itself.
    if (world_) {
        world_->bullet().fieldsExposed();
    }
}

void Joint::onEnable() {
    if (!object().scene()) {
        return;
    }
    world_ = &object().scene()->service<PhysicsWorld>();
    world_->bullet().addJoint(*this);
}

void Joint::onDisable() {
    if (world_) {
        world_->bullet().removeJoint(*this);
    }
    world_ = nullptr;
}

} // namespace jobsite
