/*
 * Each collider that enters the trigger passes a chain of tests before the traffic system hears of
 * it. A machine made of several colliders can get through more than once for one crossing;
 * TrafficSystem::redLightRun drops the repeats.
 */
#include "game/town/RedLightWatch.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/town/TrafficRoute.h"
#include "game/town/TrafficSystem.h"
#include "game/vehicles/WheelDrive.h"
#include "game/world/TrafficLightsEU.h"

#include <glm/glm.hpp>

namespace jobsite::game {

void RedLightWatch::describe(Describe& d) {
    d.field("light", light);
    d.field("traffic", traffic);
    d.field("minSpeed", minSpeed);
}

void RedLightWatch::onTriggerEnter(Collider& other) {
    RigidBody* body = other.attachedRigidbody();
    if (!body || !light || !traffic) {
        return;
    }
    // Only a machine runs a light: cargo, trailers and the town's own cars do not count.
    SceneObject& machine = body->object();
    if (!machine.getComponent<WheelDrive>()) {
        return;
    }
    // Signed speed along the trigger's +z: backing out gives a negative value and pure sideways
    // motion gives zero, so neither reaches the default minSpeed of 1.
    if (glm::dot(body->velocity(), transform().forward()) < minSpeed) {
        return;
    }
    if (aspectOf(*light) == SignalAspect::Stop) {
        traffic->redLightRun(machine, object().name());
    }
}

} // namespace jobsite::game
