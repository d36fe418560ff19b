#include "game/world/Windrad.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace jobsite::game {

void Windrad::describe(Describe& d) {
    d.field("speed", speed);
    d.field("angle", angle);
}

void Windrad::start() {
    angle = 0;
}

void Windrad::update() {
    // Only the frame's increment is wrapped, so a long frame never turns more than a turn.
    angle += std::fmod(Time::deltaTime() * speed, 360.0f);
    transform().setLocalEulerAngles({0, 0, angle});
}

} // namespace jobsite::game
