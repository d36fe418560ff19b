#pragma once
// Inside the physics module only: the Bullet world behind a PhysicsWorld and the records that
// tie components to Bullet objects. Nothing outside engine/physics includes this header.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace jobsite {

class Scene;
class RigidBody;
class Collider;
class WheelCollider;
class Joint;
class ConstantForce;
class ConfigurableJoint;
class Transform;

namespace physics {

// Collision filter groups: who may touch whom is decided in the broadphase.
enum FilterGroup : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupTrigger = 64,
    kGroupAll = -1,
};

// What a Bullet collision object's user pointer points at.
enum class ObjectKind : int { Body = 1, Static = 2, Trigger = 3 };

struct BodyRecord;

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}

constexpr float kWorldGravity = -9.81f; // m/s², along y
constexpr float kPoseEpsilon = 1.0e-6f;

// Poses this close are the same pose: nothing to rebuild or move.
inline bool nearlyEqual(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kPoseEpsilon)));
}
inline bool nearlyEqual(Quat a, Quat b) {
    return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) <= kPoseEpsilon;
}

// A kinematic body reads its target pose here; Bullet derives its velocity from the change.
class BodyMotionState : public btMotionState {
public:
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t serial = 0;         // registration order; orders trigger pairs
    BodyRecord* owner = nullptr; // the body it moves with; null when static
    bool dirty = true;           // shape, centre or trigger flag changed
    // Static and trigger colliders are objects of their own.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    uint64_t seenVersion = 0; // transform version the object was placed from
    Vec3 builtScale{1, 1, 1};
    // The described fields the simulation last took (unit scale for the shape).
    Vec3 appliedCenter{0, 0, 0};
    bool appliedTrigger = false;
    ColliderShape appliedShape;
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<BodyMotionState> motion;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderRecord*> colliders; // compound order (or the one shape)
    std::vector<ColliderRecord*> pending;   // owners found by the last structure pass
    std::vector<Vec3> childPositions;       // relative to the centre of mass, body axes
    std::vector<Quat> childRotations;
    bool usesCompound = false;
    bool hasChildObjectColliders = false; // some collider sits on a child object
    std::vector<WheelCollider*> wheels;
    Vec3 com{0, 0, 0}; // centre of mass in the body's axes, metres from its origin
    bool dirty = true;
    bool inWorld = false;
    bool builtKinematic = false;
    uint64_t writtenVersion = 0;
    int depth = 0;
    int joints = 0;
    float lastDt = 0.02f;
    // The pose of the body's object before and after the last step, for drawing between them.
    Vec3 stepFromPosition{0, 0, 0}, stepToPosition{0, 0, 0};
    Quat stepFromRotation{1, 0, 0, 0}, stepToRotation{1, 0, 0, 0};
    bool drawOffsetSet = false;
    // What its joints and contacts did to it over the last step (N, and N·m about the centre
    // of mass); kept for bodies on wheels only.
    btVector3 jointForce{0, 0, 0};
    btVector3 jointTorque{0, 0, 0};
};

// A joint's described fields, to see what content or automation wrote.
struct JointFields {
    const RigidBody* body = nullptr;
    bool enableCollision = false;
    Vec3 anchor{0, 0, 0}, connectedAnchor{0, 0, 0}, axis{0, 0, 0}, secondaryAxis{0, 0, 0};
    bool autoConfigure = true;
    friend bool operator==(const JointFields&, const JointFields&) = default;
};
struct JointLimits {
    ConfigurableJointMotion motion[6] = {};
    SoftJointLimit limits[5];
    friend bool operator==(const JointLimits&, const JointLimits&) = default;
};

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback{}; // summed by the solver over one step
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr; // null: the world
    bool dirty = true;
    bool configured = false; // anchors and reference frame taken from the poses
    bool reportedMissing = false;
    Ref<RigidBody> configuredBody; // what the reference below was taken against
    JointFields appliedFields;
    JointLimits appliedLimits;
    // Reference captured when configured: this body's frame in the connected body's frame
    // (or the world's), object origins, unscaled.
    Vec3 refPosition{0, 0, 0};
    Quat refRotation{1, 0, 0, 0};
    // Configurable joints: the joint frame on this body as built, and each linear axis's range
    // in it (low above high: free). The frame Bullet works with slides along these axes to the
    // connected frame before every step, its range shifted to match (see slideFrame).
    bool slides = false;
    btTransform baseFrameA = btTransform::getIdentity();
    btScalar linearLow[3] = {0, 0, 0};
    btScalar linearHigh[3] = {0, 0, 0};
};

struct TriggerPair {
    uint64_t lo = 0, hi = 0; // serials, lo < hi
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
    }
    friend bool operator==(const TriggerPair& x, const TriggerPair& y) {
        return x.lo == y.lo && x.hi == y.hi;
    }
};

// The collider a Bullet object stands for; compound bodies need the child index.
ColliderRecord* recordOf(const btCollisionObject* o, int childIndex);

class BulletWorld {
public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyChanged(RigidBody& body);         // rebuild at the next step
    void bodySettingsChanged(RigidBody& body); // drag, gravity, sleeping: in place
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void jointChanged(Joint& j);
    void jointLimitsChanged(Joint& j);
    void addConstantForce(ConstantForce& f);
    void removeConstantForce(ConstantForce& f);

    // A describe() handed out pointers to described fields: check them at the next step.
    void fieldsExposed() { recheck_ = true; }

    void step(float dt);
    // Places every moving body's drawn pose `alpha` (0..1) of the way from its pose before the
    // last step to its pose after it. Touches nothing the simulation or game logic reads.
    void interpolate(float alpha);
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);

    // Builds what was added or changed since the last step.
    void syncStructure();

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    int solverIterations() const;
    void setSolverIterations(int n);

    // The collider a Bullet object (and compound child, or -1) stands for.
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    static RigidBody* bodyOf(const btCollisionObject* o);
    void refreshActivation(BodyRecord& b);

    // Components left in this world by a scene change; they move to their own scene's world.
    void releaseAll();

private:
    static void preTick(btDynamicsWorld* world, btScalar dt);
    void solveWheels(float dt);
    BodyRecord* ownerOf(const Transform& t) const;
    void rebuildBody(BodyRecord& b);
    void removeFromWorld(BodyRecord& b);
    void buildOwnObject(ColliderRecord& c);
    void dropOwnObject(ColliderRecord& c);
    void buildJoint(JointRecord& j);
    void dropJoint(JointRecord& j);
    void configureJoint(JointRecord& j);
    void applyLimits(JointRecord& j, const ConfigurableJoint& cj);
    static void slideFrame(JointRecord& j);
    void slideFrames();
    void placeOwnObject(ColliderRecord& c, bool force);
    void syncPoses();
    void applyForces(float dt);
    void writeBack();
    void recordStepPoses(bool after);
    void readJointForces(); // and, for bodies on wheels, what their contacts did
    void updateTriggers();
    void dispatchTriggerEvent(const Ref<Collider>& a, const Ref<Collider>& b, bool enter,
                              uint64_t lo, uint64_t hi);
    void reportExitsOf(ColliderRecord& c);
    void wakeTouching(const btCollisionObject* o);
    void dropPairsOf(BodyRecord& b);
    void sortBodies();
    void recheckFields();
    static void snapshot(ColliderRecord& c);
    static JointFields fieldsOf(const Joint& j);
    static JointLimits limitsOf(const Joint& j);
    // Empties the contact manifolds between two bodies.
    void forgetContacts(const btCollisionObject& x, const btCollisionObject& y);
    // A configurable joint with every axis free: built as no constraint at all.
    static bool holdsNothing(const ConfigurableJoint& j);

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_; // registration order
    std::vector<BodyRecord*> bodiesByDepth_;          // parents before children
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<ConstantForce*> forces_;
    std::vector<TriggerPair> pairs_; // sorted
    std::vector<TriggerPair> scratchPairs_;
    uint64_t nextSerial_ = 1;
    bool structureDirty_ = true;
    bool orderDirty_ = true;
    bool recheck_ = false;
    float lastStep_ = 0; // seconds
};

} // namespace physics
} // namespace jobsite
