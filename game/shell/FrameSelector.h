#pragma once
// Sets the target frame rate to the display's refresh rate when it wakes.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class FrameSelector : public Behaviour {
public:
    void awake() override;
};

} // namespace jobsite::game
