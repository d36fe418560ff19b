#pragma once
// Base of the joints: it ties the RigidBody on its own object to `connectedBody`, or to the
// world when there is none. The joint is built at the next physics step after it is added or
// changed, from the poses at that moment; removing it (destroy) frees the bodies at the end
// of the frame. An object may carry several joints.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace jobsite {

class PhysicsWorld;
class RigidBody;
namespace physics {
struct JointRecord;
class BulletWorld;
} // namespace physics

class Joint : public Component {
public:
    RigidBody* connectedBody() const;
    void setConnectedBody(RigidBody* body);
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    physics::JointRecord* record() const { return record_; }

    // Force (N, world) the joint put on its own body during the last physics step; the
    // connected body (or the world) took the opposite. Zero before the joint's first step.
    Vec3 reactionForce() const { return reactionForce_; }

protected:
    // Rebuild the joint at the next step.
    void changed();
    PhysicsWorld* world_ = nullptr;

private:
    friend class physics::BulletWorld;
    Ref<RigidBody> connectedBody_;
    bool enableCollision_ = false;
    physics::JointRecord* record_ = nullptr;
    Vec3 reactionForce_{0, 0, 0};
};

} // namespace jobsite
