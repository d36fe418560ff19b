#pragma once
// Smoke above a chimney: each child is a puff that rises, drifts with the wind and swells,
// then starts again at the chimney's mouth. Puffs are spread over the climb from the start.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace jobsite::game {

class SmokePuffs : public Behaviour {
public:
    float riseSpeed = 0.8f;  // metres per second
    float height = 4;        // metres climbed before a puff starts again
    Vec3 drift{0.35f, 0, 0}; // metres sideways per metre climbed
    float startSize = 0.5f;  // metres, at the mouth
    float endSize = 1.8f;    // metres, at the top

    void describe(Describe& d) override;
    void start() override;
    void update() override;

private:
    std::vector<float> climbed_; // metres, one per child
};

} // namespace jobsite::game
