/*
 * Runs the rigid body simulation for one scene on Bullet. Components register and get records;
 * most changes only set dirty flags, and syncStructure later builds shapes, bodies and joints from
 * them in that order. Each step takes in moved transforms, applies drag and constant forces, lets
 * Bullet advance once, writes poses back to the transforms and then reports trigger changes. Solid
 * colliders below a body become its child shapes, while triggers and colliders without a body get
 * collision objects of their own. Raycasts bring the structure up to date before they look.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace jobsite::physics {
namespace {

// Metres per second squared along y. It is set on each body as well as on the world, so that a
// body can opt out.
constexpr float kGravity = -9.81f;
// Bullet multiplies the two frictions of a contact; this gives 0.6 for two default surfaces.
constexpr float kFriction = 0.7746f;
// Rope and carried loads need more than Bullet's default 10 iterations not to sag.
constexpr int kDefaultSolverIterations = 30;
// A trigger counts a contact point this close (metres; negative is overlap).
constexpr float kTriggerSlop = 0.0f;
// Keeps a ray's end point finite when the caller passes an infinite distance.
constexpr float kMaxRayLength = 1.0e5f; // metres
// Used for offsets in metres and for the dot product of rotations. For rotations 1e-6 means an
// angle of roughly 0.16 degrees.
constexpr float kPoseEpsilon = 1.0e-6f;

// Builds the Bullet shape for sizes that are already scaled. Sizes are raised to a tiny minimum so
// that a collider scaled to zero still gives Bullet a usable shape. Returns null for kind None,
// which callers treat as having no shape.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& d) {
    constexpr float kMin = 1.0e-4f;
    switch (d.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(toBt(glm::max(d.halfExtents, Vec3(kMin))));
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(d.radius, kMin));
    case ColliderShape::Kind::Capsule: {
        float r = std::max(d.radius, kMin);
        // Bullet wants the distance between the two cap centres, not the full height: height 2
        // with radius 0.5 gives 1. A capsule shorter than its two caps becomes a ball.
        float h = std::max(d.height - 2 * r, 0.0f);
        if (d.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, h);
        }
        if (d.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, h);
        }
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Cylinder: {
        float r = std::max(d.radius, kMin);
        // Bullet takes cylinders as half extents, so the height is halved here and goes into the
        // slot of the shape's axis.
        float h = std::max(d.height * 0.5f, kMin);
        if (d.axis == 0) {
            return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
        }
        if (d.axis == 2) {
            return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
        }
        return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
    case ColliderShape::Kind::None:
        break;
    }
    return nullptr;
}

// Volumes serve as weights for the centre of mass in rebuildBody. The capsule is a cylinder
// between the cap centres plus one whole ball; a box with half extents of 0.5 gives 8 * 0.125 = 1.
float volumeOf(const ColliderShape& d) {
    const float pi = math::kPi;
    switch (d.kind) {
    case ColliderShape::Kind::Box:
        return 8 * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
    case ColliderShape::Kind::Sphere:
        return 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
    case ColliderShape::Kind::Capsule:
        return pi * d.radius * d.radius * std::max(d.height - 2 * d.radius, 0.0f) +
               4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
    case ColliderShape::Kind::Cylinder:
        return pi * d.radius * d.radius * d.height;
    case ColliderShape::Kind::None:
        break;
    }
    return 0;
}

bool nearlyEqual(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kPoseEpsilon)));
}
// A quaternion and its negative are the same rotation, so only the size of the dot product counts.
bool nearlyEqual(Quat a, Quat b) {
    return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) <= kPoseEpsilon;
}

// Joint axes in the body's frame: x along `axis`, y along `secondary`.
Quat jointBasis(Vec3 axis, Vec3 secondary) {
    // A zero axis falls back to x. With axis x and secondary y the result is the identity: z = x
    // cross y, then y = z cross x. Recomputing y makes the basis orthogonal even when the two
    // inputs are not.
    Vec3 x = glm::length(axis) > 0 ? glm::normalize(axis) : Vec3(1, 0, 0);
    Vec3 z = glm::cross(x, secondary);
    if (glm::length(z) < 1e-6f) {
        // The secondary axis is parallel to the first or zero, so another one is picked. For an
        // axis close to y, the z axis is used, since y would be parallel again.
        z = glm::cross(x, std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
    }
    z = glm::normalize(z);
    Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// A behaviour that is about to go (its object or an ancestor is being destroyed) hears no
// more trigger events.
bool goingAway(const Component& c) {
    if (c.destroyRequested()) {
        return true;
    }
    // Walks up the parents because destroying an ancestor takes this object with it, though only
    // the ancestor carries the request.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t->object().destroyRequested()) {
            return true;
        }
    }
    return false;
}

// Tells the behaviours on self's object, and those on its body's object when that is a different
// one, about the other collider. When both are the same object it is visited once, so no behaviour
// hears the event twice.
void deliver(Collider& self, Collider& other, bool enter) {
    SceneObject* targets[2] = {&self.object(), nullptr};
    if (RigidBody* body = self.attachedRigidbody(); body && &body->object() != targets[0]) {
        targets[1] = &body->object();
    }
    for (SceneObject* o : targets) {
        if (!o) {
            continue;
        }
        // By index: a hook may add components to the object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
            // Tested anew before each hook, because an earlier hook in this loop may have asked
            // for the destruction.
            if (!b || goingAway(*b)) {
                continue;
            }
            if (enter) {
                callHook(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
            } else {
                callHook(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
            }
        }
    }
}

} // namespace

BulletWorld::BulletWorld(Scene& scene)
    : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    world_->getSolverInfo().m_numIterations = kDefaultSolverIterations;
    // The last argument makes this run before Bullet's internal step instead of after it. The
    // second is handed back as the world's user info, which preTick casts to this class.
    world_->setInternalTickCallback(&BulletWorld::preTick, this, true);
}

BulletWorld::~BulletWorld() {
    // Joints go first: dropping one wakes its bodies, which must still exist, and Bullet's
    // constraints refer to them.
    for (auto& j : joints_) {
        dropJoint(*j);
    }
    for (auto& b : bodies_) {
        removeFromWorld(*b);
    }
    for (auto& c : colliders_) {
        dropOwnObject(*c);
    }
}

int BulletWorld::solverIterations() const {
    return world_->getSolverInfo().m_numIterations;
}

void BulletWorld::setSolverIterations(int n) {
    world_->getSolverInfo().m_numIterations = std::max(1, n);
}

// Disables everything registered here, then enables again only what now belongs to another scene.
// The components are gathered up front so that no hook runs while one of these lists is being
// walked.
void BulletWorld::releaseAll() {
    // Objects moved to another scene (dontDestroyOnLoad) leave this world before it goes and
    // join their new scene's world.
    std::vector<Component*> moving;
    for (auto& b : bodies_) {
        moving.push_back(b->body);
    }
    for (auto& c : colliders_) {
        moving.push_back(c->collider);
    }
    for (WheelCollider* w : wheels_) {
        moving.push_back(w);
    }
    for (auto& j : joints_) {
        moving.push_back(j->joint);
    }
    for (ConstantForce* f : forces_) {
        moving.push_back(f);
    }
    for (Component* c : moving) {
        c->onDisable();
    }
    // A separate pass, so that every component has left this world before the first one joins
    // another.
    for (Component* c : moving) {
        if (c->object().scene() && c->object().scene() != &scene_) {
            c->onEnable();
        }
    }
}

// --- registration ---------------------------------------------------------------------------

void BulletWorld::addBody(RigidBody& body) {
    // Only the record is made here. The Bullet body comes with the next syncStructure, by which
    // time the body's colliders may have been registered too.
    auto rec = std::make_unique<BodyRecord>();
    rec->body = &body;
    body.record_ = rec.get();
    bodies_.push_back(std::move(rec));
    structureDirty_ = true;
    orderDirty_ = true;
}

// Takes the body out while its joints and colliders stay registered. They are marked dirty, so the
// next syncStructure gives the colliders a new owner or an object of their own, and the joints are
// built again once the body is back.
void BulletWorld::removeBody(RigidBody& body) {
    BodyRecord* rec = body.record_;
    if (!rec) {
        return;
    }
    // Runs while the record and its Bullet body still exist.
    body.pullState();
    for (auto& j : joints_) {
        if (j->a == rec || j->b == rec) {
            // The joint must go before the Bullet body, as Bullet's constraint refers to it and
            // dropJoint wakes it.
            dropJoint(*j);
            j->dirty = true;
        }
    }
    for (auto& c : colliders_) {
        if (c->owner == rec) {
            c->owner = nullptr;
            c->dirty = true; // becomes static, or a trigger without a body
        }
    }
    removeFromWorld(*rec);
    body.record_ = nullptr;
    // This list holds plain pointers, so the entry has to go before the record is freed.
    std::erase(bodiesByDepth_, rec);
    std::erase_if(bodies_, [rec](const std::unique_ptr<BodyRecord>& p) { return p.get() == rec; });
    structureDirty_ = true;
    orderDirty_ = true;
}

void BulletWorld::bodyChanged(RigidBody& body) {
    if (body.record_) {
        body.record_->dirty = true;
        structureDirty_ = true;
    }
}

// Puts the settings that Bullet can change on a live body straight into it, without a rebuild.
// Mass, kinematic state and centre of mass go through rebuildBody instead. Without a Bullet body
// nothing is done; rebuildBody calls this at its end and so catches up.
void BulletWorld::bodySettingsChanged(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (!b || !b->rb) {
        return;
    }
    const auto& s = body.s_;
    // Noting the applied values keeps recheckFields from seeing the same change again.
    body.applied_.useGravity = s.useGravity;
    body.applied_.freezeRotation = s.freezeRotation;
    body.applied_.sleepThreshold = s.sleepThreshold;
    bool kinematic = b->builtKinematic;
    b->rb->setGravity(s.useGravity && !kinematic ? btVector3(0, kGravity, 0) : btVector3(0, 0, 0));
    b->rb->setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    b->rb->setSleepingThresholds(s.sleepThreshold, s.sleepThreshold);
    refreshActivation(*b);
    // A sleeping body would not show the new setting until something else woke it.
    b->rb->activate(true);
}

// Decides whether the body may fall asleep. Kinematic bodies, bodies held by a joint and those
// with a threshold of zero or below stay awake. Call it again whenever one of these inputs
// changes.
void BulletWorld::refreshActivation(BodyRecord& b) {
    if (!b.rb) {
        return;
    }
    bool neverSleep = b.builtKinematic || b.joints > 0 || b.body->s_.sleepThreshold <= 0;
    if (neverSleep) {
        // The forced form is needed in both directions, because Bullet's ordinary setter ignores a
        // change away from DISABLE_DEACTIVATION.
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.rb->getActivationState() == DISABLE_DEACTIVATION) {
        b.rb->forceActivationState(ACTIVE_TAG);
        // The body has to be at rest for the full time again before it sleeps.
        b.rb->setDeactivationTime(0);
    }
}

void BulletWorld::addCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    // Serials count up and are not reused, so they give trigger pairs a stable order and identity
    // that does not depend on addresses.
    rec->serial = nextSerial_++;
    c.record_ = rec.get();
    colliders_.push_back(std::move(rec));
    structureDirty_ = true;
}

// Takes the collider out at once, including its place in a body, and ends its trigger pairs. The
// body itself is rebuilt only at the next syncStructure.
void BulletWorld::removeCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) {
        return;
    }
    dropOwnObject(*rec);
    if (rec->owner) {
        rec->owner->dirty = true;
        // The slot is emptied, not erased: until the rebuild, the index of a collider must match
        // Bullet's child shape and the stored child poses. With colliders A, B, C, removing B
        // leaves C at index 2.
        std::replace(rec->owner->colliders.begin(), rec->owner->colliders.end(), rec,
                     static_cast<ColliderRecord*>(nullptr));
        std::erase(rec->owner->pending, rec);
    }
    // Its pairs end now: the exits go out once the record is gone.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    // The records are about to be freed, so the pairs pointing at this one go now. References to
    // the colliders are kept for the exits instead.
    std::erase_if(pairs_, [&](const TriggerPair& p) {
        if (p.a == rec || p.b == rec) {
            exits.emplace_back(Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider));
            return true;
        }
        return false;
    });
    c.record_ = nullptr;
    std::erase_if(colliders_,
                  [rec](const std::unique_ptr<ColliderRecord>& p) { return p.get() == rec; });
    structureDirty_ = true;
    for (auto& [a, b] : exits) {
        // Serials are looked up for enters only, so zeros do here. Hooks run last and find the
        // world already without this collider.
        dispatchTriggerEvent(a, b, false, 0, 0);
    }
}

void BulletWorld::colliderChanged(Collider& c) {
    if (c.record_) {
        c.record_->dirty = true;
        structureDirty_ = true;
    }
}

// A wheel gets no record; syncStructure assigns it to the nearest body above it.
void BulletWorld::addWheel(WheelCollider& w) {
    wheels_.push_back(&w);
    structureDirty_ = true;
}

void BulletWorld::removeWheel(WheelCollider& w) {
    std::erase(wheels_, &w);
    for (auto& b : bodies_) {
        // Removed from the bodies right away, since their lists hold plain pointers that are
        // walked in every step.
        std::erase(b->wheels, &w);
    }
    structureDirty_ = true;
}

void BulletWorld::addJoint(Joint& j) {
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    j.record_ = rec.get();
    joints_.push_back(std::move(rec));
    structureDirty_ = true;
}

// No structure pass is needed afterwards: dropping the constraint already updates and wakes both
// bodies.
void BulletWorld::removeJoint(Joint& j) {
    JointRecord* rec = j.record_;
    if (!rec) {
        return;
    }
    dropJoint(*rec);
    j.record_ = nullptr;
    std::erase_if(joints_, [rec](const std::unique_ptr<JointRecord>& p) { return p.get() == rec; });
}

void BulletWorld::jointChanged(Joint& j) {
    if (JointRecord* rec = j.record_) {
        rec->dirty = true;
        // Also discards the reference pose, so the joint takes the bodies' current placement as
        // its rest position when it is built again.
        rec->configured = false;
        structureDirty_ = true;
    }
}

// Changes ranges on the live constraint where possible. The reference pose is kept in either case,
// so loosening or tightening a joint doesn't move its zero point.
void BulletWorld::jointLimitsChanged(Joint& j) {
    JointRecord* rec = j.record_;
    auto* cj = dynamic_cast<ConfigurableJoint*>(&j);
    if (!rec || !cj) {
        return;
    }
    if (!rec->constraint || holdsNothing(*cj)) {
        // Between holding something and holding nothing the constraint comes or goes.
        if (!rec->constraint != holdsNothing(*cj)) {
            rec->dirty = true;
            structureDirty_ = true;
        }
        return;
    }
    applyLimits(*rec, *cj);
    // Sleeping bodies would ignore the new range.
    rec->a->rb->activate(true);
    if (rec->b) {
        rec->b->rb->activate(true);
    }
}

void BulletWorld::addConstantForce(ConstantForce& f) {
    forces_.push_back(&f);
}

void BulletWorld::removeConstantForce(ConstantForce& f) {
    std::erase(forces_, &f);
}

// --- structure ------------------------------------------------------------------------------

BodyRecord* BulletWorld::ownerOf(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (auto* body = p->object().getComponent<RigidBody>(); body && body->record_) {
            return body->record_;
        }
    }
    return nullptr;
}

// Brings Bullet in line with the registered components. Colliders are assigned to owners first,
// then dirty bodies are rebuilt, and joints come last because they need bodies that are in the
// world. Without a raised flag it returns at once, so it can be called freely before a step or a
// query.
void BulletWorld::syncStructure() {
    if (recheck_) {
        // Has to come before the flag is tested, as it may raise it.
        recheckFields();
    }
    if (!structureDirty_) {
        return;
    }
    // Lowered before the work, so that a change raised along the way is kept for the next call.
    structureDirty_ = false;
    for (auto& b : bodies_) {
        b->pending.clear();
        b->wheels.clear();
    }
    for (auto& c : colliders_) {
        BodyRecord* owner = ownerOf(c->collider->transform());
        // A trigger always has its own object, even below a body, and is never put in the body's
        // pending list.
        if (c->collider->isTrigger()) {
            bool wasTrigger = c->object && c->object->getUserIndex() == int(ObjectKind::Trigger);
            if (c->owner && c->owner != owner && !wasTrigger) {
                c->owner->dirty = true;
            }
            if (!wasTrigger || c->dirty || owner != c->owner) {
                c->owner = owner;
                buildOwnObject(*c);
            }
        } else if (owner) {
            if (c->object) {
                dropOwnObject(*c);
            }
            if (c->dirty || c->owner != owner) {
                // A changed solid collider has no object of its own to update; the body that
                // contains its shape is rebuilt. When it moves between bodies, both are.
                owner->dirty = true;
                if (c->owner && c->owner != owner) {
                    c->owner->dirty = true;
                }
            }
            c->owner = owner;
            owner->pending.push_back(c.get());
        } else {
            if (c->owner) {
                c->owner->dirty = true;
            }
            c->owner = nullptr;
            bool wasStatic = c->object && c->object->getUserIndex() == int(ObjectKind::Static);
            if (!wasStatic || c->dirty) {
                buildOwnObject(*c);
            }
        }
        c->dirty = false;
        snapshot(*c);
    }
    for (WheelCollider* w : wheels_) {
        if (BodyRecord* owner = ownerOf(w->transform())) {
            owner->wheels.push_back(w);
        }
    }
    for (auto& b : bodies_) {
        // Catches what the flags above miss. A solid collider that became a trigger, for example,
        // is still in the body's built list but no longer in pending.
        if (b->pending != b->colliders) {
            b->dirty = true;
        }
        if (b->dirty) {
            rebuildBody(*b);
        }
    }
    // Triggers never touch the body they ride on.
    for (auto& c : colliders_) {
        // Repeated here because a body built for the first time did not exist yet when
        // buildOwnObject ran for its triggers.
        if (c->object && c->owner && c->owner->rb) {
            c->object->setIgnoreCollisionCheck(c->owner->rb.get(), true);
        }
    }
    if (orderDirty_) {
        sortBodies();
    }
    // rebuildBody marks the joints of its body dirty, so this pass also restores the joints that
    // the loop above dropped. Those that can't be built yet stay dirty.
    for (auto& j : joints_) {
        if (j->dirty) {
            buildJoint(*j);
        }
    }
}

// Remembers the fields the simulation was built from, for recheckFields. The shape is taken at
// scale 1, so only edited fields count as a difference; objects of their own check their scale in
// placeOwnObject.
void BulletWorld::snapshot(ColliderRecord& c) {
    c.appliedCenter = c.collider->center();
    c.appliedTrigger = c.collider->isTrigger();
    c.appliedShape = c.collider->shape(Vec3(1, 1, 1));
}

// Compares each component with the values last applied and routes differences to the cheapest
// update: a live setting, a setter or a dirty flag for syncStructure.
void BulletWorld::recheckFields() {
    // Content and automation write described fields straight into the components; bring the
    // simulation up to what they hold now.
    recheck_ = false;
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        RigidBody& body = *b.body;
        auto& s = body.s_;
        auto& a = body.applied_;
        // While the centre is computed, rebuildBody stores the result in both places. A difference
        // therefore means that someone wrote the field, which makes it an explicit centre from now
        // on.
        if (!s.centerOfMassSet && s.centerOfMass != a.centerOfMass) {
            s.centerOfMassSet = true;
        }
        if (s.mass != a.mass || s.isKinematic != a.isKinematic ||
            s.centerOfMassSet != a.centerOfMassSet ||
            (s.centerOfMassSet && s.centerOfMass != a.centerOfMass)) {
            b.dirty = true;
            structureDirty_ = true;
        }
        if (s.useGravity != a.useGravity || s.freezeRotation != a.freezeRotation ||
            s.sleepThreshold != a.sleepThreshold) {
            bodySettingsChanged(body);
        }
        if (s.velocity != a.velocity) {
            body.setVelocity(s.velocity);
        }
        if (s.angularVelocity != a.angularVelocity) {
            body.setAngularVelocity(s.angularVelocity);
        }
        if (!b.wheels.empty() && b.rb) {
            b.rb->activate(true); // torques may have been written
        }
    }
    for (auto& c : colliders_) {
        if (c->appliedCenter != c->collider->center() ||
            c->appliedTrigger != c->collider->isTrigger() ||
            !(c->appliedShape == c->collider->shape(Vec3(1, 1, 1)))) {
            c->dirty = true;
            structureDirty_ = true;
        }
    }
    for (auto& j : joints_) {
        if (!(j->appliedFields == fieldsOf(*j->joint))) {
            j->dirty = true;
            // A change to anchors, axes or the connected body needs a new reference pose. Changed
            // limits alone take the lighter path below.
            j->configured = false;
            structureDirty_ = true;
        } else if (!(j->appliedLimits == limitsOf(*j->joint))) {
            jointLimitsChanged(*j->joint);
        }
    }
}

// Orders bodies by the number of their ancestors, for writeBack. A body at the root has depth 0,
// one on its grandchild has 2. The stable sort keeps registration order within a depth, so runs
// are repeatable.
void BulletWorld::sortBodies() {
    bodiesByDepth_.clear();
    for (auto& b : bodies_) {
        int depth = 0;
        for (const Transform* p = b->body->transform().parent(); p; p = p->parent()) {
            ++depth;
        }
        b->depth = depth;
        bodiesByDepth_.push_back(b.get());
    }
    std::stable_sort(bodiesByDepth_.begin(), bodiesByDepth_.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    orderDirty_ = false;
}

// The object goes before the shape, since it points at it. Harmless if nothing was built.
void BulletWorld::dropOwnObject(ColliderRecord& c) {
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.shape.reset();
}

// Makes the separate collision object of a trigger or of a solid collider without a body. It
// starts from nothing each time, and a collider without a usable shape is left with no object.
void BulletWorld::buildOwnObject(ColliderRecord& c) {
    dropOwnObject(c);
    Transform& t = c.collider->transform();
    c.builtScale = t.lossyScale();
    c.shape = makeShape(c.collider->shape(c.builtScale));
    if (!c.shape) {
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    // The user index tells what the user pointer is: a BodyRecord for Body, a ColliderRecord for
    // the other kinds. Both must be set together.
    c.object->setUserPointer(&c);
    c.object->setFriction(kFriction);
    int group;
    int mask;
    if (c.collider->isTrigger()) {
        c.object->setUserIndex(int(ObjectKind::Trigger));
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet doesn't test a pair when both sides are asleep. A trigger that stays awake goes
        // on being tested against sleeping bodies.
        c.object->forceActivationState(DISABLE_DEACTIVATION);
        group = kGroupTrigger;
        // A trigger that rides on a body also meets static colliders; two static ones never meet.
        mask = kGroupDynamic | kGroupKinematic | kGroupTrigger | (c.owner ? kGroupStatic : 0);
        if (c.owner && c.owner->rb) {
            c.object->setIgnoreCollisionCheck(c.owner->rb.get(), true);
        }
    } else {
        c.object->setUserIndex(int(ObjectKind::Static));
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupStatic;
        // Bullet needs both masks to agree. A static collider accepts triggers here, but a trigger
        // without a body leaves static out of its own mask, so those two still don't meet.
        mask = kGroupDynamic | kGroupTrigger;
    }
    // Placed before it is added, so that Bullet files it under the right bounds. The forced call
    // also keeps placeOwnObject from coming back here.
    placeOwnObject(c, true);
    world_->addCollisionObject(c.object.get(), group, mask);
}

// Moves the object to its transform, but only if the transform's version changed since last time.
// With force it places a newly built object without these checks.
void BulletWorld::placeOwnObject(ColliderRecord& c, bool force) {
    Transform& t = c.collider->transform();
    uint64_t version = t.worldVersion();
    if (!force && version == c.seenVersion) {
        return;
    }
    c.seenVersion = version;
    // Scale is built into the shape, so a new scale needs a new object. That call places it as
    // well, which is why this one returns.
    if (!force && t.lossyScale() != c.builtScale) {
        buildOwnObject(c);
        return;
    }
    c.object->setWorldTransform(toBt(t.transformPoint(c.collider->center()), t.rotation()));
    if (!force) {
        // The broadphase keeps its own bounds for the object, and they have to follow the pose.
        world_->updateSingleAabb(c.object.get());
        if (c.object->getUserIndex() == int(ObjectKind::Static)) {
            wakeTouching(c.object.get());
        }
    }
}

void BulletWorld::wakeTouching(const btCollisionObject* o) {
    // A moved static collider (a lift platform) must not leave sleeping bodies hanging.
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Bullet may list the pair in either order, so both sides are tried.
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other && other->getUserIndex() == int(ObjectKind::Body)) {
            const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
}

void BulletWorld::removeFromWorld(BodyRecord& b) {
    if (b.inWorld) {
        world_->removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
}

// Builds the body's shape, mass and pose from its components. The Bullet body is created once and
// reused after that, but it is out of the world while it changes, because Bullet chooses its lists
// and collision filters when a body is added. Velocity survives the rebuild, except where a
// kinematic state is involved. Joints of this body are dropped and left for syncStructure to
// build.
void BulletWorld::rebuildBody(BodyRecord& b) {
    RigidBody& body = *b.body;
    auto& s = body.s_;
    if (!s.centerOfMassSet && s.centerOfMass != body.applied_.centerOfMass) {
        s.centerOfMassSet = true; // written as a field
    }
    Transform& t = body.transform();
    Vec3 keepV = s.velocity;
    Vec3 keepW = s.angularVelocity;
    bool wasKinematic = b.rb && b.builtKinematic;
    // A body in the world has the current velocity. The component's fields may be older, so they
    // count only when there is no live body.
    if (b.rb && b.inWorld) {
        keepV = toVec(b.rb->getLinearVelocity());
        keepW = toVec(b.rb->getAngularVelocity());
    }
    removeFromWorld(b);

    // Shapes, in the body's frame (position and rotation of its object, unscaled).
    b.colliders = b.pending;
    std::erase(b.colliders, nullptr);
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = glm::conjugate(rot);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<ColliderRecord*> kept;
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    Vec3 weighted{0, 0, 0};
    float totalVolume = 0;
    b.hasChildObjectColliders = false;
    for (ColliderRecord* c : b.colliders) {
        Transform& ct = c->collider->transform();
        ColliderShape d = c->collider->shape(ct.lossyScale());
        auto shape = makeShape(d);
        if (!shape) {
            // A collider without a shape is left out of kept too, so that index i means the same
            // collider, shape and pose in all the lists.
            continue;
        }
        // Any scale is already inside the transformed point; only the body's position and rotation
        // are taken off, because Bullet bodies have no scale.
        Vec3 rel = inv * (ct.transformPoint(c->collider->center()) - pos);
        float v = volumeOf(d);
        // Treats all colliders as equally dense. A volume of 1 at x = 0 and a volume of 3 at x = 4
        // put the centre at 12 / 4 = 3.
        weighted += rel * v;
        totalVolume += v;
        b.hasChildObjectColliders |= &ct != &t;
        shapes.push_back(std::move(shape));
        kept.push_back(c);
        positions.push_back(rel);
        rotations.push_back(glm::normalize(inv * ct.rotation()));
    }
    b.colliders = kept;
    b.com = s.centerOfMassSet ? s.centerOfMass
                              : (totalVolume > 0 ? weighted / totalVolume : Vec3(0, 0, 0));
    // Bullet puts a body's origin at its centre of mass, so the child shapes are measured from
    // there.
    for (Vec3& p : positions) {
        p -= b.com;
    }

    btCollisionShape* root;
    std::unique_ptr<btCompoundShape> compound;
    if (shapes.empty()) {
        if (!b.empty) {
            b.empty = std::make_unique<btEmptyShape>();
        }
        root = b.empty.get();
        b.usesCompound = false;
    } else if (shapes.size() == 1 && nearlyEqual(positions[0], Vec3(0, 0, 0)) &&
               nearlyEqual(rotations[0], Quat(1, 0, 0, 0)) && !b.hasChildObjectColliders) {
        root = shapes[0].get();
        b.usesCompound = false;
    } else {
        compound = std::make_unique<btCompoundShape>(true, int(shapes.size()));
        for (size_t i = 0; i < shapes.size(); ++i) {
            compound->addChildShape(toBt(positions[i], rotations[i]), shapes[i].get());
        }
        root = compound.get();
        b.usesCompound = true;
    }

    bool kinematic = s.isKinematic;
    float mass = std::max(s.mass, 1.0e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (shapes.empty()) {
            // Bullet can't compute inertia for an empty shape, so that of a solid ball stands in:
            // 2/5 * m * 0.5 * 0.5 = 0.1 m. With zero the body could not be turned at all.
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass; // a half-metre ball
        } else {
            root->calculateLocalInertia(mass, inertia);
        }
    }
    // Bullet's pose is that of the centre of mass, not of the object. writeBack does the reverse.
    btTransform worldPose = toBt(pos + rot * b.com, rot);
    if (!b.rb) {
        b.motion = std::make_unique<BodyMotionState>();
        b.motion->target = worldPose;
        // Zero mass is how Bullet marks a body that forces do not move.
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, b.motion.get(), root,
                                                      inertia);
        info.m_friction = kFriction;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(int(ObjectKind::Body));
        // Otherwise adding the body to the world would overwrite its own gravity with the world's,
        // and useGravity would have no effect.
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.rb->setCollisionShape(root);
        b.rb->setMassProps(kinematic ? 0 : mass, inertia);
    }
    // Only now may the old shapes go: the body pointed at them until the line above.
    b.compound = std::move(compound);
    b.childShapes = std::move(shapes);
    b.childPositions = std::move(positions);
    b.childRotations = std::move(rotations);

    // Setting a mass of zero makes Bullet flag the body as static. Both flags are cleared so that
    // a kinematic body carries just the kinematic one and a dynamic body neither.
    int flags = b.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.rb->setCollisionFlags(flags);
    b.rb->updateInertiaTensor();
    b.rb->setWorldTransform(worldPose);
    b.rb->setInterpolationWorldTransform(worldPose);
    // All three poses must agree. Bullet derives a kinematic body's velocity from the difference
    // between its last pose and its target, so a leftover one would look like a sudden move.
    b.motion->target = worldPose;
    // A kinematic body gets its velocity from its movement, and a body that was kinematic starts
    // from rest.
    if (kinematic || wasKinematic) {
        keepV = Vec3(0, 0, 0);
        keepW = Vec3(0, 0, 0);
    }
    b.rb->setLinearVelocity(toBt(keepV));
    b.rb->setAngularVelocity(toBt(keepW));
    b.rb->setInterpolationLinearVelocity(toBt(keepV));
    b.rb->setInterpolationAngularVelocity(toBt(keepW));
    b.rb->setDamping(0, 0); // drag is ours, see applyForces
    b.builtKinematic = kinematic;
    // The world-space inertia depends on the rotation, which was set above.
    b.rb->updateInertiaTensor();
    if (kinematic) {
        // Kinematic bodies meet dynamic bodies and triggers, but neither static colliders nor each
        // other.
        world_->addRigidBody(b.rb.get(), kGroupKinematic, kGroupDynamic | kGroupTrigger);
    } else {
        world_->addRigidBody(b.rb.get(), kGroupDynamic, kGroupAll);
    }
    b.inWorld = true;
    b.dirty = false;
    // Marks the current transform as known, or syncPoses would take it for a move made by code.
    b.writtenVersion = t.worldVersion();
    if (!s.centerOfMassSet) {
        // Reports the computed centre back. It has to be stored before the copy to applied_, or
        // recheckFields would take it for an edit.
        s.centerOfMass = b.com;
    }
    s.velocity = keepV;
    s.angularVelocity = keepW;
    body.applied_ = s;
    bodySettingsChanged(body);
    if (!kinematic) {
        // Forces stored on the component reach the body once and are then cleared. A kinematic
        // body discards them.
        b.rb->applyCentralForce(toBt(body.pendingForce_));
        b.rb->applyTorque(toBt(body.pendingTorque_));
    }
    body.pendingForce_ = Vec3(0, 0, 0);
    body.pendingTorque_ = Vec3(0, 0, 0);
    // Joint frames hang on the centre of mass, which may have moved.
    for (auto& j : joints_) {
        if (j->a == &b || j->b == &b) {
            dropJoint(*j);
            j->dirty = true;
        }
    }
}

// --- joints ---------------------------------------------------------------------------------

void BulletWorld::forgetContacts(const btCollisionObject& x, const btCollisionObject& y) {
    btDispatcher* dispatcher = world_->getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if ((m->getBody0() == &x && m->getBody1() == &y) ||
            (m->getBody0() == &y && m->getBody1() == &x)) {
            m->clearManifold();
        }
    }
}

// True when all the motions are free. Such a joint gets no constraint at all.
bool BulletWorld::holdsNothing(const ConfigurableJoint& j) {
    return std::all_of(std::begin(j.motion_), std::end(j.motion_), [](ConfigurableJointMotion m) {
        return m == ConfigurableJointMotion::Free;
    });
}

// Undoes buildJoint: takes the constraint out of the world and lowers the joint count of both
// bodies, which may let them sleep again. The counts change only if there was a constraint, so
// repeated calls keep them right. The record remains and can be built again.
void BulletWorld::dropJoint(JointRecord& j) {
    if (j.constraint) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
        for (BodyRecord* b : {j.a, j.b}) {
            if (b) {
                --b->joints;
                refreshActivation(*b);
                b->rb->activate(true);
            }
        }
    }
    j.a = nullptr;
    j.b = nullptr;
}

// Records how this body sits relative to the connected one, or to the world without one; that pose
// is the joint's zero. With both unrotated, the other at height 1 and this one at height 3, the
// reference position is (0, 2, 0).
void BulletWorld::configureJoint(JointRecord& j) {
    Joint& joint = *j.joint;
    Transform& ta = joint.transform();
    RigidBody* other = joint.connectedBody();
    Vec3 posA = ta.position();
    Quat rotA = ta.rotation();
    if (other) {
        Transform& tb = other->transform();
        Quat invB = glm::conjugate(tb.rotation());
        j.refPosition = invB * (posA - tb.position());
        j.refRotation = glm::normalize(invB * rotA);
    } else {
        j.refPosition = posA;
        j.refRotation = rotA;
    }
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint); cj && cj->autoConfigure_) {
        // Places the other end of the joint where the anchor is now, in the connected body's local
        // space or in world space.
        Vec3 worldAnchor = ta.transformPoint(cj->anchor_);
        cj->connectedAnchor_ =
            other ? other->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
    }
    j.configured = true;
    j.configuredBody = other;
}

// Builds the constraint from the joint's fields and the stored reference pose. Each early return
// for an absent or inactive body leaves the record dirty, so a later structure pass tries again.
// The log message appears once per record.
void BulletWorld::buildJoint(JointRecord& j) {
    dropJoint(j);
    j.dirty = true; // until built
    Joint& joint = *j.joint;
    RigidBody* own = joint.getComponent<RigidBody>();
    if (!own) {
        if (!j.reportedMissing) {
            logLine(joint.path() + ": a joint needs a RigidBody on its object");
            j.reportedMissing = true;
        }
        return;
    }
    if (!own->record_ || !own->record_->inWorld) {
        return;
    }
    RigidBody* other = joint.connectedBody();
    BodyRecord* a = own->record_;
    BodyRecord* b = nullptr;
    if (other) {
        if (other == own) {
            if (!j.reportedMissing) {
                logLine(joint.path() + ": a joint cannot connect its body to itself");
                j.reportedMissing = true;
            }
            return;
        }
        if (!other->record_ || !other->record_->inWorld) {
            return; // the connected body is inactive; build when it is back
        }
        b = other->record_;
    }
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint); cj && holdsNothing(*cj)) {
        // Nothing to solve, and no reason to keep the bodies awake.
        j.dirty = false;
        j.appliedFields = fieldsOf(joint);
        j.appliedLimits = limitsOf(joint);
        return;
    }
    // The reference pose outlives a rebuild. If it were taken afresh each time, a hinge that is
    // half open when its body is rebuilt would take that angle as zero.
    if (!j.configured || j.configuredBody.get() != other) {
        configureJoint(j);
    }
    // Bullet's fixed body stands for the world. It sits at the origin, so world coordinates can be
    // used as its local ones.
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    Vec3 comB = b ? b->com : Vec3(0, 0, 0);
    std::unique_ptr<btTypedConstraint> c;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint)) {
        Transform& ta = joint.transform();
        Quat basis = jointBasis(cj->axis_, cj->secondaryAxis_);
        // Turns the anchor into the body's unscaled frame: on an object with scale 2, anchor (0,
        // 1, 0) becomes (0, 2, 0).
        Vec3 anchorA =
            glm::conjugate(ta.rotation()) * (ta.transformPoint(cj->anchor_) - ta.position());
        Vec3 anchorB = cj->connectedAnchor_;
        if (other) {
            Transform& tb = other->transform();
            anchorB = glm::conjugate(tb.rotation()) *
                      (tb.transformPoint(cj->connectedAnchor_) - tb.position());
        }
        // Frames are relative to the centres of mass. The second rotation includes the reference
        // rotation, so both frames point the same way in the reference pose and the angles read
        // zero there.
        btTransform frameA = toBt(anchorA - a->com, basis);
        btTransform frameB = toBt(anchorB - comB, glm::normalize(j.refRotation * basis));
        auto six =
            std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, rbB, frameA, frameB, RO_XYZ);
        c = std::move(six);
        j.slides = true;
        // Kept unshifted, because slideFrame works out every new frame from this one.
        j.baseFrameA = frameA;
    } else {
        j.slides = false;
        btTransform frameA = toBt(Vec3(0, 0, 0), Quat(1, 0, 0, 0));
        // This is where the first body's centre of mass lies in the second one's frame in the
        // reference pose, so the joint holds the bodies exactly as they were.
        btTransform frameB = toBt(j.refPosition + j.refRotation * a->com - comB, j.refRotation);
        c = std::make_unique<btFixedConstraint>(*a->rb, rbB, frameA, frameB);
    }
    j.constraint = std::move(c);
    j.constraint->setJointFeedback(&j.feedback);
    j.a = a;
    j.b = b;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint)) {
        applyLimits(j, *cj);
    }
    // Bullet's flag means the opposite, to disable collisions between the two, hence the negation.
    world_->addConstraint(j.constraint.get(), !joint.enableCollision());
    if (b && !joint.enableCollision()) {
        // The bodies stop colliding from now on, but a manifold from a moment ago (a truck
        // backed against a trailer it now tows) would otherwise stay in the solver for good.
        forgetContacts(*a->rb, *b->rb);
    }
    for (BodyRecord* r : {a, b}) {
        if (r) {
            // Counted before refreshActivation, which reads the count to keep jointed bodies
            // awake.
            ++r->joints;
            refreshActivation(*r);
            r->rb->activate(true);
        }
    }
    j.dirty = false;
    // Taken after configureJoint, which may have filled in the connected anchor; an earlier copy
    // would look like an edit to recheckFields.
    j.appliedFields = fieldsOf(joint);
    j.appliedLimits = limitsOf(joint);
}

// Translates the joint's motions into Bullet's six rows: 0 to 2 are the linear axes, 3 to 5 the
// angular ones. A locked axis has the range 0 to 0.
void BulletWorld::applyLimits(JointRecord& j, const ConfigurableJoint& cj) {
    auto* six = static_cast<btGeneric6DofSpring2Constraint*>(j.constraint.get());
    auto range = [&](int axis, float lo, float hi) -> std::pair<float, float> {
        switch (cj.motion_[axis]) {
        case ConfigurableJointMotion::Locked:
            return {0, 0};
        case ConfigurableJointMotion::Limited:
            return {lo, hi};
        case ConfigurableJointMotion::Free:
            break;
        }
        return {1, -1}; // lower above upper: free
    };
    auto set = [&](int axis, float lo, float hi, float bounce) {
        auto [low, high] = range(axis, lo, hi);
        six->setLimit(axis, low, high);
        six->setBounce(axis, math::clamp01(bounce));
    };
    float l = std::max(cj.linearLimit_.limit, 0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Linear ranges are only stored here. slideFrame sets them on the constraint, since they
        // shift along with the frame.
        std::tie(j.linearLow[axis], j.linearHigh[axis]) = range(axis, -l, l);
        six->setBounce(axis, math::clamp01(cj.linearLimit_.bounciness));
    }
    slideFrame(j);
    // Angles are given in degrees and Bullet wants radians. The two x limits may come in either
    // order and are sorted below.
    float lowX = cj.lowAngularX_.limit * math::kDegToRad;
    float highX = cj.highAngularX_.limit * math::kDegToRad;
    set(3, std::min(lowX, highX), std::max(lowX, highX), cj.lowAngularX_.bounciness);
    // The y and z limits are one number for both directions: 90 means from -1.571 to 1.571.
    float y = std::fabs(cj.angularY_.limit) * math::kDegToRad;
    set(4, -y, y, cj.angularY_.bounciness);
    float z = std::fabs(cj.angularZ_.limit) * math::kDegToRad;
    set(5, -z, z, cj.angularZ_.bounciness);
    j.appliedLimits = limitsOf(cj);
}

// Bullet takes a linear row's lever at the frames' origins and ignores that this body's axes
// turn with it. With the other frame metres out along a free or limited axis (a hook down its
// rope) the locked rows across that axis misjudge this body's rotation by the whole distance,
// and past ~7 m every step overcorrects the last until the body is flung. Sliding the origin
// out to the other frame, with the range shifted by as much, keeps each row's error and limit
// and puts the lever where the rows act.
void BulletWorld::slideFrame(JointRecord& j) {
    auto* six = static_cast<btGeneric6DofSpring2Constraint*>(j.constraint.get());
    // Starts from the base frame, not from the one set last time, so the shifts don't add up over
    // the steps.
    const btTransform a = six->getRigidBodyA().getCenterOfMassTransform() * j.baseFrameA;
    const btTransform b = six->getRigidBodyB().getCenterOfMassTransform() * six->getFrameOffsetB();
    const btVector3 along = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btVector3 slide(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        btScalar lo = j.linearLow[axis];
        btScalar hi = j.linearHigh[axis];
        if (lo > hi) {
            slide[axis] = along[axis];
            six->setLimit(axis, 1, -1);
        } else {
            // With a range of -5 to 5 and the other frame 3 out, the origin slides by 3 and the
            // range becomes -8 to 2. At 6 out it slides by 5 only, and the remaining 1 is still
            // past the new upper end of 0, so the limit acts as before. A locked axis has 0 for
            // both ends and doesn't slide.
            slide[axis] = std::clamp(along[axis], lo, hi);
            six->setLimit(axis, lo - slide[axis], hi - slide[axis]);
        }
    }
    btTransform frameA = j.baseFrameA;
    frameA.setOrigin(j.baseFrameA.getOrigin() + j.baseFrameA.getBasis() * slide);
    six->setFrames(frameA, six->getFrameOffsetB());
}

void BulletWorld::slideFrames() {
    for (auto& j : joints_) {
        // Only configurable joints set slides, and only they have a base frame to work from.
        if (j->constraint && j->slides) {
            slideFrame(*j);
        }
    }
}

// Collects the fields whose change calls for a new constraint. Those that can be changed on a live
// one are in limitsOf, and recheckFields treats the two groups differently.
JointFields BulletWorld::fieldsOf(const Joint& j) {
    JointFields f;
    f.body = j.connectedBody();
    f.enableCollision = j.enableCollision();
    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j)) {
        f.anchor = cj->anchor_;
        f.connectedAnchor = cj->connectedAnchor_;
        f.axis = cj->axis_;
        f.secondaryAxis = cj->secondaryAxis_;
        f.autoConfigure = cj->autoConfigure_;
    }
    return f;
}

JointLimits BulletWorld::limitsOf(const Joint& j) {
    JointLimits l;
    // Other joints keep the default values, so their limits compare equal each time.
    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j)) {
        std::copy(std::begin(cj->motion_), std::end(cj->motion_), l.motion);
        l.limits[0] = cj->linearLimit_;
        l.limits[1] = cj->lowAngularX_;
        l.limits[2] = cj->highAngularX_;
        l.limits[3] = cj->angularY_;
        l.limits[4] = cj->angularZ_;
    }
    return l;
}

// --- the step -------------------------------------------------------------------------------

void BulletWorld::step(float dt) {
    syncStructure();
    syncPoses();
    applyForces(dt);
    for (auto& j : joints_) {
        // A joint that the solver leaves out this time then reads zero instead of the force from
        // the step before.
        j->feedback = btJointFeedback{};
    }
    // At most one substep with a fixed length of dt makes Bullet advance by exactly one step,
    // without interpolating.
    world_->stepSimulation(dt, 1, dt);
    writeBack();
    readJointForces();
    updateTriggers();
}

// Takes transforms that code has moved into Bullet before the step: bodies, the colliders and
// wheels riding on them, and separate collision objects.
void BulletWorld::syncPoses() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) {
            continue;
        }
        Transform& t = b.body->transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        if (b.builtKinematic) {
            // Only the target is set. Bullet reads it during the step and works out a velocity
            // from the distance, so a moving platform carries and pushes what touches it.
            b.motion->target = toBt(pos + rot * b.com, rot);
        } else if (t.worldVersion() != b.writtenVersion) {
            // Moved by code: the body jumps there, keeping its velocity.
            btTransform w = toBt(pos + rot * b.com, rot);
            b.rb->setWorldTransform(w);
            b.rb->setInterpolationWorldTransform(w);
            b.rb->activate(true);
            b.writtenVersion = t.worldVersion();
        }
        Quat inv = glm::conjugate(rot);
        if (b.hasChildObjectColliders) {
            bool moved = false;
            for (size_t i = 0; i < b.colliders.size(); ++i) {
                // A slot may be empty if its collider was removed since the last rebuild.
                Collider* c = b.colliders[i] ? b.colliders[i]->collider : nullptr;
                if (!c) {
                    continue;
                }
                Transform& ct = c->transform();
                // The same formula as in rebuildBody, so an untouched child compares equal and is
                // skipped.
                Vec3 p = inv * (ct.transformPoint(c->center()) - pos) - b.com;
                Quat q = glm::normalize(inv * ct.rotation());
                if (nearlyEqual(p, b.childPositions[i]) && nearlyEqual(q, b.childRotations[i])) {
                    continue;
                }
                b.childPositions[i] = p;
                b.childRotations[i] = q;
                moved = true;
                if (b.usesCompound) {
                    // The last argument puts off recomputing the bounds, which is then done once
                    // for all the moved children.
                    b.compound->updateChildTransform(int(i), toBt(p, q), false);
                } else {
                    b.dirty = true;
                    structureDirty_ = true;
                }
            }
            if (moved) {
                if (b.usesCompound) {
                    b.compound->recalculateLocalAabb();
                }
                b.rb->activate(true);
            }
        }
        for (WheelCollider* w : b.wheels) {
            Transform& wt = w->transform();
            // The wheel's place is kept relative to the body's centre of mass, as for the child
            // shapes. Only the y scale counts for its size.
            w->localCenter_ = inv * (wt.transformPoint(w->center()) - pos) - b.com;
            w->localRotation_ = glm::normalize(inv * wt.rotation());
            w->scale_ = std::fabs(wt.lossyScale().y);
        }
    }
    for (auto& c : colliders_) {
        if (c->object) {
            placeOwnObject(*c, false);
        }
    }
    // Rebuilds whatever was marked dirty above, so that the step doesn't run on outdated shapes.
    // Otherwise it returns at once.
    syncStructure();
}

// Applies drag by shrinking the velocities and then adds the constant forces. Bodies that are
// asleep or kinematic are left out of the drag.
void BulletWorld::applyForces(float dt) {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        b.lastDt = dt;
        if (!b.inWorld || b.builtKinematic || !b.rb->isActive()) {
            continue;
        }
        const auto& s = b.body->s_;
        if (s.drag > 0) {
            // Drag 0.5 with dt 0.02 keeps 0.99 of the speed. The clamp matters for large values:
            // drag 60 would give -0.2 and turn the body around, but stops it instead.
            b.rb->setLinearVelocity(b.rb->getLinearVelocity() * std::max(0.0f, 1 - s.drag * dt));
        }
        if (s.angularDrag > 0) {
            b.rb->setAngularVelocity(b.rb->getAngularVelocity() *
                                     std::max(0.0f, 1 - s.angularDrag * dt));
        }
    }
    for (ConstantForce* f : forces_) {
        RigidBody* body = f->getComponent<RigidBody>();
        BodyRecord* b = body ? body->record_ : nullptr;
        if (!b || !b->inWorld || b->builtKinematic) {
            continue;
        }
        Quat rot = f->transform().rotation();
        // The relative parts turn with the object, the others stay in world axes.
        Vec3 force = f->force() + rot * f->relativeForce();
        Vec3 torque = f->torque() + rot * f->relativeTorque();
        if (force != Vec3(0, 0, 0) || torque != Vec3(0, 0, 0)) {
            b->rb->applyCentralForce(toBt(force));
            b->rb->applyTorque(toBt(torque));
        }
    }
}

// Static because Bullet takes a plain function pointer. It runs just before the solver, so joint
// frames and wheels work from the state that is about to be solved.
void BulletWorld::preTick(btDynamicsWorld* world, btScalar dt) {
    auto* self = static_cast<BulletWorld*>(world->getWorldUserInfo());
    self->slideFrames();
    self->solveWheels(dt);
}

void BulletWorld::solveWheels(float dt) {
    for (auto& b : bodies_) {
        if (!b->wheels.empty() && b->inWorld) {
            WheelSolver::solve(*this, *b, dt);
        }
    }
}

// Without a constraint the force is zero. Body A is the joint's own body, so this is the force the
// joint puts on it.
void BulletWorld::readJointForces() {
    for (auto& j : joints_) {
        j->joint->reactionForce_ =
            j->constraint ? toVec(j->feedback.m_appliedForceBodyA) : Vec3(0, 0, 0);
    }
}

// Copies the simulated poses to the transforms. Sleeping bodies are skipped because they have not
// moved, and kinematic ones because there the transform leads.
void BulletWorld::writeBack() {
    // Parents first: writing a parent moves its children's transforms.
    for (BodyRecord* b : bodiesByDepth_) {
        if (!b->inWorld || b->builtKinematic || !b->rb->isActive()) {
            continue;
        }
        const btTransform& w = b->rb->getWorldTransform();
        Quat q = glm::normalize(toQuat(w.getRotation()));
        // Goes from the centre of mass back to the object's origin: with the centre at (0, -0.5,
        // 0) and Bullet's pose at height 1.5, an unrotated object is at height 2.
        Vec3 p = toVec(w.getOrigin()) - q * b->com;
        Transform& t = b->body->transform();
        t.setPositionAndRotation(p, q);
        // Read after the write, so syncPoses can tell this change from one made by code.
        b->writtenVersion = t.worldVersion();
    }
}

// --- triggers -------------------------------------------------------------------------------

ColliderRecord* recordOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == int(ObjectKind::Body)) {
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        if (b->usesCompound) {
            return childIndex >= 0 && childIndex < int(b->colliders.size())
                       ? b->colliders[size_t(childIndex)]
                       : nullptr;
        }
        return b->colliders.empty() ? nullptr : b->colliders[0];
    }
    return static_cast<ColliderRecord*>(o->getUserPointer());
}

Collider* BulletWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    ColliderRecord* r = recordOf(o, childIndex);
    return r ? r->collider : nullptr;
}

RigidBody* BulletWorld::bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == int(ObjectKind::Body)) {
        return static_cast<BodyRecord*>(o->getUserPointer())->body;
    }
    return nullptr;
}

// Collects the pairs that touch now, compares them with the pairs of the step before and sends the
// differences. Bullet reports contacts but no beginnings or ends, so pairs_ carries that memory
// from step to step.
void BulletWorld::updateTriggers() {
    scratchPairs_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() != int(ObjectKind::Trigger) &&
            o1->getUserIndex() != int(ObjectKind::Trigger)) {
            continue;
        }
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet also keeps points that are close but not yet touching; their distance is
            // positive and they don't count.
            if (pt.getDistance() > kTriggerSlop) {
                continue;
            }
            ColliderRecord* c0 = recordOf(o0, pt.m_index0);
            ColliderRecord* c1 = recordOf(o1, pt.m_index1);
            // Left out are pairs where neither side has a body and pairs riding on the same body.
            if (!c0 || !c1 || c0 == c1 || (!c0->owner && !c1->owner) ||
                (c0->owner && c0->owner == c1->owner)) {
                continue;
            }
            TriggerPair p;
            // Bullet's order can change between steps, so the lower serial always goes first: 7
            // and 3 become the pair (3, 7) either way.
            if (c0->serial < c1->serial) {
                p = {c0->serial, c1->serial, c0, c1};
            } else {
                p = {c1->serial, c0->serial, c1, c0};
            }
            scratchPairs_.push_back(p);
            break;
        }
    }
    // The walk below and the binary search in dispatchTriggerEvent both need sorted pairs, and
    // duplicates would send an event twice.
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()),
                        scratchPairs_.end());

    struct Event {
        // Holds references, not records, because a hook may remove a collider while events are
        // still waiting.
        Ref<Collider> a, b;
        bool enter;
        uint64_t lo, hi;
    };
    std::vector<Event> exits;
    std::vector<Event> enters;
    auto oldIt = pairs_.begin();
    auto newIt = scratchPairs_.begin();
    // Walks both sorted lists together. With old pairs (1, 2) and (3, 4) and new pairs (3, 4) and
    // (3, 5), the first is an exit, the shared one stays silent and (3, 5) is an enter.
    while (oldIt != pairs_.end() || newIt != scratchPairs_.end()) {
        if (newIt == scratchPairs_.end() || (oldIt != pairs_.end() && *oldIt < *newIt)) {
            // The old records can still be read, because removeCollider takes its pairs out of the
            // list before it frees a record.
            exits.push_back({oldIt->a->collider, oldIt->b->collider, false, oldIt->lo, oldIt->hi});
            ++oldIt;
        } else if (oldIt == pairs_.end() || *newIt < *oldIt) {
            enters.push_back({newIt->a->collider, newIt->b->collider, true, newIt->lo, newIt->hi});
            ++newIt;
        } else {
            ++oldIt;
            ++newIt;
        }
    }
    // Swapped before any hook runs, so that a collider removed by a hook is taken out of the
    // current pairs and its waiting enters are dropped.
    pairs_.swap(scratchPairs_);
    // Exits first, so that moving from one volume into the next ends with the new one.
    for (const Event& e : exits) {
        dispatchTriggerEvent(e.a, e.b, false, e.lo, e.hi);
    }
    for (const Event& e : enters) {
        dispatchTriggerEvent(e.a, e.b, true, e.lo, e.hi);
    }
}

// Tells both sides of a pair. Exits are sent without a lookup, since their pair is no longer in
// the list.
void BulletWorld::dispatchTriggerEvent(const Ref<Collider>& a, const Ref<Collider>& b, bool enter,
                                       uint64_t lo, uint64_t hi) {
    if (enter) {
        // An earlier hook of this step may have ended the pair (deactivated a collider).
        TriggerPair key{lo, hi, nullptr, nullptr};
        if (!std::binary_search(pairs_.begin(), pairs_.end(), key)) {
            return;
        }
    }
    if (Collider* ca = a.get(); ca && b.get()) {
        deliver(*ca, *b.get(), enter);
    }
    // Both references are read again, because the first side's hooks may have destroyed either
    // collider.
    if (Collider* cb = b.get(); cb && a.get()) {
        deliver(*cb, *a.get(), enter);
    }
}

// --- queries --------------------------------------------------------------------------------

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    syncStructure();
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN ends here as well.
    if (!(len > 0) || !(maxDistance > 0)) {
        return std::nullopt;
    }
    Vec3 d = direction / len;
    float reach = std::min(maxDistance, kMaxRayLength);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + d * reach);
    RayResult r;
    if (!RayCaster::cast(*world_, from, to, nullptr, r)) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = toVec(from.lerp(to, r.fraction));
    hit.normal = glm::normalize(toVec(r.normal));
    // The fraction refers to the shortened ray, so it is multiplied by reach: 0.25 of 40 metres is
    // 10.
    hit.distance = r.fraction * reach;
    hit.collider = colliderOf(r.object, r.childIndex);
    // Null when the object hit is not a body, such as a static collider.
    hit.rigidbody = bodyOf(r.object);
    return hit;
}

} // namespace jobsite::physics
