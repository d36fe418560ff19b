/*
 * Ties a wheel to its scene's physics world and reports what the simulation last wrote into it.
 * Enabling registers the wheel with the Bullet world and disabling removes it. In between, a
 * changed torque, steer angle or shape wakes the attached body, because WheelSolver skips dynamic
 * bodies that are asleep.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace jobsite {

void WheelCollider::onEnable() {
    if (!object().scene()) {
        return;
    }
    world_ = &object().scene()->service<PhysicsWorld>();
    world_->bullet().addWheel(*this);
    seenInputs_ = inputs(); // its body wakes as the wheel joins
}

void WheelCollider::onDisable() {
    if (world_) {
        world_->bullet().removeWheel(*this);
    }
    world_ = nullptr;
    // hit_ keeps its old contact, but getGroundHit now returns false and leaves the caller's
    // struct untouched.
    grounded_ = false;
}

void WheelCollider::wake() {
    seenInputs_ = inputs();
    if (RigidBody* body = attachedRigidbody()) {
        body->wakeUp();
    }
}

void WheelCollider::shapeChanged() {
    Collider::shapeChanged();
    wake();
}

void WheelCollider::setMotorTorque(float newtonMetres) {
    if (newtonMetres != motorTorque_) {
        motorTorque_ = newtonMetres;
        wake();
    }
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    // Clamped before the comparison, so -5 on a released brake counts as 0 and wakes nothing.
    newtonMetres = std::max(newtonMetres, 0.0f);
    if (newtonMetres != brakeTorque_) {
        brakeTorque_ = newtonMetres;
        wake();
    }
}

void WheelCollider::setSteerAngle(float degrees) {
    if (degrees != steerAngle_) {
        steerAngle_ = degrees;
        wake();
    }
}

float WheelCollider::rpm() const {
    return spin_ * 60.0f / (2 * math::kPi);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        return false;
    }
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    // Without a world no step updates springLength_, so the wheel hangs at full travel: 0.3 m at a
    // y scale of 2 gives 0.6 m.
    float length = world_ ? springLength_ : suspensionDistance_ * std::fabs(t.lossyScale().y);
    position = t.transformPoint(center_) - t.up() * length;
    // Applied right to left: spin about the axle, then steering, then the object's rotation, so
    // the axle turns with the steering.
    rotation = t.rotation() * math::angleAxis(steerAngle_, math::kUp) *
               math::angleAxis(spinAngle_ * math::kRadToDeg, math::kRight);
}

void WheelCollider::describe(Describe& d) {
    d.field("center", center_);
    d.field("radius", radius_);
    d.field("suspensionDistance", suspensionDistance_);
    d.field("suspensionSpring", spring_);
    d.field("mass", mass_);
    d.field("wheelDampingRate", dampingRate_);
    d.field("forwardFriction", forwardFriction_);
    d.field("sidewaysFriction", sidewaysFriction_);
    d.field("motorTorque", motorTorque_);
    d.field("brakeTorque", brakeTorque_);
    d.field("steerAngle", steerAngle_);
    // Read only: what the last step measured; writes are dropped.
    rpmField_ = rpm();
    groundedField_ = grounded_;
    d.field("rpm", rpmField_);
    d.field("isGrounded", groundedField_);
    if (world_) {
        // The fields may have been written past the setters, which would have woken the body.
        world_->bullet().fieldsExposed();
    }
}

} // namespace jobsite
