#pragma once
// Dust thrown up behind a machine driven over earth, or by a bucket pushed along it: the
// ParticleEmitter on its own object puffs while the machine moves and ground whose object is
// named in `dirt` lies within `reach` below, more the faster.
// What is under it is looked at a few times a second, not every frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace jobsite {
class ParticleEmitter;
class RigidBody;
} // namespace jobsite

namespace jobsite::game {

class WheelDust : public Behaviour {
public:
    Ref<RigidBody> body; // the machine's; found above this object when not set
    Ref<ParticleEmitter> emitter;
    std::vector<std::string> dirt{"SiteGround"};
    float minSpeed = 1.5f;   // m/s below which no dust rises
    float fullSpeed = 10;    // m/s at which it rises at fullRate
    float fullRate = 14;     // puffs per second
    float lookEvery = 0.25f; // seconds between looks at the ground
    float reach = 3;         // metres below this object the ground must be (a bucket: close)
    bool onDirt = false;     // read-only

    void describe(Describe& d) override;
    void start() override;
    void update() override;

private:
    float lookIn_ = 0;
};

} // namespace jobsite::game
