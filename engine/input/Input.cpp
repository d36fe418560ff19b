/*
 * Carries input events into one shared InputState and answers the game's reads from it. Writer
 * calls that build an InputEvent pass it to event(), which offers it to the replay, then to the
 * tap, and then applies it to the state, where it waits for beginFrame. Bindings, pointer flags
 * and cursor settings skip that path and go directly to the state. Mouse buttons, pointer axes and
 * scroll read as idle while the UI has captured the pointer.
 */
#include "engine/input/Input.h"

#include "engine/input/InputReplay.h"
#include "engine/input/InputState.h"

namespace jobsite {
namespace {

// Relies on Mouse0 to Mouse2 being consecutive codes: button 2 gives Mouse0 + 2. The range check
// keeps numbers such as 3 or -1 from landing on an unrelated key.
KeyCode mouseKey(int button) {
    if (button < 0 || button > 2) {
        return KeyCode::None;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool isPointerKey(KeyCode key) {
    return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

// The mouse reads go quiet for the game while the UI owns the pointer.
bool hiddenFromGame(KeyCode key) {
    return isPointerKey(key) && InputControl::state().pointerCaptured();
}

bool isPointerAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel";
}

// Starts empty, and tell tests it before the call because invoking an empty std::function throws.
std::function<void(const InputEvent&)>& eventTap() {
    static std::function<void(const InputEvent&)> tap;
    return tap;
}

// Every event goes past the replay (which may drop live input while it plays) and the tap.
bool tell(const InputEvent& e) {
    // The replay is asked first, so an event it turns down reaches neither the tap nor the state.
    if (!InputReplay::accepts(e)) {
        return false;
    }
    if (eventTap()) {
        eventTap()(e);
    }
    return true;
}

void apply(const InputEvent& e) {
    InputState& s = InputControl::state();
    // Each Kind has a case and there is no default; a new Kind without one would reach the tap and
    // then change nothing.
    switch (e.kind) {
    case InputEvent::Kind::Key:
        s.keyEvent(e.key, e.down);
        break;
    case InputEvent::Kind::MouseButton:
        s.mouseButtonEvent(e.button, e.down);
        break;
    case InputEvent::Kind::MouseMotion:
        s.mouseMotion(e.position, e.delta);
        break;
    case InputEvent::Kind::MouseWheel:
        // This call takes the vertical amount first, while the event holds x then y: one notch
        // away from the player is delta (0, 1) and is passed as (1, 0).
        s.mouseWheel(e.delta.y, e.delta.x);
        break;
    case InputEvent::Kind::Axis:
        s.setAxisOverride(e.axis, e.value);
        break;
    case InputEvent::Kind::ReleaseAll:
        s.releaseAll();
        break;
    case InputEvent::Kind::PadConnected:
        s.gamepadConnected(e.connected, e.axis);
        break;
    case InputEvent::Kind::PadAxis:
        s.gamepadAxis(e.padAxis, e.value);
        break;
    case InputEvent::Kind::PadButton:
        s.gamepadButton(e.padButton, e.down);
        break;
    }
}

} // namespace

void InputControl::setEventTap(std::function<void(const InputEvent&)> tap) {
    eventTap() = std::move(tap);
}

InputState& InputControl::state() {
    static InputState s;
    return s;
}

// The capture test is made at read time and covers only the mouse codes, so keyboard keys still
// read normally while the UI owns the pointer.
bool Input::getKey(KeyCode key) {
    return !hiddenFromGame(key) && InputControl::state().key(key);
}
bool Input::getKeyDown(KeyCode key) {
    return !hiddenFromGame(key) && InputControl::state().keyDown(key);
}
bool Input::getKeyUp(KeyCode key) {
    return !hiddenFromGame(key) && InputControl::state().keyUp(key);
}
bool Input::anyKey() {
    return InputControl::state().anyKey();
}
bool Input::anyKeyDown() {
    return InputControl::state().anyKeyDown();
}

bool Input::getMouseButton(int button) {
    return getKey(mouseKey(button));
}
bool Input::getMouseButtonDown(int button) {
    return getKeyDown(mouseKey(button));
}
bool Input::getMouseButtonUp(int button) {
    return getKeyUp(mouseKey(button));
}

float Input::getAxis(std::string_view name) {
    // Only the pointer axes are silenced: under capture "Mouse X" gives 0 here, while "Horizontal"
    // still goes to the state.
    if (InputControl::state().pointerCaptured() && isPointerAxis(name)) {
        return 0.0f;
    }
    return InputControl::state().axis(name);
}
float Input::getAxisRaw(std::string_view name) {
    if (InputControl::state().pointerCaptured() && isPointerAxis(name)) {
        return 0.0f;
    }
    return InputControl::state().axisRaw(name);
}

Vec2 Input::mousePosition() {
    return InputControl::state().mousePosition();
}
Vec2 Input::mouseScrollDelta() {
    if (InputControl::state().pointerCaptured()) {
        return {0, 0};
    }
    return InputControl::state().mouseScrollDelta();
}

bool Input::pointerOverUi() {
    return InputControl::state().pointerOverUi();
}
bool Input::pointerCaptured() {
    return InputControl::state().pointerCaptured();
}

bool Input::gamepadConnected() {
    return InputControl::state().gamepadConnected();
}
const std::string& Input::gamepadName() {
    return InputControl::state().gamepadName();
}
float Input::gamepadAxis(GamepadAxis axis) {
    return InputControl::state().gamepadAxis(axis);
}
bool Input::gamepadButton(GamepadButton button) {
    return InputControl::state().gamepadButton(button);
}
bool Input::gamepadControl(GamepadControl control) {
    return InputControl::state().gamepadControl(control);
}

void Input::setCursorLocked(bool locked) {
    InputControl::state().setCursorLocked(locked);
}
bool Input::cursorLocked() {
    return InputControl::state().cursorLocked();
}
void Input::setCursorVisible(bool visible) {
    InputControl::state().setCursorVisible(visible);
}
bool Input::cursorVisible() {
    return InputControl::state().cursorVisible();
}

void InputControl::event(const InputEvent& e) {
    // Unknown names stop here, before the tap can record them. Only Kind::Axis is tested, because
    // PadConnected keeps the pad's name in the same field.
    if (e.kind == InputEvent::Kind::Axis && !InputState::isAxisName(e.axis)) {
        return;
    }
    if (tell(e)) {
        apply(e);
    }
}

void InputControl::beginFrame(float unscaledDt) {
    // Must run before the state's own beginFrame: events that get in ahead of it count this frame,
    // later ones wait for the next.
    InputReplay::beforePoll();
    state().beginFrame(unscaledDt);
}
void InputControl::keyEvent(KeyCode key, bool down) {
    // The kind stays at its default, Kind::Key.
    InputEvent e;
    e.key = key;
    e.down = down;
    event(e);
}
void InputControl::mouseButtonEvent(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    event(e);
}
void InputControl::mouseMotion(Vec2 positionPx, Vec2 deltaPx) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMotion;
    e.position = positionPx;
    e.delta = deltaPx;
    event(e);
}
void InputControl::mouseWheel(float notchesY, float notchesX) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    e.delta = Vec2(notchesX, notchesY);
    event(e);
}
Vec2 InputControl::latestPointerPx() {
    return state().latestPointerPx();
}
bool InputControl::setAxisOverride(std::string_view axis, float value) {
    // Tested here as well as in event(), which returns nothing and so cannot report a bad name.
    // True means the name is known, even if the replay then drops the event.
    if (!InputState::isAxisName(axis)) {
        return false;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.axis = std::string(axis);
    e.value = value;
    event(e);
    return true;
}
void InputControl::clearAxisOverride(std::string_view axis) {
    state().clearAxisOverride(axis);
}
bool InputControl::isAxisName(std::string_view name) {
    return InputState::isAxisName(name);
}
void InputControl::setPointerOverUi(bool over) {
    state().setPointerOverUi(over);
}
void InputControl::setPointerCaptured(bool captured) {
    state().setPointerCaptured(captured);
}
void InputControl::releaseAll() {
    InputEvent e;
    // Sent as an event so that it keeps its place among the presses around it and passes the
    // replay and the tap as they do.
    e.kind = InputEvent::Kind::ReleaseAll;
    event(e);
}
void InputControl::gamepadConnectedEvent(bool connected, const std::string& name) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadConnected;
    e.connected = connected;
    e.axis = name;
    event(e);
}
void InputControl::gamepadAxisEvent(GamepadAxis axis, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadAxis;
    e.padAxis = axis;
    e.value = value;
    event(e);
}
void InputControl::gamepadButtonEvent(GamepadButton button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadButton;
    e.padButton = button;
    e.down = down;
    event(e);
}
void InputControl::setGamepadBinding(GamepadControl control, std::vector<KeyCode> keys) {
    state().setGamepadBinding(control, std::move(keys));
}
void InputControl::clearGamepadBindings() {
    state().clearGamepadBindings();
}

void InputControl::resetAll() {
    // The state is reset last, so anything the replay's reset does to it is cleared as well.
    InputReplay::reset();
    state().resetAll();
}

} // namespace jobsite
