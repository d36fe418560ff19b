#pragma once
// A water mill's wheel: turns about its own z at a fixed 50 degrees a second, replacing the
// object's whole local rotation each frame.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class Muehlenrad : public Behaviour {
public:
    static constexpr float kSpeed = 50; // degrees per second

    float zrot = 0; // degrees, grows without wrapping

    void describe(Describe& d) override;
    void start() override;
    void update() override;
};

} // namespace jobsite::game
