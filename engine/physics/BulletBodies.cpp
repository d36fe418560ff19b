// Bodies and colliders: building Bullet's shapes and bodies from the components, and keeping
// static and trigger colliders placed where their transforms are.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace jobsite::physics {
namespace {

// Bullet multiplies the two frictions of a contact; this gives 0.6 for two default surfaces.
constexpr float kFriction = 0.7746f;

// Maps a collider's description to the matching Bullet shape. Axis 0 and 2 pick the X and Z
// variants, and any other value falls through to the y-aligned one. The None kind returns null, so
// callers must test the result before using it.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& d) {
    // A zero or negative size would give Bullet a degenerate shape, so extents and radii are
    // raised to a tenth of a millimetre.
    constexpr float kMin = 1.0e-4f;
    switch (d.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(toBt(glm::max(d.halfExtents, Vec3(kMin))));
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(d.radius, kMin));
    case ColliderShape::Kind::Capsule: {
        float r = std::max(d.radius, kMin);
        // Bullet wants the distance between the two cap centres, not the full length: height 2
        // with radius 0.5 gives 1. A capsule shorter than its own diameter, say height 0.8 with
        // radius 0.5, ends at 0 and acts as a sphere.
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
        // Cylinders take half extents, so height 2 becomes 1, placed in the component of the
        // chosen axis with the radius in the other two.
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

// Serves as the weight of each collider when rebuildBody derives a centre of mass. It works from
// the unclamped sizes, so a box with one zero extent weighs nothing although makeShape still
// builds it.
float volumeOf(const ColliderShape& d) {
    const float pi = math::kPi;
    switch (d.kind) {
    case ColliderShape::Kind::Box:
        return 8 * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
    case ColliderShape::Kind::Sphere:
        return 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
    case ColliderShape::Kind::Capsule:
        // The straight part is clamped as in makeShape, so a short capsule counts as a sphere.
        // Radius 0.5 and height 2 give 0.785 for the middle plus 0.524 for the caps, about 1.31.
        return pi * d.radius * d.radius * std::max(d.height - 2 * d.radius, 0.0f) +
               4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
    case ColliderShape::Kind::Cylinder:
        return pi * d.radius * d.radius * d.height;
    case ColliderShape::Kind::None:
        break;
    }
    return 0;
}

} // namespace

// Walks from the transform itself up through its parents and returns the nearest body that has a
// record. A RigidBody without a record is passed over, so colliders below it go to the next body
// further up, or become static when there is none.
BodyRecord* BulletWorld::ownerOf(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (auto* body = p->object().getComponent<RigidBody>(); body && body->record_) {
            return body->record_;
        }
    }
    return nullptr;
}

// Brings Bullet in line with the components in a fixed order: field changes first, then collider
// ownership, bodies, sorting and joints. Colliders must be sorted out before bodies because
// rebuildBody reads the pending lists, and joints come last because they need bodies that are
// built and in the world.
void BulletWorld::syncStructure() {
    if (recheck_) {
        // Runs ahead of the dirty test because it may set structureDirty_ itself.
        recheckFields();
    }
    if (!structureDirty_) {
        return;
    }
    structureDirty_ = false;
    // Both lists are gathered afresh on each pass. The old collider list stays in b->colliders for
    // the comparison further down.
    for (auto& b : bodies_) {
        b->pending.clear();
        b->wheels.clear();
    }
    for (auto& c : colliders_) {
        BodyRecord* owner = ownerOf(c->collider->transform());
        if (c->collider->isTrigger()) {
            // What the collider was before is read from the object it still has. A collider that
            // is part of a body's shape has no object of its own, so it counts as neither trigger
            // nor static.
            bool wasTrigger = c->object && c->object->getUserIndex() == int(ObjectKind::Trigger);
            if (c->owner && c->owner != owner && !wasTrigger) {
                c->owner->dirty = true;
            }
            if (!wasTrigger || c->dirty || owner != c->owner) {
                // The owner is stored before building because buildOwnObject chooses the collision
                // mask from it. That is also why a mere change of owner forces a rebuild here.
                c->owner = owner;
                buildOwnObject(*c);
            }
        } else if (owner) {
            // A solid collider under a body lives in that body's shape; keeping its own object as
            // well would make it collide twice.
            if (c->object) {
                dropOwnObject(*c);
            }
            if (c->dirty || c->owner != owner) {
                // Moving a collider between bodies changes the shape and mass centre of both, so
                // the old owner is marked along with the new one.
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
        // Catches colliders that joined or left without a dirty mark of their own, such as one
        // that was removed or has turned into a trigger on the same body.
        if (b->pending != b->colliders) {
            b->dirty = true;
        }
        if (b->dirty) {
            rebuildBody(*b);
        }
    }
    // Triggers never touch the body they ride on.
    for (auto& c : colliders_) {
        if (c->object && c->owner && c->owner->rb) {
            c->object->setIgnoreCollisionCheck(c->owner->rb.get(), true);
        }
    }
    if (orderDirty_) {
        sortBodies();
    }
    for (auto& j : joints_) {
        if (j->dirty) {
            buildJoint(*j);
        }
    }
}

// Records what the simulation was last built from, so that recheckFields can spot later direct
// writes. The shape is taken at unit scale, which keeps a change of the transform's scale from
// looking like a changed field.
void BulletWorld::snapshot(ColliderRecord& c) {
    c.appliedCenter = c.collider->center();
    c.appliedTrigger = c.collider->isTrigger();
    c.appliedShape = c.collider->shape(Vec3(1, 1, 1));
}

// Compares each component with its last applied state and chooses the cheapest remedy: a rebuild
// for mass, kinematic state or centre of mass, and a direct update for settings, velocities and
// joint limits.
void BulletWorld::recheckFields() {
    // Content and automation write described fields straight into the components; bring the
    // simulation up to what they hold now.
    recheck_ = false;
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        RigidBody& body = *b.body;
        auto& s = body.s_;
        auto& a = body.applied_;
        // While no centre was set explicitly, the field holds the computed one. A differing value
        // must have been written from outside, so from here on it counts as explicit and is no
        // longer derived from the colliders.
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
        for (WheelCollider* w : b.wheels) {
            if (!(w->inputs() == w->seenInputs_)) {
                w->wake(); // written through its field, not its setter
            }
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
            // Clearing this makes buildJoint capture the rest pose again. A change that only
            // touches limits skips both the rebuild and the new rest pose.
            j->configured = false;
            structureDirty_ = true;
        } else if (!(j->appliedLimits == limitsOf(*j->joint))) {
            jointLimitsChanged(*j->joint);
        }
    }
}

// Orders bodies by the number of ancestors of their transform, so a parent comes before its
// descendants: a body on a root object has depth 0, one on its grandchild depth 2. Bodies of equal
// depth keep their order in bodies_.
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

// The object goes before the shape because it holds a bare pointer to it. Calling this on a
// collider that has no object is fine.
void BulletWorld::dropOwnObject(ColliderRecord& c) {
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.shape.reset();
}

// Gives a static or trigger collider a collision object of its own, replacing the one it had. With
// no shape to build, the collider is left without an object.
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
    // The user pointer leads from a Bullet object back to its record. The user index set below
    // tells what kind of record that is, and must be set with it.
    c.object->setUserPointer(&c);
    c.object->setFriction(kFriction);
    int group;
    int mask;
    if (c.collider->isTrigger()) {
        c.object->setUserIndex(int(ObjectKind::Trigger));
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both sides are inactive. A trigger that stays active is still
        // tested against a body that has gone to sleep inside it.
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
        // Bullet pairs two objects only when each one's mask holds the other's group. Listing
        // triggers here therefore matters just for those that ride on a body, since the others
        // leave out static colliders.
        mask = kGroupDynamic | kGroupTrigger;
    }
    placeOwnObject(c, true);
    world_->addCollisionObject(c.object.get(), group, mask);
}

// Moves the object to its transform, doing nothing while the world version is unchanged. With
// force it only sets the pose, for an object that is not in the world yet.
void BulletWorld::placeOwnObject(ColliderRecord& c, bool force) {
    Transform& t = c.collider->transform();
    uint64_t version = t.worldVersion();
    if (!force && version == c.seenVersion) {
        return;
    }
    c.seenVersion = version;
    // Scale is baked into the shape, so a new scale needs a new object. buildOwnObject stores the
    // scale and calls back with force set, which ends the recursion after one round.
    if (!force && t.lossyScale() != c.builtScale) {
        buildOwnObject(c);
        return;
    }
    c.object->setWorldTransform(toBt(t.transformPoint(c.collider->center()), t.rotation()));
    if (!force) {
        // Bullet's stored bounds would otherwise stay at the old place. A forced placement needs
        // none of this, as adding the object to the world computes them.
        world_->updateSingleAabb(c.object.get());
        if (c.object->getUserIndex() == int(ObjectKind::Static)) {
            wakeTouching(c.object.get());
        }
    }
}

void BulletWorld::wakeTouching(const btCollisionObject* o) {
    // A moved static collider (a lift platform) must not leave sleeping bodies hanging.
    int n = dispatcher_->getNumManifolds();
    // A manifold may list the pair either way round, so both sides are checked. Only objects
    // marked as bodies are woken.
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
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

// Rebuilds shape, mass and pose while keeping the same btRigidBody, so pointers to it stay valid.
// The body leaves the world for the duration and is added again at the end, which also files it
// under the right collision group.
void BulletWorld::rebuildBody(BodyRecord& b) {
    RigidBody& body = *b.body;
    auto& s = body.s_;
    // The same test as in recheckFields, needed for bodies that were marked dirty without a
    // recheck in between.
    if (!s.centerOfMassSet && s.centerOfMass != body.applied_.centerOfMass) {
        s.centerOfMassSet = true; // written as a field
    }
    Transform& t = body.transform();
    Vec3 keepV = s.velocity;
    Vec3 keepW = s.angularVelocity;
    bool wasKinematic = b.rb && b.builtKinematic;
    // A body in the world has the current velocities in Bullet. One that is new or was taken out
    // starts from the values stored in its component.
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
            continue;
        }
        // Only rotation and position are undone, not scale, since Bullet's body frame has no
        // scale. The collider's own scale is already in the transformed centre and in the shape.
        Vec3 rel = inv * (ct.transformPoint(c->collider->center()) - pos);
        float v = volumeOf(d);
        weighted += rel * v;
        totalVolume += v;
        b.hasChildObjectColliders |= &ct != &t;
        shapes.push_back(std::move(shape));
        kept.push_back(c);
        positions.push_back(rel);
        rotations.push_back(glm::normalize(inv * ct.rotation()));
    }
    b.colliders = kept;
    // Without an explicit centre it is the volume-weighted mean: volume 1 at x = 0 and volume 3 at
    // x = 2 give 6 / 4 = 1.5. With no volume at all it is the object's origin.
    b.com = s.centerOfMassSet ? s.centerOfMass
                              : (totalVolume > 0 ? weighted / totalVolume : Vec3(0, 0, 0));
    // Bullet puts a body's origin at its centre of mass, so the shapes shift the other way. In the
    // example above they end at x = -1.5 and 0.5.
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
            // An empty shape has no extent to derive inertia from, and Bullet reads zero inertia
            // as a body that cannot be turned.
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass; // a half-metre ball
        } else {
            root->calculateLocalInertia(mass, inertia);
        }
    }
    btTransform worldPose = toBt(pos + rot * b.com, rot);
    if (!b.rb) {
        b.motion = std::make_unique<BodyMotionState>();
        b.motion->target = worldPose;
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, b.motion.get(), root,
                                                      inertia);
        info.m_friction = kFriction;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(int(ObjectKind::Body));
        // Without this flag, adding the body to the world would overwrite its gravity with the
        // world's.
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.rb->setCollisionShape(root);
        b.rb->setMassProps(kinematic ? 0 : mass, inertia);
    }
    // Only now may the old shapes go: the body pointed at them until the line above.
    b.compound = std::move(compound);
    // The old children are released after the old compound, which pointed at them.
    b.childShapes = std::move(shapes);
    b.childPositions = std::move(positions);
    b.childRotations = std::move(rotations);

    // A mass of 0 makes Bullet mark the body static, so that flag is cleared too and a kinematic
    // body carries the kinematic flag alone.
    int flags = b.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.rb->setCollisionFlags(flags);
    b.rb->updateInertiaTensor();
    b.rb->setWorldTransform(worldPose);
    b.rb->setInterpolationWorldTransform(worldPose);
    b.motion->target = worldPose;
    // Velocity does not carry over into, out of or within kinematic mode.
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
    // The world-space inertia depends on the rotation, which was set only after the previous
    // update.
    b.rb->updateInertiaTensor();
    if (kinematic) {
        world_->addRigidBody(b.rb.get(), kGroupKinematic, kGroupDynamic | kGroupTrigger);
    } else {
        world_->addRigidBody(b.rb.get(), kGroupDynamic, kGroupAll);
    }
    b.inWorld = true;
    b.dirty = false;
    b.writtenVersion = t.worldVersion();
    if (!s.centerOfMassSet) {
        // Writing the derived centre back before copying to applied_ keeps the next recheck from
        // taking it for a value set by hand.
        s.centerOfMass = b.com;
    }
    s.velocity = keepV;
    s.angularVelocity = keepW;
    body.applied_ = s;
    bodySettingsChanged(body);
    // Forces stored on the component are handed over once. For a kinematic body they are
    // discarded.
    if (!kinematic) {
        b.rb->applyCentralForce(toBt(body.pendingForce_));
        b.rb->applyTorque(toBt(body.pendingTorque_));
    }
    body.pendingForce_ = Vec3(0, 0, 0);
    body.pendingTorque_ = Vec3(0, 0, 0);
    // Joint frames hang on the centre of mass, which may have moved.
    for (auto& j : joints_) {
        // In syncStructure the joints marked here are built again later in the same pass.
        if (j->a == &b || j->b == &b) {
            dropJoint(*j);
            j->dirty = true;
        }
    }
}

} // namespace jobsite::physics
