#pragma once
// A keyboard key for an on-screen button: pressing the key clicks the button while it is
// shown, so a control that lights up on the screen (the elevator's call) also has a key.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class UIButton;
}

namespace jobsite::game {

class ButtonKey : public Behaviour {
public:
    KeyCode key = KeyCode::None;
    Ref<UIButton> button;

    void describe(Describe& d) override;
    void update() override;
};

} // namespace jobsite::game
