#pragma once
// Soft camera-facing particles from one point: smoke over a chimney, and later exhaust or dust.
// Each particle is born at the object's position at `rate` per second, moves at `velocity`
// (world metres per second, plus up to `spread` either way on each axis), grows from
// `startSize` to `endSize` and goes from `startColor` to `endColor` (alpha included) over its
// `lifetime`, fading in over its first tenth. The renderer draws them after the opaque scene,
// unlit, blended and without writing depth, and fades out any that come near the camera, so a
// camera never sits inside a grey wall of smoke. Simulated in update() on the scaled frame time.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace jobsite {

class ParticleEmitter : public Behaviour {
public:
    struct Particle {
        Vec3 position{0, 0, 0}; // world
        Vec3 velocity{0, 0, 0}; // world, metres per second
        float age = 0;          // seconds
        float lifetime = 1;     // seconds
    };

    float rate = 4;                  // particles per second
    float lifetime = 5;              // seconds
    float startSize = 0.6f;          // metres across at birth
    float endSize = 2.5f;            // metres across at the end of its life
    Color startColor{1, 1, 1, 0.6f}; // sRGB, alpha is opacity
    Color endColor{1, 1, 1, 0};      //
    Vec3 velocity{0, 1, 0};          // metres per second, world
    Vec3 spread{0.1f, 0.1f, 0.1f};   // metres per second either way, per axis
    float nearFade = 3;              // metres: closer to the camera than this, fades out
    int maxParticles = 64;           // the oldest make way beyond this
    bool prewarm = true;             // starts as if it had run for a lifetime already
    bool emitting = true;            // off: no new particles, the living ones run out

    ~ParticleEmitter() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Advances every particle and emits new ones; `dt` in seconds.
    void simulate(float dt);

    // A living particle's size (metres) and colour (sRGB, with its opacity) at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    const std::vector<Particle>& particles() const { return particles_; }

    static const std::vector<ParticleEmitter*>& all();

private:
    void emit(Vec3 at);
    float random(); // in [-1, 1], the emitter's own stream: the game's draws stay as they were

    std::vector<Particle> particles_;
    float owed_ = 0; // particles due but not yet emitted
    bool warmed_ = false;
    uint32_t seed_ = 0;
};

} // namespace jobsite
