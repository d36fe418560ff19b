#pragma once
// Base of every collider. A collider belongs to the nearest RigidBody on its object or above it;
// without one it is static. A trigger collider takes no part in contacts: it reports
// onTriggerEnter / onTriggerExit to the behaviours of both objects (and of their bodies'
// objects) once per entry and exit, during the physics step.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace jobsite {

class PhysicsWorld;
class RigidBody;
namespace physics {
struct ColliderRecord;
class BulletWorld;
} // namespace physics

// A collider's shape in world units (the object's scale applied), centred on its centre.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::None;
    Vec3 halfExtents{0, 0, 0}; // box
    float radius = 0;          // sphere, capsule, cylinder
    float height = 0;          // capsule (tip to tip), cylinder
    int axis = 1;              // capsule and cylinder: 0 = x, 1 = y, 2 = z
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    Vec3 center() const { return center_; } // in the object's local space (scaled)
    void setCenter(Vec3 local);
    // The body this collider moves with, or null when static.
    RigidBody* attachedRigidbody() const;

    virtual ColliderShape shape(Vec3 lossyScale) const = 0;

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    physics::ColliderRecord* record() const { return record_; }

protected:
    // Subclasses call this when a size changes; the centre and trigger flag call it too.
    virtual void shapeChanged();

    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;

private:
    friend class physics::BulletWorld;
    physics::ColliderRecord* record_ = nullptr;
};

} // namespace jobsite
