/*
 * Each physics step tests every listed load against a box in the container's own frame and runs a
 * rest timer for it. The timers and flags sit in watch_, index for index with loads; held(), and
 * full() through it, read only what the last step left there, so before the first step nothing is
 * held.
 */
#include "game/shell/ContainerLoad.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace jobsite::game {

namespace {
// As a crane load counts in its zone: still enough, long enough, that a load tipped in and
// still rolling, or thrown across, does not count.
constexpr float kRestSpeed = 0.15f; // m/s, against the container
constexpr float kSetDownSeconds = 0.4f;
} // namespace

void ContainerLoad::describe(Describe& d) {
    d.field("loads", loads);
    d.field("inner", inner);
    d.field("floor", floor);
}

// The test is made in the container's frame, so the box tilts and turns with it. With the default
// inner of 3, 1, 3 and floor 0, x and z run from -1.5 to 1.5 and y from 0 to 1, edges included.
bool ContainerLoad::inside(Vec3 world) const {
    const Vec3 local = transform().inverseTransformPoint(world);
    return std::abs(local.x) <= inner.x / 2 && std::abs(local.z) <= inner.z / 2 &&
           local.y >= floor && local.y <= floor + inner.y;
}

int ContainerLoad::held() const {
    int n = 0;
    for (const Watch& w : watch_) {
        n += w.counted ? 1 : 0;
    }
    return n;
}

void ContainerLoad::fixedUpdate() {
    watch_.resize(loads.size());
    const RigidBody* own = object().getComponent<RigidBody>();
    const float dt = Time::fixedDeltaTime();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        Watch& w = watch_[i];
        SceneObject* load = loads[i].get();
        if (!load || !inside(load->transform().position())) {
            w.still = 0;
            w.counted = false;
            continue;
        }
        const Vec3 at = load->transform().position();
        const RigidBody* body = load->getComponent<RigidBody>();
        // The container's own velocity at the load's position is taken off, so a load riding still
        // in a moving or turning skip counts as resting.
        const Vec3 carried = own ? own->pointVelocity(at) : Vec3{0, 0, 0};
        const bool resting = !body || glm::length(body->velocity() - carried) < kRestSpeed;
        w.still = resting ? w.still + dt : 0;
        // Once counted, a load that is jolted stays counted; only leaving the box clears it.
        if (!w.counted && w.still >= kSetDownSeconds) {
            w.counted = true;
            if (!w.announced) {
                w.announced = true;
                logLine("Kargo Bırakıldı" + std::to_string(++announced_));
            }
        }
    }
}

} // namespace jobsite::game
