// Joints: building fixed and configurable joints as Bullet constraints and keeping their
// limits and frames up to date.
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace jobsite::physics {
namespace {

// Joint axes in the body's frame: x along `axis`, y along `secondary`.
Quat jointBasis(Vec3 axis, Vec3 secondary) {
    // A zero axis falls back to x, since normalizing it would give NaN.
    Vec3 x = glm::length(axis) > 0 ? glm::normalize(axis) : Vec3(1, 0, 0);
    Vec3 z = glm::cross(x, secondary);
    if (glm::length(z) < 1e-6f) {
        // A secondary axis parallel to the main one spans no plane, so another is picked:
        // world-like y, or z when the axis itself is close to y. With both at (0, 1, 0), z becomes
        // (1, 0, 0) and y becomes (0, 0, 1).
        z = glm::cross(x, std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
    }
    z = glm::normalize(z);
    // Computed anew rather than taken from the input, so the secondary axis need not be
    // perpendicular to the first.
    Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace

// Empties the contact points the two bodies share, in whichever order the manifold lists them. The
// manifolds themselves stay with the dispatcher.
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

// True when all motions are Free. buildJoint then makes no constraint at all but still counts the
// joint as up to date.
bool BulletWorld::holdsNothing(const ConfigurableJoint& j) {
    return std::all_of(std::begin(j.motion_), std::end(j.motion_), [](ConfigurableJointMotion m) {
        return m == ConfigurableJointMotion::Free;
    });
}

// Takes the constraint out of the world before destroying it and undoes the joint counts made by
// buildJoint. The bodies are woken because what held them is gone. The dirty flag is left to the
// caller.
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

// Captures the rest pose: this object's pose in the connected body's frame, or in the world
// without one. With the connected body unrotated at (0, 5, 0) and this object at (0, 3, 0), the
// reference position is (0, -2, 0).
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
        Vec3 worldAnchor = ta.transformPoint(cj->anchor_);
        // The connected anchor is in the other object's local space, scale included, or a world
        // point when there is no other body.
        cj->connectedAnchor_ =
            other ? other->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
    }
    j.configured = true;
    j.configuredBody = other;
}

// Replaces the constraint with one made from the joint's current fields. Returning early for a
// missing or inactive body leaves the joint dirty, so a later structure pass tries again. Problems
// are logged once per record, not on each attempt.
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
    // The rest pose is taken once per connected body. Rebuilding for another reason, such as a new
    // mass, keeps the old one, so the bodies are pulled back to it instead of settling at their
    // present offset.
    if (!j.configured || j.configuredBody.get() != other) {
        configureJoint(j);
    }
    // Bullet's shared fixed body stands in for the world. With comB zero, frame B is then simply
    // in world coordinates.
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    Vec3 comB = b ? b->com : Vec3(0, 0, 0);
    std::unique_ptr<btTypedConstraint> c;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint)) {
        Transform& ta = joint.transform();
        Quat basis = jointBasis(cj->axis_, cj->secondaryAxis_);
        // transformPoint applies the object's scale, and the rotation is then undone to reach the
        // unscaled body frame: anchor (0, 1, 0) at scale 2 becomes (0, 2, 0). The centre of mass
        // is subtracted below, as Bullet's frames start there.
        Vec3 anchorA =
            glm::conjugate(ta.rotation()) * (ta.transformPoint(cj->anchor_) - ta.position());
        Vec3 anchorB = cj->connectedAnchor_;
        if (other) {
            Transform& tb = other->transform();
            anchorB = glm::conjugate(tb.rotation()) *
                      (tb.transformPoint(cj->connectedAnchor_) - tb.position());
        }
        btTransform frameA = toBt(anchorA - a->com, basis);
        // Turning the basis by the reference rotation makes both frames agree in the rest pose, so
        // the angles are measured from there.
        btTransform frameB = toBt(anchorB - comB, glm::normalize(j.refRotation * basis));
        auto six =
            std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, rbB, frameA, frameB, RO_XYZ);
        c = std::move(six);
        j.slides = true;
        // Kept unshifted, because slideFrame moves the origin anew from this frame each time.
        j.baseFrameA = frameA;
    } else {
        j.slides = false;
        btTransform frameA = toBt(Vec3(0, 0, 0), Quat(1, 0, 0, 0));
        // Frame A sits at this body's centre of mass, so frame B is where that centre lies at
        // rest. Reference position (0, -2, 0), no rotation, centre (0, 0.5, 0) and comB zero give
        // (0, -1.5, 0).
        btTransform frameB = toBt(j.refPosition + j.refRotation * a->com - comB, j.refRotation);
        c = std::make_unique<btFixedConstraint>(*a->rb, rbB, frameA, frameB);
    }
    j.constraint = std::move(c);
    // Bullet keeps this pointer and writes the joint's forces through it, so the record must stay
    // in place as long as the constraint lives.
    j.constraint->setJointFeedback(&j.feedback);
    j.a = a;
    j.b = b;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&joint)) {
        applyLimits(j, *cj);
    }
    world_->addConstraint(j.constraint.get(), !joint.enableCollision());
    if (b && !joint.enableCollision()) {
        // The bodies stop colliding from now on, but a manifold from a moment ago (a truck
        // backed against a trailer it now tows) would otherwise stay in the solver for good.
        forgetContacts(*a->rb, *b->rb);
    }
    for (BodyRecord* r : {a, b}) {
        if (r) {
            // The count goes up before refreshActivation, mirroring dropJoint. For a joint to the
            // world b is null and is skipped.
            ++r->joints;
            refreshActivation(*r);
            r->rb->activate(true);
        }
    }
    j.dirty = false;
    // Taken after configureJoint, which may have written the connected anchor; an earlier copy
    // would make the next recheck see a change and rebuild.
    j.appliedFields = fieldsOf(joint);
    j.appliedLimits = limitsOf(joint);
}

// Turns the joint's motions and limits into Bullet's six rows, 0 to 2 linear and 3 to 5 angular.
// It needs an existing constraint built from a ConfigurableJoint, as the cast is unchecked.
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
    // A negative limit would put the lower bound above the upper one, which Bullet reads as free.
    // Clamped to 0, it holds the axis instead.
    float l = std::max(cj.linearLimit_.limit, 0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // The linear ranges are only stored here, since slideFrame has to shift them before they
        // reach Bullet.
        std::tie(j.linearLow[axis], j.linearHigh[axis]) = range(axis, -l, l);
        six->setBounce(axis, math::clamp01(cj.linearLimit_.bounciness));
    }
    slideFrame(j);
    // Ordered for the same reason: limits given as 45 and -20 degrees become -0.349 to 0.785
    // radians.
    float lowX = cj.lowAngularX_.limit * math::kDegToRad;
    float highX = cj.highAngularX_.limit * math::kDegToRad;
    set(3, std::min(lowX, highX), std::max(lowX, highX), cj.lowAngularX_.bounciness);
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
    const btTransform a = six->getRigidBodyA().getCenterOfMassTransform() * j.baseFrameA;
    const btTransform b = six->getRigidBodyB().getCenterOfMassTransform() * six->getFrameOffsetB();
    // The offset from this body's frame to the other one, measured along this frame's own axes.
    const btVector3 along = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btVector3 slide(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        btScalar lo = j.linearLow[axis];
        btScalar hi = j.linearHigh[axis];
        if (lo > hi) {
            slide[axis] = along[axis];
            six->setLimit(axis, 1, -1);
        } else {
            // With a range of -5 to 5 and the other frame at 3, the origin slides by 3 and the
            // range becomes -8 to 2, leaving 2 to the upper end as before. At 7 the slide stops at
            // 5 and the row still sees an excess of 2. A locked axis does not slide.
            slide[axis] = std::clamp(along[axis], lo, hi);
            six->setLimit(axis, lo - slide[axis], hi - slide[axis]);
        }
    }
    btTransform frameA = j.baseFrameA;
    frameA.setOrigin(j.baseFrameA.getOrigin() + j.baseFrameA.getBasis() * slide);
    six->setFrames(frameA, six->getFrameOffsetB());
}

// Repeats the slide for the bodies' present poses. Fixed joints are left out, as slideFrame's cast
// would not fit their constraint.
void BulletWorld::slideFrames() {
    for (auto& j : joints_) {
        if (j->constraint && j->slides) {
            slideFrame(*j);
        }
    }
}

// Collects the fields whose change calls for a rebuild and a new rest pose. Those of other joint
// kinds keep their defaults and so compare equal.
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

// Collects what can change on a living constraint. recheckFields compares it separately from
// fieldsOf, so a new limit does not cost a rebuild.
JointLimits BulletWorld::limitsOf(const Joint& j) {
    JointLimits l;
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

} // namespace jobsite::physics
