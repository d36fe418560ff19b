// The world's life and its step: the records components keep in it, and the order of one
// simulation step (poses in, forces, Bullet's step, poses and joint forces out, triggers).
#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletSolver.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace jobsite::physics {
namespace {

// Rope and carried loads need more than Bullet's default 10 iterations not to sag.
constexpr int kDefaultSolverIterations = 30;
// Bodies rest this far (metres) into what they stand on. Bullet drops a compound child's
// contacts the moment its box no longer overlaps the other's, and one resting at exactly zero
// depth loses them to rounding now and then: the step after, it stands on nothing.
constexpr float kRestingDepth = 0.001f;

} // namespace

// The Bullet parts are built in the order they depend on each other, and the world, which keeps
// raw pointers to the other four, comes last. The header declares them in the same order, so the
// world is also the first of them to be destroyed.
BulletWorld::BulletWorld(Scene& scene)
    : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<BulletSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(btVector3(0, kWorldGravity, 0));
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = kDefaultSolverIterations;
    info.m_linearSlop = kRestingDepth;
    // One friction row per contact lies along its sliding at the start of the step; a body
    // set turning by its load (a crane on its pads) slides there mostly by a turn the contact
    // rows then cancel, and what is left, across the row, nothing would hold.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // The last argument asks for the call before the tick rather than after it. The `this` passed
    // here becomes the world's user info, which preTick casts back.
    world_->setInternalTickCallback(&BulletWorld::preTick, this, true);
}

// The record lists are declared after world_, so they are destroyed before it. Whatever they own
// must therefore leave the Bullet world here, while both sides still exist; constraints go first
// because they refer to the rigid bodies.
BulletWorld::~BulletWorld() {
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

// The components are gathered in one list before the first onDisable runs, so a component that
// unregisters itself there can't upset a loop over the records. Enabling waits until all of them
// are disabled. Those still in this scene, or in none, stay disabled.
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
    for (Component* c : moving) {
        if (c->object().scene() && c->object().scene() != &scene_) {
            c->onEnable();
        }
    }
}

// Only registers the body. The new record starts out dirty and without a btRigidBody, so other
// methods check rb or inWorld before they touch the Bullet side.
void BulletWorld::addBody(RigidBody& body) {
    auto rec = std::make_unique<BodyRecord>();
    rec->body = &body;
    body.record_ = rec.get();
    bodies_.push_back(std::move(rec));
    structureDirty_ = true;
    orderDirty_ = true;
}

void BulletWorld::removeBody(RigidBody& body) {
    BodyRecord* rec = body.record_;
    if (!rec) {
        return;
    }
    // Comes before the teardown, while the record is still attached and its Bullet body still
    // exists.
    body.pullState();
    // A Bullet constraint refers to its rigid bodies, so it has to go before the body does. The
    // joint's own record stays and is marked dirty, to be built again without this body.
    for (auto& j : joints_) {
        if (j->a == rec || j->b == rec) {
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
    if (rec->drawOffsetSet) {
        body.transform().clearDrawOffset();
    }
    body.record_ = nullptr;
    // bodiesByDepth_ holds raw pointers, so the entry goes before the next line frees the record.
    // After that, rec must not be used.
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

// Applies settings that need no rebuild straight to the Bullet body. Does nothing for a body that
// has not been built yet. The copies in applied_ record what the simulation has taken.
void BulletWorld::bodySettingsChanged(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (!b || !b->rb) {
        return;
    }
    const auto& s = body.s_;
    body.applied_.useGravity = s.useGravity;
    body.applied_.freezeRotation = s.freezeRotation;
    body.applied_.sleepThreshold = s.sleepThreshold;
    bool kinematic = b->builtKinematic;
    b->rb->setGravity(s.useGravity && !kinematic ? btVector3(0, kWorldGravity, 0)
                                                 : btVector3(0, 0, 0));
    // A factor of zero cancels every angular change the solver or a torque would make; one lets
    // them through in full.
    b->rb->setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    b->rb->setSleepingThresholds(s.sleepThreshold, s.sleepThreshold);
    refreshActivation(*b);
    // A sleeping body would not notice its new gravity until something else woke it.
    b->rb->activate(true);
}

// Decides whether Bullet may put the body to sleep. Kinematic bodies, bodies with joints and
// bodies with a threshold of zero or less stay awake.
void BulletWorld::refreshActivation(BodyRecord& b) {
    if (!b.rb) {
        return;
    }
    bool neverSleep = b.builtKinematic || b.joints > 0 || b.body->s_.sleepThreshold <= 0;
    if (neverSleep) {
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.rb->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's plain setActivationState leaves DISABLE_DEACTIVATION in place, so the state has
        // to be forced. The timer restarts so that the body doesn't fall asleep on time counted
        // earlier.
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->setDeactivationTime(0);
    }
}

void BulletWorld::addCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    // Serials count up from 1 and are not reused, so a trigger pair can't be mistaken for one of a
    // collider that is gone.
    rec->serial = nextSerial_++;
    c.record_ = rec.get();
    colliders_.push_back(std::move(rec));
    structureDirty_ = true;
}

void BulletWorld::removeCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) {
        return;
    }
    dropOwnObject(*rec);
    if (rec->owner) {
        rec->owner->dirty = true;
        // The slot is emptied rather than erased: the compound's child indices and the
        // childPositions and childRotations lists run parallel to this one, and erasing would
        // shift them all until the rebuild. recordOf and syncPoses cope with the null.
        std::replace(rec->owner->colliders.begin(), rec->owner->colliders.end(), rec,
                     static_cast<ColliderRecord*>(nullptr));
        std::erase(rec->owner->pending, rec);
    }
    // Its pairs end now: the exits go out once the record is gone.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    // The components are taken as Refs here because the pair's record pointers are about to
    // dangle.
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
    // Hooks run last, when the lists are consistent again, since they may add or remove components
    // themselves. The zero serials do no harm: dispatchTriggerEvent looks them up for enters only.
    for (auto& [a, b] : exits) {
        dispatchTriggerEvent(a, b, false, 0, 0);
    }
}

void BulletWorld::colliderChanged(Collider& c) {
    if (c.record_) {
        c.record_->dirty = true;
        structureDirty_ = true;
    }
}

void BulletWorld::addWheel(WheelCollider& w) {
    wheels_.push_back(&w);
    structureDirty_ = true;
}

void BulletWorld::removeWheel(WheelCollider& w) {
    std::erase(wheels_, &w);
    for (auto& b : bodies_) {
        // Bodies keep their own raw pointers to wheels, which would dangle until the next
        // structure pass.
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
        // Has the anchors and the reference frame taken afresh from the current poses at the
        // rebuild. jointLimitsChanged leaves this flag alone, so new limits don't move the joint's
        // zero.
        rec->configured = false;
        structureDirty_ = true;
    }
}

// Limits of a built constraint are changed in place, and the bodies are woken to obey them. A
// rebuild is asked for only if the constraint has to appear or vanish: with no constraint and
// every axis still free, nothing happens.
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

// The order matters: structure and poses must be current before forces are applied, writeBack must
// run before the second recordStepPoses, which reads the transforms it writes, and triggers come
// last so that hooks see the finished step.
void BulletWorld::step(float dt) {
    syncStructure();
    syncPoses();
    applyForces(dt);
    for (auto& j : joints_) {
        // A joint that Bullet doesn't solve in this step would otherwise still show the forces of
        // an earlier one.
        j->feedback = btJointFeedback{};
    }
    recordStepPoses(false);
    // With the fixed step equal to dt and at most one substep, Bullet makes a single tick of the
    // full dt, for instance 0.02 s, and leaves no remainder to interpolate.
    world_->stepSimulation(dt, 1, dt);
    lastStep_ = dt;
    writeBack();
    recordStepPoses(true);
    readJointForces();
    updateTriggers();
}

void BulletWorld::recordStepPoses(bool after) {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld || b.builtKinematic) {
            continue;
        }
        const Transform& t = b.body->transform();
        (after ? b.stepToPosition : b.stepFromPosition) = t.position();
        (after ? b.stepToRotation : b.stepFromRotation) = t.rotation();
    }
}

void BulletWorld::interpolate(float alpha) {
    alpha = math::clamp01(alpha);
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        Transform& t = b.body->transform();
        // Moved by code since the step (or never stepped): drawn where it is, no smear.
        bool moving =
            b.inWorld && !b.builtKinematic && t.worldVersion() == b.writtenVersion &&
            (b.stepFromPosition != b.stepToPosition || b.stepFromRotation != b.stepToRotation);
        if (!moving) {
            if (b.drawOffsetSet) {
                t.clearDrawOffset();
                b.drawOffsetSet = false;
            }
            continue;
        }
        Vec3 p = glm::mix(b.stepFromPosition, b.stepToPosition, alpha);
        Quat q = math::nlerp(b.stepFromRotation, b.stepToRotation, alpha);
        // The rotation that takes the pose after the step to the one to be drawn.
        glm::mat3 turn = glm::mat3_cast(q * glm::conjugate(b.stepToRotation));
        Mat4 offset(turn);
        // Chosen so that the offset carries stepToPosition exactly onto p. Without a turn, a body
        // going from x = 0 to x = 1 has p at 0.25 for an alpha of 0.25; the offset is then -0.75,
        // and 1 - 0.75 gives 0.25.
        offset[3] = Vec4(p - turn * b.stepToPosition, 1);
        t.setDrawOffset(offset);
        b.drawOffsetSet = true;
    }
}

// Carries poses set by code into Bullet: the bodies themselves, colliders on child objects,
// wheels, and colliders with objects of their own.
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
            // Bullet places a body by its centre of mass, so com is turned into world axes and
            // added. With the object at y = 2, no turn and a com of -0.5 along y, the target is at
            // 1.5; writeBack undoes the same shift for dynamic bodies.
            b.motion->target = toBt(pos + rot * b.com, rot);
        } else if (t.worldVersion() != b.writtenVersion) {
            // Moved by code: the body jumps there, keeping its velocity.
            btTransform w = toBt(pos + rot * b.com, rot);
            b.rb->setWorldTransform(w);
            // Bullet keeps a second pose for interpolation; left behind, it would still show the
            // old place.
            b.rb->setInterpolationWorldTransform(w);
            b.rb->activate(true);
            // Remembered so that the next step doesn't take the same move for a new one.
            b.writtenVersion = t.worldVersion();
        }
        Quat inv = glm::conjugate(rot);
        if (b.hasChildObjectColliders) {
            bool moved = false;
            for (size_t i = 0; i < b.colliders.size(); ++i) {
                Collider* c = b.colliders[i] ? b.colliders[i]->collider : nullptr;
                if (!c) {
                    continue;
                }
                Transform& ct = c->transform();
                Vec3 p = inv * (ct.transformPoint(c->center()) - pos) - b.com;
                Quat q = glm::normalize(inv * ct.rotation());
                // World transforms carry rounding errors. Without the tolerance these would count
                // as moves, and the activate below would keep the body awake.
                if (nearlyEqual(p, b.childPositions[i]) && nearlyEqual(q, b.childRotations[i])) {
                    continue;
                }
                b.childPositions[i] = p;
                b.childRotations[i] = q;
                moved = true;
                if (b.usesCompound) {
                    // The false puts off the compound's bounds, which are recalculated once below
                    // for all moved children.
                    b.compound->updateChildTransform(int(i), toBt(p, q), false);
                } else {
                    // Without a compound there is no child transform to update, so the body is
                    // rebuilt by the syncStructure at the end of this method.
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
            w->localCenter_ = inv * (wt.transformPoint(w->center()) - pos) - b.com;
            w->localRotation_ = glm::normalize(inv * wt.rotation());
            // Made absolute so that a mirrored object still gives a positive scale.
            w->scale_ = std::fabs(wt.lossyScale().y);
        }
    }
    for (auto& c : colliders_) {
        if (c->object) {
            placeOwnObject(*c, false);
        }
    }
    // A second pass, for rebuilds the loops above asked for: they have to be done before forces
    // are applied, or the step would run on the old shape.
    syncStructure();
}

void BulletWorld::applyForces(float dt) {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        b.lastDt = dt;
        if (!b.inWorld || b.builtKinematic || !b.rb->isActive()) {
            continue;
        }
        const auto& s = b.body->s_;
        if (s.drag > 0) {
            // Drag takes a share of the velocity each step: 0.5 at a dt of 0.02 leaves 0.99 of it.
            // The clamp matters for large values: a drag of 60 would give -0.2 and send the body
            // backwards, where now it just stops.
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
        // force and torque are in world axes; the relative ones turn with the object.
        Vec3 force = f->force() + rot * f->relativeForce();
        Vec3 torque = f->torque() + rot * f->relativeTorque();
        if (force != Vec3(0, 0, 0) || torque != Vec3(0, 0, 0)) {
            // Bullet clears applied forces at the end of stepSimulation, so a constant force has
            // to be given again before each step.
            b->rb->applyCentralForce(toBt(force));
            b->rb->applyTorque(toBt(torque));
        }
    }
}

// Bullet calls this from inside stepSimulation, before it moves or solves anything. Being static,
// it finds its BulletWorld through the user info set in the constructor.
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

// Turns the impulses of the finished step into forces. The sums start from zero on each call, take
// in the contacts first and the joints after them.
void BulletWorld::readJointForces() {
    for (auto& b : bodies_) {
        b->jointForce = btVector3(0, 0, 0);
        b->jointTorque = btVector3(0, 0, 0);
    }
    // Contacts: each point's normal and friction impulses, on the body at its end of it.
    const float perStep = lastStep_ > 0 ? 1 / lastStep_ : 0;
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* ends[2] = {m->getBody0(), m->getBody1()};
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* o = ends[side];
            if (o->getUserIndex() != int(ObjectKind::Body)) {
                continue;
            }
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            if (b->wheels.empty() || !b->rb) {
                continue;
            }
            const btVector3 com = b->rb->getCenterOfMassPosition();
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                // The contact normal points from the second body towards the first, so this sum is
                // what the first body receives; the second gets its opposite.
                btVector3 impulse = pt.m_normalWorldOnB * pt.m_appliedImpulse +
                                    pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                    pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
                if (side == 1) {
                    impulse = -impulse;
                }
                const btVector3 at =
                    side == 0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
                b->jointForce += impulse * perStep;
                // The lever arm runs from the centre of mass to the contact point on this body's
                // own surface: 500 N at a right angle to an arm of 2 m adds 1000 N·m.
                b->jointTorque += (at - com).cross(impulse) * perStep;
            }
        }
    }
    for (auto& j : joints_) {
        if (j->constraint) {
            j->a->jointForce += j->feedback.m_appliedForceBodyA;
            j->a->jointTorque += j->feedback.m_appliedTorqueBodyA;
            if (j->b) {
                j->b->jointForce += j->feedback.m_appliedForceBodyB;
                j->b->jointTorque += j->feedback.m_appliedTorqueBodyB;
            }
        }
    }
    for (auto& j : joints_) {
        // The reaction is the force on the joint's own body. A joint without a constraint reports
        // zero rather than its last value.
        j->joint->reactionForce_ =
            j->constraint ? toVec(j->feedback.m_appliedForceBodyA) : Vec3(0, 0, 0);
    }
}

void BulletWorld::writeBack() {
    // Parents first: writing a parent moves its children's transforms.
    for (BodyRecord* b : bodiesByDepth_) {
        // Kinematic bodies take their pose from the transform, not the other way round, and a
        // sleeping body has not moved.
        if (!b->inWorld || b->builtKinematic || !b->rb->isActive()) {
            continue;
        }
        const btTransform& w = b->rb->getWorldTransform();
        Quat q = glm::normalize(toQuat(w.getRotation()));
        // Goes back from the centre of mass to the object's origin, the reverse of the shift in
        // syncPoses.
        Vec3 p = toVec(w.getOrigin()) - q * b->com;
        Transform& t = b->body->transform();
        t.setPositionAndRotation(p, q);
        // Read after the write, so that it includes this change. syncPoses and interpolate compare
        // against it to tell a move made by code from the simulation's own.
        b->writtenVersion = t.worldVersion();
    }
}

} // namespace jobsite::physics
