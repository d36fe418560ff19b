/*
 * Simulates a stream of short-lived particles on the CPU and works out their look from their age.
 * The first update() seeds the random stream and, if asked, runs a whole lifetime in advance;
 * after that each frame's time goes through simulate(), which ages, moves and drops particles
 * before emitting new ones. Enabled emitters are listed in RenderList, and size and colour are
 * computed on request, not stored.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Time.h"
#include "engine/render/RenderList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace jobsite {
namespace {
constexpr float kFadeIn = 0.1f;      // share of the life spent fading in
constexpr float kWarmStep = 0.25f;   // seconds per step of the prewarm
constexpr float kLongestStep = 0.5f; // seconds: a longer frame is simulated in parts

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
} // namespace

// Leaves the list here too, so it holds no pointer to a destroyed emitter.
ParticleEmitter::~ParticleEmitter() {
    RenderList<ParticleEmitter>::remove(this);
}

void ParticleEmitter::describe(Describe& d) {
    d.field("rate", rate);
    d.field("lifetime", lifetime);
    d.field("startSize", startSize);
    d.field("endSize", endSize);
    d.field("startColor", startColor);
    d.field("endColor", endColor);
    d.field("velocity", velocity);
    d.field("spread", spread);
    d.field("nearFade", nearFade);
    d.field("maxParticles", maxParticles);
    d.field("prewarm", prewarm);
    d.field("emitting", emitting);
}

void ParticleEmitter::onEnable() {
    RenderList<ParticleEmitter>::add(this);
}

void ParticleEmitter::onDisable() {
    RenderList<ParticleEmitter>::remove(this);
}

void ParticleEmitter::update() {
    if (!warmed_) {
        // Set once and not cleared on disable, so re-enabling neither reseeds nor prewarms again.
        warmed_ = true;
        // Each chimney its own puffs: seeded from where it stands, not from the game's stream.
        seed_ = static_cast<uint32_t>(std::hash<std::string>{}(object().path())) | 1u;
        if (prewarm) {
            for (float t = 0; t < lifetime; t += kWarmStep) {
                simulate(kWarmStep);
            }
        }
    }
    float dt = Time::deltaTime();
    // Particles emitted in one step share a birth place and age, so shorter steps keep them from
    // bunching: 1.2 s runs as 0.5, 0.5 and 0.2.
    while (dt > 0) {
        const float step = std::min(dt, kLongestStep);
        simulate(step);
        dt -= step;
    }
}

void ParticleEmitter::simulate(float dt) {
    if (!(dt > 0)) {
        return;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Keeps the order, which emit() relies on to find the oldest at the front.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting || !(rate > 0) || !(lifetime > 0)) {
        // Drops the fraction owed, so emission starts from zero when it resumes.
        owed_ = 0;
        return;
    }
    // Carries fractions between steps: at rate 4 and dt 0.1 it reaches 1.2 on the third step,
    // emits one and keeps 0.2.
    owed_ += rate * dt;
    const Vec3 at = transform().position();
    while (owed_ >= 1) {
        owed_ -= 1;
        emit(at);
    }
}

void ParticleEmitter::emit(Vec3 at) {
    const std::size_t cap = static_cast<std::size_t>(std::max(maxParticles, 1));
    // Trims to cap - 1, leaving room for the new one even after maxParticles was lowered.
    if (particles_.size() >= cap) {
        // Oldest first in the list: they are the ones to go.
        particles_.erase(particles_.begin(),
                         particles_.begin() + static_cast<long>(particles_.size() - cap + 1));
    }
    Particle p;
    p.position = at;
    p.velocity = velocity + Vec3(random() * spread.x, random() * spread.y, random() * spread.z);
    // 70 to 100% of lifetime: 3.5 to 5 s for 5.
    p.lifetime = lifetime * (0.85f + 0.15f * random());
    particles_.push_back(p);
}

// The state must not be zero, or xorshift would stay there; hence the `| 1u` on the seed.
float ParticleEmitter::random() {
    // xorshift32: small, fast and the same on every machine.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xffffffu) / static_cast<float>(0x800000u) - 1.0f;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = mix(startColor, endColor, t);
    // At t = 0.05 the blended alpha is halved; from 0.1 on it is unchanged.
    c.a *= std::min(t / kFadeIn, 1.0f);
    return c;
}

const std::vector<ParticleEmitter*>& ParticleEmitter::all() {
    return RenderList<ParticleEmitter>::all();
}

} // namespace jobsite
