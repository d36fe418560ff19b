#pragma once
// Pushes the RigidBody on its object every physics step.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace jobsite {

class PhysicsWorld;

class ConstantForce : public Component {
public:
    Vec3 force() const { return force_; } // N, world
    void setForce(Vec3 newtons) { force_ = newtons; }
    Vec3 relativeForce() const { return relativeForce_; } // N, the body's axes
    void setRelativeForce(Vec3 newtons) { relativeForce_ = newtons; }
    Vec3 torque() const { return torque_; } // N·m, world
    void setTorque(Vec3 newtonMetres) { torque_ = newtonMetres; }
    Vec3 relativeTorque() const { return relativeTorque_; }
    void setRelativeTorque(Vec3 newtonMetres) { relativeTorque_ = newtonMetres; }

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    Vec3 force_{0, 0, 0};
    Vec3 relativeForce_{0, 0, 0};
    Vec3 torque_{0, 0, 0};
    Vec3 relativeTorque_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
};

} // namespace jobsite
