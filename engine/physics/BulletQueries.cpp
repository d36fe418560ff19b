// Queries: which component a Bullet object stands for, and ray casts.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace jobsite::physics {
namespace {

// Caps the ray's end point, so that an infinite maxDistance still gives Bullet finite coordinates.
constexpr float kMaxRayLength = 1.0e5f; // metres

} // namespace

// A body's user pointer leads to its BodyRecord, where childIndex picks the slot if the body is a
// compound; other objects point straight at their ColliderRecord. The result is null for a child
// index out of range, a body without colliders, or a slot that removeCollider has emptied, so
// callers check it.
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
std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    syncStructure();
    float len = glm::length(direction);
    // Written as negations so that NaN is turned away too, along with zero and negative values.
    if (!(len > 0) || !(maxDistance > 0)) {
        return std::nullopt;
    }
    Vec3 d = direction / len;
    float reach = std::min(maxDistance, kMaxRayLength);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + d * reach);
    RayResult r;
    if (!RayCaster::cast(*world_, toVec(from), toVec(to), nullptr, r)) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The fraction is a share of the capped reach, not of maxDistance: with a reach of 50 and a
    // fraction of 0.2, the hit is 10 metres away.
    hit.point = toVec(from.lerp(to, r.fraction));
    hit.normal = glm::normalize(r.normal);
    hit.distance = r.fraction * reach;
    hit.collider = colliderOf(r.object, r.childIndex);
    hit.rigidbody = bodyOf(r.object);
    return hit;
}

} // namespace jobsite::physics
