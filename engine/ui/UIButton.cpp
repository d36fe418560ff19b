/*
 * Keeps the pressed state and invokes the bound handlers, skipping empty bindings. A press()
 * followed by release() fires each handler once, since repeated calls return early. click()
 * neither reads nor changes that state, so the caller decides when a click counts.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/SceneObject.h"

namespace jobsite {

bool UIButton::acceptsPress() const {
    // press() does not test this itself; callers have to ask first.
    return interactable && isActiveAndEnabled();
}

Color UIButton::tint() const {
    // Checked first, so a button disabled while held shows as disabled.
    if (!interactable) {
        return disabledColor;
    }
    return pressed_ ? pressedColor : normalColor;
}

void UIButton::press() {
    if (pressed_) {
        return;
    }
    // Changed before the handler runs, so a handler that reads pressed() or calls press() again
    // sees the new state.
    pressed_ = true;
    if (!onPress.empty()) {
        onPress.invoke();
    }
}

void UIButton::release() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    if (!onRelease.empty()) {
        onRelease.invoke();
    }
}

void UIButton::click() {
    if (!onClick.empty()) {
        onClick.invoke();
    }
}

void UIButton::describe(Describe& d) {
    d.field("onPress", onPress);
    d.field("onRelease", onRelease);
    d.field("onClick", onClick);
    d.field("interactable", interactable);
    d.field("normalColor", normalColor);
    d.field("pressedColor", pressedColor);
    d.field("disabledColor", disabledColor);
}

} // namespace jobsite
