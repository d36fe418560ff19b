#include "game/loader/BucketScoop.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {
constexpr float kClear = 0.03f;    // metres the box's bottom rides above the lip
constexpr float kComingOn = 0.05f; // m/s: slower than this the bucket is standing
constexpr float kStandsOn = 0.15f; // metres under a box's bottom that still hold it up
} // namespace

void BucketScoop::describe(Describe& d) {
    d.field("maxLoad", maxLoad);
    d.field("halfWidth", halfWidth);
    d.field("reach", reach);
    d.field("rampSlope", rampSlope);
}

void BucketScoop::onTriggerEnter(Collider& other) {
    auto* box = dynamic_cast<BoxCollider*>(&other);
    RigidBody* body = box ? box->attachedRigidbody() : nullptr;
    if (!body || body->isKinematic() || body->mass() > maxLoad ||
        body == object().getComponentInParent<RigidBody>()) {
        return;
    }
    for (Inside& in : inside_) {
        if (in.box.get() == box) {
            ++in.contacts;
            return;
        }
    }
    inside_.push_back({Ref<BoxCollider>(box), 1});
}

void BucketScoop::onTriggerExit(Collider& other) {
    for (auto it = inside_.begin(); it != inside_.end(); ++it) {
        if (it->box.get() == &other) {
            if (--it->contacts <= 0) {
                inside_.erase(it);
            }
            return;
        }
    }
}

bool BucketScoop::inMouth(const SceneObject& cargo) const {
    return mouthBox(cargo) != nullptr;
}

const BoxCollider* BucketScoop::mouthBox(const SceneObject& cargo) const {
    for (const Inside& in : inside_) {
        const BoxCollider* box = in.box.get();
        const RigidBody* body = box ? box->attachedRigidbody() : nullptr;
        if (box && (&box->object() == &cargo || (body && &body->object() == &cargo))) {
            return box;
        }
    }
    return nullptr;
}

bool BucketScoop::holds(const SceneObject& cargo) const {
    const RigidBody* loader = object().getComponentInParent<RigidBody>();
    const BoxCollider* box = mouthBox(cargo);
    if (!box || !loader) {
        return false;
    }
    // In the mouth is not yet in the bucket: a box tipped out may lie under the lip. It is
    // carried while the bucket is what it stands on.
    const Transform& frame = box->transform();
    const Vec3 middle = frame.transformPoint(box->center());
    float bottom = middle.y;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box->center() + box->size() * 0.5f *
                                                Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                     i & 4 ? 1.0f : -1.0f);
        bottom = std::min(bottom, frame.transformPoint(corner).y);
    }
    // The ray starts inside the box, which it therefore passes through.
    RaycastHit under;
    return Physics::raycast(middle, Vec3(0, -1, 0), under, middle.y - bottom + kStandsOn) &&
           under.rigidbody == loader;
}

bool BucketScoop::inAnyMouth(const SceneObject& cargo) {
    for (const BucketScoop* scoop : findAll<BucketScoop>()) {
        if (scoop->inMouth(cargo)) {
            return true;
        }
    }
    return false;
}

bool BucketScoop::inAnyBucket(const SceneObject& cargo) {
    for (const BucketScoop* scoop : findAll<BucketScoop>()) {
        if (scoop->holds(cargo)) {
            return true;
        }
    }
    return false;
}

void BucketScoop::fixedUpdate() {
    std::erase_if(inside_, [](const Inside& in) { return !in.box; });
    for (const Inside& in : inside_) {
        scoop(*in.box);
    }
}

void BucketScoop::scoop(const BoxCollider& box) {
    RigidBody* body = box.attachedRigidbody();
    RigidBody* loader = object().getComponentInParent<RigidBody>();
    if (!body || !loader) {
        return;
    }
    const Transform& lip = transform();
    const Vec3 at = lip.position();
    const Vec3 up = lip.up();
    const Vec3 out = lip.forward();
    // The box's corners in the lip's frame: how low its bottom is, how near its near face.
    const Transform& frame = box.transform();
    float bottom = INFINITY;
    float nearFace = INFINITY;
    float side = INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.center() + box.size() * 0.5f *
                                               Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                    i & 4 ? 1.0f : -1.0f);
        const Vec3 offset = frame.transformPoint(corner) - at;
        bottom = std::min(bottom, glm::dot(offset, up));
        nearFace = std::min(nearFace, glm::dot(offset, out));
        side = std::min(side, std::fabs(glm::dot(offset, lip.right())));
    }
    if (bottom >= kClear || nearFace > reach || side > halfWidth) {
        return; // on the floor already, out of reach, or beside the bucket
    }
    // The lip's own way over the ground: a box it shoves along moves with it, but it is the
    // lip's advance that would run the cutting edge under it.
    const Vec3 lipVelocity = loader->pointVelocity(at);
    const float comingOn = glm::dot(lipVelocity, out);
    if (comingOn < kComingOn) {
        return;
    }
    // Rise relative to the lip at the ramp's slope, whatever the box did on its own.
    const float rise = glm::dot(body->velocity() - lipVelocity, up);
    const float wanted = comingOn * rampSlope;
    if (rise < wanted) {
        body->setVelocity(body->velocity() + up * (wanted - rise));
    }
}

} // namespace jobsite::game
