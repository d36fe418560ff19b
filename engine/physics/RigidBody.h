#pragma once
// A simulated body: its object's transform follows the simulation (dynamic) or drives it
// (kinematic). Colliders on the object and on its children, down to the next RigidBody, make
// up its shape. All vectors are world space unless named local; angles in radians per second.
// Values set between physics steps take effect at the next step; reads return the state after
// the last step (or what was set since).
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace jobsite {

class PhysicsWorld;
namespace physics {
struct BodyRecord;
class BulletWorld;
} // namespace physics

class RigidBody : public Component {
public:
    float mass() const { return s_.mass; } // kg
    void setMass(float kg);
    bool isKinematic() const { return s_.isKinematic; }
    // Kinematic: the body follows its transform and pushes others. Clearing the flag hands the
    // body to the simulation at rest (zero velocity).
    void setKinematic(bool on);
    bool useGravity() const { return s_.useGravity; }
    void setUseGravity(bool on);
    // Per second: each step scales the velocity by (1 - drag * step), floored at 0.
    float drag() const { return s_.drag; }
    void setDrag(float perSecond);
    float angularDrag() const { return s_.angularDrag; }
    void setAngularDrag(float perSecond);
    bool freezeRotation() const { return s_.freezeRotation; }
    void setFreezeRotation(bool on);
    // Metres in the object's axes from its origin (not scaled). Until set, the centre of the
    // colliders' volume.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Linear speed (m/s) below which a body left alone falls asleep after 2 s; 0 never sleeps.
    // Bodies on a joint, kinematic bodies and bodies whose wheels are driven never sleep.
    float sleepThreshold() const { return s_.sleepThreshold; }
    void setSleepThreshold(float metresPerSecond);

    Vec3 velocity() const; // m/s
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // rad/s
    void setAngularVelocity(Vec3 w);
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    // The simulation's record of this body; null while it takes no part.
    physics::BodyRecord* record() const { return record_; }

private:
    friend class physics::BulletWorld;
    struct Settings {
        float mass = 1;
        bool isKinematic = false;
        bool useGravity = true;
        float drag = 0;
        float angularDrag = 0.05f;
        Vec3 centerOfMass{0, 0, 0};
        bool centerOfMassSet = false;
        bool freezeRotation = false;
        float sleepThreshold = 0.1f;
        Vec3 velocity{0, 0, 0};
        Vec3 angularVelocity{0, 0, 0};
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    void changed(); // rebuild at the next step
    // Live velocity and centre of mass into the described fields (and the snapshot).
    void pullState();

    // Described fields. Content and automation write them directly; the world compares them
    // with `applied_`, what the simulation last took, after every describe().
    Settings s_;
    Settings applied_;
    PhysicsWorld* world_ = nullptr;
    physics::BodyRecord* record_ = nullptr;
    // Forces added before the body exists in the simulation; applied when it does.
    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingTorque_{0, 0, 0};
};

} // namespace jobsite
