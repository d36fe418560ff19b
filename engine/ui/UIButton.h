#pragma once
// A pressable element: the pointer going down over it fires onPress, the pointer coming up
// after that fires onRelease (wherever the pointer is), and onClick follows when it came up
// over the button. It tints the UIImage on its object: normal, pressed while held, disabled
// when not interactable. Events are delivered by UiSystem in the frame's event phase.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/HandlerBinding.h"

namespace jobsite {

class UIButton : public Behaviour {
public:
    HandlerBinding onPress;   // e.g. "/Bridge#InputManager.ArmUp"
    HandlerBinding onRelease; // e.g. "/Bridge#InputManager.ArmUpStop"
    HandlerBinding onClick;
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Active, enabled and interactable: a pointer press would take.
    bool acceptsPress() const;
    bool pressed() const { return pressed_; }
    // What the image's colour is multiplied by when drawn.
    Color tint() const;

    // The events themselves, for UiSystem and automation. press() does nothing while pressed;
    // release() does nothing unless pressed.
    void press();
    void release();
    void click();

    void describe(Describe& d) override;

private:
    bool pressed_ = false;
};

} // namespace jobsite
