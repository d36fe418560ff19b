#pragma once
// Scene-wide physics queries, and the two hooks the application wires in.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <optional>

namespace jobsite {

class Scene;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit over every loaded scene; trigger colliders are ignored.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kInfinity);
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity);
};

// FrameSystems::simulate: one physics step of the scene.
void physicsStep(Scene& scene, float dt);

// FrameSystems::interpolate: where the scene's moving bodies are drawn this frame, `alpha` of a
// step past the pose before the last step.
void physicsInterpolate(Scene& scene, float alpha);

// Registers every physics component type under its class name.
void registerPhysicsTypes();

} // namespace jobsite
