#pragma once
// The simulation of one scene: gravity (0, -9.81, 0), one step per fixed step. Physics
// components register themselves here when they become active and leave when they stop being
// so. The same scene, inputs and step length give the same motion, bit for bit.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>

namespace jobsite {

class RigidBody;
class Collider;
class WheelCollider;
class Joint;
class ConstantForce;
namespace physics {
class BulletWorld;
}

class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // One step of `dt` seconds: follows kinematic bodies and moved colliders from their
    // transforms, simulates, writes dynamic bodies' poses back to their transforms and reports
    // trigger entries and exits. Call from the frame loop's simulation phase only.
    void step(float dt);

    // Drawing only, once a frame after its steps: moving bodies are drawn `alpha` (0..1) of the
    // way from their pose before the last step to their pose after it (Transform::drawnMatrix).
    void interpolate(float alpha);

    // The nearest non-trigger collider along the ray; `direction` need not be unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

    // Velocity iterations of the contact and joint solver (heavy loads on light bodies sag
    // with few).
    int solverIterations() const;
    void setSolverIterations(int iterations);

    Scene& scene() const { return scene_; }
    physics::BulletWorld& bullet() const { return *impl_; }

private:
    Scene& scene_;
    std::unique_ptr<physics::BulletWorld> impl_;
};

} // namespace jobsite
