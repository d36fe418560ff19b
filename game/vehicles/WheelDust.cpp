/*
 * Switches a particle emitter on and sets its rate from two things: what lies below the object and
 * how fast the body moves over the ground. The ground test casts rays on a timer and keeps its
 * answer in onDirt, while the speed is read afresh each frame. Without an emitter or a body,
 * update does nothing.
 */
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
    d.field("reach", reach);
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
    // The timer starts at 0, so the first update with a positive lookEvery already looks.
    if (lookIn_ <= 0) {
        lookIn_ = lookEvery;
        // Straight down from here past bodies (the machine's own parts, a load) to the fixed
        // ground under it.
        onDirt = false;
        const Vec3 start = transform().position() + Vec3(0, 0.5f, 0);
        Vec3 from = start;
        for (int i = 0; i < 6; ++i) {
            RaycastHit hit;
            // The ray's length shrinks by the depth already passed: with reach 3 and a body hit 1
            // m below start, the next ray begins at 1.02 m and has 2.48 m left.
            const float left = reach + 0.5f - (start.y - from.y);
            if (left <= 0 || !Physics::raycast(from, Vec3(0, -1, 0), hit, left)) {
                break;
            }
            if (hit.rigidbody) {
                // Starting 2 cm below the hit keeps the next ray from striking the same surface.
                // Six body hits in a row leave onDirt false.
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
    // With the default settings 5.75 m/s gives 0.5, so 7 puffs a second; the floor of 0.1 keeps at
    // least 1.4 just above minSpeed.
    e->rate = fullRate * std::clamp((speed - minSpeed) / (fullSpeed - minSpeed), 0.1f, 1.0f);
}

} // namespace jobsite::game
