/*
 * Joins the physics world of its object's scene when enabled and leaves it when disabled. The
 * world lists these components by raw pointer, so onDisable has to run before one is destroyed.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {

void ConstantForce::describe(Describe& d) {
    d.field("force", force_);
    d.field("relativeForce", relativeForce_);
    d.field("torque", torque_);
    d.field("relativeTorque", relativeTorque_);
}

void ConstantForce::onEnable() {
    if (!object().scene()) {
        return;
    }
    world_ = &object().scene()->service<PhysicsWorld>();
    world_->bullet().addConstantForce(*this);
}

void ConstantForce::onDisable() {
    if (world_) {
        world_->bullet().removeConstantForce(*this);
    }
    world_ = nullptr;
}

} // namespace jobsite
