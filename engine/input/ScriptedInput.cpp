/*
 * Turns scripted calls into the event calls on InputControl, such as key, pointer, wheel and
 * gamepad events. The class holds no state of its own, so the order of calls is the order of
 * events.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

namespace jobsite {

void ScriptedInput::press(KeyCode key) {
    InputControl::keyEvent(key, true);
}
void ScriptedInput::release(KeyCode key) {
    InputControl::keyEvent(key, false);
}

void ScriptedInput::tap(KeyCode key) {
    InputControl::keyEvent(key, true);
    InputControl::keyEvent(key, false);
}

bool ScriptedInput::setAxis(std::string_view name, float value) {
    return InputControl::setAxisOverride(name, value);
}

void ScriptedInput::clearAxis(std::string_view name) {
    InputControl::clearAxisOverride(name);
}

void ScriptedInput::pointer(Vec2 positionPx) {
    // The movement is measured against the latest pointer position, so it must be read before the
    // new one is stored: from (100, 50) to (130, 40) it is (30, -10).
    InputControl::mouseMotion(positionPx, positionPx - InputControl::latestPointerPx());
}

void ScriptedInput::pointerButton(int button, bool down) {
    InputControl::mouseButtonEvent(button, down);
}

void ScriptedInput::scroll(float notches) {
    InputControl::mouseWheel(notches);
}

void ScriptedInput::plugGamepad(const std::string& name) {
    InputControl::gamepadConnectedEvent(true, name);
}
void ScriptedInput::unplugGamepad() {
    InputControl::gamepadConnectedEvent(false);
}
void ScriptedInput::gamepadAxis(GamepadAxis axis, float value) {
    InputControl::gamepadAxisEvent(axis, value);
}
void ScriptedInput::gamepadButton(GamepadButton button, bool down) {
    InputControl::gamepadButtonEvent(button, down);
}

} // namespace jobsite
