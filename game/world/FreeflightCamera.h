#pragma once
// A camera that flies freely: the "Vertical" and "Horizontal" axes move it along its own
// axes, the right mouse button turns it, Left Shift flies fast, keypad 8 / 5 change the normal
// speed. Moves in the physics step, by the fixed step.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class FreeflightCamera : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;

    float speedNormal = 10; // units per second
    float speedFast = 50;   // units per second, Left Shift held
    float mouseSensitivityX = 5;
    float mouseSensitivityY = 5;
    float rotY = 0; // accumulated pitch input, degrees, within [-89.5, 89.5]
};

} // namespace jobsite::game
