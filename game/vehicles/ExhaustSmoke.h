#pragma once
// Exhaust over a machine's stack: a thin idle breath while the engine runs, thickening and
// darkening with the throttle, nothing with the engine off. It drives the ParticleEmitter on
// its own object; the machine's drive (found above it when not set) tells engine and throttle.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class ParticleEmitter;
}

namespace jobsite::game {

class WheelDrive;

class ExhaustSmoke : public Behaviour {
public:
    Ref<WheelDrive> drive;
    Ref<ParticleEmitter> emitter;
    float idleRate = 3;  // puffs per second at idle
    float fullRate = 16; // puffs per second at full throttle
    Color idleColor{0.55f, 0.56f, 0.58f, 0.25f};
    Color fullColor{0.22f, 0.22f, 0.23f, 0.6f};
    float response = 4; // 1/s: how quickly the smoke follows the throttle
    float load = 0;     // read-only: the smoothed throttle, 0 to 1

    void describe(Describe& d) override;
    void start() override;
    void update() override;
};

} // namespace jobsite::game
