/*
 * Forwards a key's down edge to a button's click, provided the button accepts a press at that
 * moment. The button reference is only dereferenced on that frame.
 */
#include "game/world/ButtonKey.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

namespace jobsite::game {

void ButtonKey::describe(Describe& d) {
    d.field("key", key);
    d.field("button", button);
}

void ButtonKey::update() {
    if (!Input::getKeyDown(key)) {
        return;
    }
    UIButton& target = *button;
    if (target.acceptsPress()) {
        target.click();
    }
}

} // namespace jobsite::game
