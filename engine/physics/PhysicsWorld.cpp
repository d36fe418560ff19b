/*
 * Forwards a scene's physics calls to the Bullet-backed world it owns, which keeps Bullet out of
 * the public header.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletWorld.h"

namespace jobsite {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene)
    , impl_(std::make_unique<physics::BulletWorld>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    // Runs while impl_ is still whole; the unique_ptr deletes it only after this body.
    impl_->releaseAll();
}

void PhysicsWorld::step(float dt) {
    // A zero, negative or NaN dt leaves the simulation untouched.
    if (dt > 0) {
        impl_->step(dt);
    }
}

void PhysicsWorld::interpolate(float alpha) {
    impl_->interpolate(alpha);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction,
                                                float maxDistance) const {
    return impl_->raycast(origin, direction, maxDistance);
}

int PhysicsWorld::solverIterations() const {
    return impl_->solverIterations();
}

void PhysicsWorld::setSolverIterations(int iterations) {
    impl_->setSolverIterations(iterations);
}

} // namespace jobsite
