#pragma once
// Marks a panel, menu or prompt that wants the pointer: while it is shown the pointer is free
// and visible, and a click beside it does not capture the pointer for the camera.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class PointerPanel : public Behaviour {
public:
    void describe(Describe& d) override;
    void onEnable() override;

    // Some pointer panel is shown in the loaded scenes. Walks the scenes: call it on a click,
    // not every frame.
    static bool anyOpen();
};

} // namespace jobsite::game
