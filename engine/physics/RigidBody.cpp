/*
 * Holds a body's settings and motion in s_ and forwards them to its Bullet body while that is in
 * the world. Mass, the kinematic flag and the centre of mass go through changed(), since they need
 * a rebuild; velocities and forces act on the Bullet body directly. With no live body, velocities
 * stay in s_ and plain forces gather in the pending fields. onEnable() must have found a scene
 * before any change reaches the simulation, and pullState() copies the live motion back before the
 * fields are described.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {
namespace {

// The Bullet body when it takes part in the simulation.
btRigidBody* live(physics::BodyRecord* r) {
    // Covers a missing record, a record with no Bullet body and a body outside the world, so
    // callers need a single null check.
    return r && r->rb && r->inWorld ? r->rb.get() : nullptr;
}

} // namespace

void RigidBody::onEnable() {
    // With no scene there is no physics service; world_ stays null and the setters merely store
    // their values.
    if (!object().scene()) {
        return;
    }
    world_ = &object().scene()->service<PhysicsWorld>();
    world_->bullet().addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) {
        world_->bullet().removeBody(*this);
    }
    // From here on the setters no longer reach the simulation.
    world_ = nullptr;
}

void RigidBody::changed() {
    if (world_) {
        world_->bullet().bodyChanged(*this);
    }
}

void RigidBody::setMass(float kg) {
    // An unchanged value returns early, because changed() costs a rebuild.
    if (kg != s_.mass) {
        s_.mass = kg;
        changed();
    }
}

void RigidBody::setKinematic(bool on) {
    if (on != s_.isKinematic) {
        s_.isKinematic = on;
        changed();
    }
}

void RigidBody::setUseGravity(bool on) {
    s_.useGravity = on;
    if (world_) {
        world_->bullet().bodySettingsChanged(*this);
    }
}

void RigidBody::setDrag(float perSecond) {
    s_.drag = perSecond;
}

void RigidBody::setAngularDrag(float perSecond) {
    s_.angularDrag = perSecond;
}

void RigidBody::setFreezeRotation(bool on) {
    s_.freezeRotation = on;
    if (world_) {
        world_->bullet().bodySettingsChanged(*this);
    }
}

void RigidBody::setSleepThreshold(float metresPerSecond) {
    s_.sleepThreshold = metresPerSecond;
    if (world_) {
        world_->bullet().bodySettingsChanged(*this);
    }
}

Vec3 RigidBody::centerOfMass() const {
    // An explicit centre wins, then the one in the simulation's record, then the object's origin.
    if (s_.centerOfMassSet) {
        return s_.centerOfMass;
    }
    return record_ ? record_->com : Vec3(0, 0, 0);
}

void RigidBody::setCenterOfMass(Vec3 local) {
    s_.centerOfMass = local;
    // Without the flag, pullState() would replace this value with the record's centre.
    s_.centerOfMassSet = true;
    changed();
}

void RigidBody::resetCenterOfMass() {
    s_.centerOfMassSet = false;
    changed();
}

Vec3 RigidBody::worldCenterOfMass() const {
    // Rotation and position only, no scale: local (0, 1, 0) on an object at (5, 0, 0) turned 90
    // degrees about z gives (4, 0, 0).
    return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 RigidBody::velocity() const {
    if (btRigidBody* rb = live(record_)) {
        return physics::toVec(rb->getLinearVelocity());
    }
    return s_.velocity;
}

void RigidBody::setVelocity(Vec3 v) {
    // Both copies are written, so the comparison with applied_ does not take this for a direct
    // edit of the field.
    s_.velocity = applied_.velocity = v;
    if (btRigidBody* rb = live(record_); rb && !record_->builtKinematic) {
        rb->setLinearVelocity(physics::toBt(v));
        // Bullet does not move a sleeping body, so the new velocity would have no effect without
        // waking it.
        rb->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* rb = live(record_)) {
        return physics::toVec(rb->getAngularVelocity());
    }
    return s_.angularVelocity;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    s_.angularVelocity = applied_.angularVelocity = w;
    if (btRigidBody* rb = live(record_); rb && !record_->builtKinematic) {
        rb->setAngularVelocity(physics::toBt(w));
        rb->activate(true);
    }
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    if (btRigidBody* rb = live(record_)) {
        // Bullet expects the offset from the centre of mass in world axes, not a point in the
        // body's frame.
        return physics::toVec(
            rb->getVelocityInLocalPoint(physics::toBt(worldPoint) - rb->getCenterOfMassPosition()));
    }
    // The same rigid-body formula from stored values: angular velocity (0, 2, 0) at offset (1, 0,
    // 0) adds (0, 0, -2).
    return s_.velocity + glm::cross(s_.angularVelocity, worldPoint - worldCenterOfMass());
}

// Reduces the four modes to two paths. Acceleration becomes a force (3 m/s² on 10 kg is 30 N),
// which Bullet accumulates for the step; Impulse becomes a velocity change (20 N·s on 10 kg is 2
// m/s), which takes effect at once through setVelocity().
void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (s_.isKinematic) {
        return;
    }
    btRigidBody* rb = live(record_);
    float mass = s_.mass;
    switch (mode) {
    case ForceMode::Acceleration:
        force *= mass;
        [[fallthrough]];
    case ForceMode::Force:
        if (rb) {
            rb->applyCentralForce(physics::toBt(force));
            rb->activate(true);
        } else {
            pendingForce_ += force;
        }
        break;
    case ForceMode::Impulse:
        force /= mass;
        [[fallthrough]];
    case ForceMode::VelocityChange:
        setVelocity(velocity() + force);
        break;
    }
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    if (s_.isKinematic) {
        return;
    }
    btRigidBody* rb = live(record_);
    if (!rb) {
        // A plain torque can wait for the body to exist; the other modes are dropped here.
        if (mode == ForceMode::Force) {
            pendingTorque_ += torque;
        }
        return;
    }
    btVector3 t = physics::toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Through the inertia, so that the change in angular velocity is what was asked.
        btMatrix3x3 invI = rb->getInvInertiaTensorWorld();
        // A body that cannot turn about some axis has no invertible tensor, and no torque could
        // give it the requested change.
        if (invI.determinant() == 0) {
            return;
        }
        // Multiplying by the inertia yields a torque for Acceleration and an angular impulse for
        // VelocityChange.
        t = invI.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb->applyTorque(t);
    } else {
        rb->applyTorqueImpulse(t);
    }
    rb->activate(true);
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* rb = live(record_);
    // Without a live body there is no lever arm to use, so the force acts centrally; addForce()
    // itself ignores kinematic bodies.
    if (s_.isKinematic || !rb) {
        addForce(force, mode);
        return;
    }
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scaled by mass, the two mass-independent modes become a force and an impulse, which the
        // calls below take.
        force *= s_.mass;
    }
    btVector3 rel = physics::toBt(worldPoint) - rb->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb->applyForce(physics::toBt(force), rel);
    } else {
        rb->applyImpulse(physics::toBt(force), rel);
    }
    rb->activate(true);
}

bool RigidBody::isSleeping() const {
    btRigidBody* rb = live(record_);
    // A body that is not live counts as awake.
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (btRigidBody* rb = live(record_)) {
        rb->activate(true);
    }
}

void RigidBody::pullState() {
    if (btRigidBody* rb = live(record_)) {
        // Writing both copies keeps motion produced by the simulation from looking like an outside
        // edit. With no live body the stored values stand.
        s_.velocity = applied_.velocity = physics::toVec(rb->getLinearVelocity());
        s_.angularVelocity = applied_.angularVelocity = physics::toVec(rb->getAngularVelocity());
    }
    // Shows the computed centre in the field while leaving the flag clear, so it keeps following
    // the record.
    if (!s_.centerOfMassSet && record_) {
        s_.centerOfMass = applied_.centerOfMass = record_->com;
    }
}

void RigidBody::describe(Describe& d) {
    // Has to come before the fields are visited: readers get the live motion, and a value written
    // by the visitor is not overwritten.
    pullState();
    d.field("mass", s_.mass);
    d.field("isKinematic", s_.isKinematic);
    d.field("useGravity", s_.useGravity);
    d.field("drag", s_.drag);
    d.field("angularDrag", s_.angularDrag);
    d.field("centerOfMass", s_.centerOfMass);
    d.field("freezeRotation", s_.freezeRotation);
    d.field("sleepThreshold", s_.sleepThreshold);
    d.field("velocity", s_.velocity);
    d.field("angularVelocity", s_.angularVelocity);
    if (world_) {
        world_->bullet().fieldsExposed();
    }
}

} // namespace jobsite
