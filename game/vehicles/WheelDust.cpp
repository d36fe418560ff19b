#include "game/vehicles/WheelDust.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {

void WheelDust::describe(Describe& d) {
    d.field("body", body);
    d.field("emitter", emitter);
    d.field("dirt", dirt);
    d.field("minSpeed", minSpeed);
    d.field("fullSpeed", fullSpeed);
    d.field("fullRate", fullRate);
    d.field("lookEvery", lookEvery);
    d.field("onDirt", onDirt);
}

void WheelDust::start() {
    if (!emitter) {
        emitter = Ref<ParticleEmitter>(object().getComponent<ParticleEmitter>());
    }
    if (!body) {
        body = Ref<RigidBody>(object().getComponentInParent<RigidBody>());
    }
}

void WheelDust::update() {
    ParticleEmitter* e = emitter.get();
    const RigidBody* b = body.get();
    if (!e || !b) {
        return;
    }
    lookIn_ -= Time::deltaTime();
    if (lookIn_ <= 0) {
        lookIn_ = lookEvery;
        // Straight down from here past the machine's own parts to the ground under it.
        onDirt = false;
        Vec3 from = transform().position() + Vec3(0, 0.5f, 0);
        for (int i = 0; i < 4; ++i) {
            RaycastHit hit;
            if (!Physics::raycast(from, Vec3(0, -1, 0), hit, 3)) {
                break;
            }
            if (hit.rigidbody == b) {
                from = hit.point + Vec3(0, -0.02f, 0);
                continue;
            }
            const std::string& name = hit.collider->object().name();
            onDirt = std::find(dirt.begin(), dirt.end(), name) != dirt.end();
            break;
        }
    }
    const Vec3 v = b->velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    e->emitting = onDirt && speed > minSpeed;
    e->rate = fullRate * std::clamp((speed - minSpeed) / (fullSpeed - minSpeed), 0.1f, 1.0f);
}

} // namespace jobsite::game
