#pragma once
// A wind turbine's rotor: turns about its own z at `speed`, replacing the object's whole local
// rotation each frame.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class Windrad : public Behaviour {
public:
    float speed = 80; // degrees per second
    float angle = 0;  // degrees, grows without wrapping

    void describe(Describe& d) override;
    void start() override;
    void update() override;
};

} // namespace jobsite::game
