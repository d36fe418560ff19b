/*
 * Finds the nearest hit along a segment in two stages. The broadphase hands Gather the objects
 * whose bounds the ray may cross, and Gather tests each shape, or each child of a compound, using
 * rayBox for boxes and Bullet for the rest. The candidates share one RayResult, whose fraction
 * shrinks with each nearer hit, so the order they arrive in does not decide which distance wins.
 */
#include "engine/physics/RayCaster.h"

#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

namespace jobsite::physics {
namespace {

// Entry fraction of from..to into a box in `frame`; false if it misses or starts inside.
bool rayBox(const btTransform& frame, const btVector3& half, const btVector3& from,
            const btVector3& to, btScalar& fraction, btVector3& normal) {
    btTransform inverse = frame.inverse();
    btVector3 a = inverse * from;
    // Left unnormalised, so the t values below are already fractions of the segment.
    btVector3 d = inverse * to - a;
    float enter = -1e30f, leave = 1e30f;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: outside them is a miss, between them the axis sets no
        // bound, and dividing by d[i] is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i];
        float t2 = (half[i] - a[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The box is entered at the last of the per-axis entries and left at the first exit. With
        // half 1, a = -3 and d = 4 on x, t1 is 0.5 and t2 is 1; moving towards +x meets the -x
        // face, hence the sign opposite to d.
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = d[i] > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
    }
    // A negative enter means the start is inside or past the box; a start exactly on a face gives
    // 0 and counts. A negative axis means no axis had any movement.
    if (axis < 0 || enter > leave || enter < 0 || enter > 1) {
        return false;
    }
    fraction = enter;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = frame.getBasis() * n;
    return true;
}

struct Gather : btBroadphaseRayCallback {
    Gather(const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
           RayResult& best)
        : from(from)
        , to(to)
        , ignore(ignore)
        , best(best) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction given to the broadphase is unit length, so this limit is the segment's
        // length, not a fraction.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == ignore || o->getUserIndex() == int(ObjectKind::Trigger)) {
            return true;
        }
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                // Child transforms are relative to the compound, so they are composed with the
                // object's to reach world space.
                test(o, i, compound->getChildShape(i),
                     o->getWorldTransform() * compound->getChildTransform(i));
            }
        } else {
            test(o, -1, shape, o->getWorldTransform());
        }
        return true;
    }

    void test(const btCollisionObject* o, int child, const btCollisionShape* shape,
              const btTransform& frame) {
        btScalar fraction = 1;
        btVector3 normal;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            if (!rayBox(frame, half, from, to, fraction, normal)) {
                return;
            }
        } else {
            btCollisionWorld::ClosestRayResultCallback one(from, to);
            // Bullet then reports only hits nearer than the best so far.
            one.m_closestHitFraction = best.fraction;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(o), shape, frame, one);
            if (!one.hasHit()) {
                return;
            }
            fraction = one.m_closestHitFraction;
            normal = one.m_hitNormalWorld.normalized();
        }
        if (fraction < best.fraction) {
            best.object = o;
            best.childIndex = child;
            best.fraction = fraction;
            best.normal = toVec(normal);
        }
    }

    btVector3 from, to;
    const btCollisionObject* ignore;
    RayResult& best;
};

} // namespace

bool RayCaster::cast(btCollisionWorld& world, Vec3 from, Vec3 to, const btCollisionObject* ignore,
                     RayResult& result) {
    result = RayResult{};
    // Just over 1, so that a hit exactly at `to` passes the strict comparison in Gather::test; the
    // fraction is clamped back to 1 below.
    result.fraction = 1.0f + 1e-6f;
    const btVector3 a = toBt(from);
    const btVector3 b = toBt(to);
    Gather gather(a, b, ignore, result);
    world.getBroadphase()->rayTest(a, b, gather);
    if (!result.object) {
        result.fraction = 1;
        return false;
    }
    result.fraction = std::min(result.fraction, 1.0f);
    return true;
}

} // namespace jobsite::physics
