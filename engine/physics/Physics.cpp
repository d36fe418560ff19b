/*
 * Joins the per-scene physics worlds to the rest of the engine. Queries visit each loaded scene
 * and merge the answers, while the step and interpolate hooks act on the one scene they are given.
 * Both look the world up with findService and pass over a scene that has none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace jobsite {

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    std::optional<RaycastHit> best;
    for (Scene* scene : SceneManager::loaded()) {
        if (auto* world = scene->findService<PhysicsWorld>()) {
            auto hit = world->raycast(origin, direction, maxDistance);
            // Each world is asked with the full maxDistance, so the nearest is picked here: hits
            // at 8 and then 5 leave 5. On a tie the earlier scene's hit stays.
            if (hit && (!best || hit->distance < best->distance)) {
                best = hit;
            }
        }
    }
    return best;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    auto found = raycast(origin, direction, maxDistance);
    // On a miss `hit` keeps what the caller had in it.
    if (found) {
        hit = *found;
    }
    return found.has_value();
}

void physicsStep(Scene& scene, float dt) {
    // A scene with no physics component has no world and costs nothing.
    if (auto* world = scene.findService<PhysicsWorld>()) {
        world->step(dt);
    }
}

void physicsInterpolate(Scene& scene, float alpha) {
    if (auto* world = scene.findService<PhysicsWorld>()) {
        world->interpolate(alpha);
    }
}

void registerPhysicsTypes() {
    // The names are literals, so renaming a class leaves its registered name unchanged.
    TypeRegistry::add<RigidBody>("RigidBody");
    TypeRegistry::add<BoxCollider>("BoxCollider");
    TypeRegistry::add<SphereCollider>("SphereCollider");
    TypeRegistry::add<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::add<CylinderCollider>("CylinderCollider");
    TypeRegistry::add<WheelCollider>("WheelCollider");
    TypeRegistry::add<ConfigurableJoint>("ConfigurableJoint");
    TypeRegistry::add<FixedJoint>("FixedJoint");
    TypeRegistry::add<ConstantForce>("ConstantForce");
}

} // namespace jobsite
