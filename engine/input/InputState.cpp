/*
 * Turns queued key, mouse and pad events into one stable picture per frame. Writers fill the
 * pending members; beginFrame() moves them into the members that the readers use, so it must run
 * after the frame's events and before its readers. Keyboard and mouse buttons live in held_, and
 * heldAll_ adds the keys bound to the pad: key queries use heldAll_, while the driving axes use
 * held_ and take the pad's analog values separately.
 */
#include "engine/input/InputState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jobsite {
namespace {

constexpr int kMouseButtonCount = 3;

// Zero is KeyCode::None and is never held. The upper bound keeps a code usable as an index into
// the per-key arrays.
bool validCode(int code) {
    return code > 0 && code < kKeyCodeLimit;
}

// Moves a smoothed axis one frame toward its raw value. With dt = 1/60 the step is 3 * 1/60 =
// 0.05, so a full press from 0 to 1 takes about 20 frames.
void stepButtonAxis(float& value, float raw, float dt) {
    if (raw == 0.0f) {
        value = math::moveTowards(value, 0.0f, InputState::kButtonAxisGravity * dt);
        return;
    }
    // Reversing does not coast back through the old side: the value restarts from zero.
    if (value * raw < 0.0f) {
        value = 0.0f;
    }
    // After a reversal this already moves off zero in the same call: from 0.6 with raw -1 and a
    // step of 0.05, the axis ends at -0.05.
    value = math::moveTowards(value, raw, InputState::kButtonAxisSensitivity * dt);
}

} // namespace

// The range check happens here, so beginFrame() and releaseAll() can index arrays by a queued code
// without testing it again.
void InputState::keyEvent(KeyCode key, bool down) {
    const int code = static_cast<int>(key);
    if (validCode(code)) {
        pending_.push_back({code, down});
    }
}

void InputState::mouseButtonEvent(int button, bool down) {
    if (button >= 0 && button < kMouseButtonCount) {
        // Relies on the three mouse codes being consecutive: button 2 becomes 323 + 2 = 325,
        // Mouse2.
        keyEvent(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
    }
}

void InputState::mouseMotion(Vec2 positionPx, Vec2 deltaPx) {
    pendingPosition_ = positionPx;
    pendingDelta_ += deltaPx;
}

void InputState::mouseWheel(float notchesY, float notchesX) {
    // The arguments come y first, but the vector is x first.
    pendingScroll_ += Vec2(notchesX, notchesY);
}

// An override is seen by the next axis() or axisRaw() call, without waiting for beginFrame(), and
// outranks both keys and pad. Mouse and wheel axes keep the value unclamped.
bool InputState::setAxisOverride(std::string_view axis, float value) {
    const std::optional<Axis> id = findAxis(axis);
    if (!id) {
        return false;
    }
    if (*id == kHorizontal || *id == kVertical) {
        value = math::clamp(value, -1.0f, 1.0f);
    }
    overrides_[*id] = value;
    return true;
}

void InputState::clearAxisOverride(std::string_view axis) {
    if (const std::optional<Axis> id = findAxis(axis)) {
        overrides_[*id].reset();
    }
}

void InputState::releaseAll() {
    // Judge "held" by the state after the queued events, or a key pressed since the last frame
    // would stay down.
    std::array<bool, kKeyCodeLimit> willHold = held_;
    for (const KeyEvent& e : pending_) {
        willHold[e.code] = e.down;
    }
    // The releases go behind the events already queued. A key whose press is still waiting
    // therefore reads as down in the next frame and is let go in the one after. Only held_ is
    // considered here; keys held through the pad follow the pad's own state.
    for (int code = 0; code < kKeyCodeLimit; ++code) {
        if (willHold[code]) {
            pending_.push_back({code, false});
        }
    }
}

void InputState::gamepadConnected(bool connected, std::string name) {
    if (!connected) {
        // Replacing the whole pad clears its axes and buttons, so a later connection starts
        // neutral. The bindings are stored outside Pad and survive.
        pendingPad_ = Pad{};
        return;
    }
    pendingPad_.connected = true;
    pendingPad_.name = std::move(name);
}

void InputState::gamepadAxis(GamepadAxis axis, float value) {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= kGamepadAxisCount || !pendingPad_.connected) {
        return;
    }
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // NaN fails every comparison, so it is replaced before the clamp. Infinity also becomes 0
    // here, not 1.
    value = std::isfinite(value) ? value : 0.0f;
    pendingPad_.axes[static_cast<std::size_t>(i)] =
        math::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void InputState::gamepadButton(GamepadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i >= 0 && i < kGamepadButtonCount && pendingPad_.connected) {
        pendingPad_.buttons[static_cast<std::size_t>(i)] = down;
    }
}

// Replaces the control's whole key list. Bindings are read only in beginFrame(), so a change shows
// from the next frame; invalid codes are skipped there.
void InputState::setGamepadBinding(GamepadControl control, std::vector<KeyCode> keys) {
    const int i = static_cast<int>(control);
    if (i >= 0 && i < kGamepadControlCount) {
        padBindings_[static_cast<std::size_t>(i)] = std::move(keys);
    }
}

void InputState::clearGamepadBindings() {
    for (auto& keys : padBindings_) {
        keys.clear();
    }
}

float InputState::gamepadAxis(GamepadAxis axis) const {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= kGamepadAxisCount) {
        return 0.0f;
    }
    const float v = pad_.axes[static_cast<std::size_t>(i)];
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // The dead zone cuts without rescaling, so a stick jumps from 0 straight to the zone's edge
    // value. Triggers pass through unchanged.
    return !trigger && std::abs(v) < kGamepadDeadZone ? 0.0f : v;
}

bool InputState::gamepadButton(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kGamepadButtonCount && pad_.buttons[static_cast<std::size_t>(i)];
}

bool InputState::gamepadControl(GamepadControl control) const {
    const int i = static_cast<int>(control);
    // The first kGamepadButtonCount controls must match GamepadButton in order, since the number
    // is cast across. A negative value also lands here and is rejected by gamepadButton().
    if (i < kGamepadButtonCount) {
        return gamepadButton(static_cast<GamepadButton>(i));
    }
    // The sign turns the wanted direction positive: LeftX at -0.9 with sign -1 gives 0.9, which is
    // then compared with the press point.
    auto past = [&](GamepadAxis a, float sign) {
        return gamepadAxis(a) * sign >= kGamepadPressPoint;
    };
    switch (control) {
    case GamepadControl::LeftStickLeft:
        return past(GamepadAxis::LeftX, -1);
    case GamepadControl::LeftStickRight:
        return past(GamepadAxis::LeftX, 1);
    case GamepadControl::LeftStickUp:
        return past(GamepadAxis::LeftY, 1);
    case GamepadControl::LeftStickDown:
        return past(GamepadAxis::LeftY, -1);
    case GamepadControl::RightStickLeft:
        return past(GamepadAxis::RightX, -1);
    case GamepadControl::RightStickRight:
        return past(GamepadAxis::RightX, 1);
    case GamepadControl::RightStickUp:
        return past(GamepadAxis::RightY, 1);
    case GamepadControl::RightStickDown:
        return past(GamepadAxis::RightY, -1);
    case GamepadControl::LeftTrigger:
        return past(GamepadAxis::LeftTrigger, 1);
    case GamepadControl::RightTrigger:
        return past(GamepadAxis::RightTrigger, 1);
    default:
        return false;
    }
}

float InputState::padDriveAxis(Axis axis) const {
    if (!pad_.connected) {
        return 0.0f;
    }
    if (axis == kHorizontal) {
        return gamepadAxis(GamepadAxis::LeftX);
    }
    if (axis == kVertical) {
        // The triggers work against each other: right at 1 and left at 0.25 give 0.75.
        return gamepadAxis(GamepadAxis::RightTrigger) - gamepadAxis(GamepadAxis::LeftTrigger);
    }
    return 0.0f;
}

// The order of steps matters: key events first, then the pad's snapshot, then edges from the
// joined state, and last the axes, which read the updated held_.
void InputState::beginFrame(float unscaledDt) {
    down_.fill(false);
    up_.fill(false);

    // Each key takes at most one transition per frame; its later events wait, in order, for the
    // next frames. Otherwise a tap between two frames would never be seen as held or down.
    std::array<bool, kKeyCodeLimit> changed{};
    std::vector<KeyEvent> deferred;
    // With a key up and press, release, press queued, this frame takes the press, the next the
    // release and the third the second press.
    for (const KeyEvent& e : pending_) {
        if (changed[e.code]) {
            deferred.push_back(e);
            continue;
        }
        // A repeat does not use up the key's one transition, so a repeated press followed by a
        // release still lets the key go in this frame.
        if (held_[e.code] == e.down) {
            continue;
        }
        held_[e.code] = e.down;
        changed[e.code] = true;
    }
    pending_ = std::move(deferred);

    // The pad's keys join the keyboard's; edges come from the joined state, so a key held on
    // both and let go on one stays held, and a pad that goes away lets go of its keys.
    pad_ = pendingPad_;
    // Works on a copy so pad keys never enter held_. They have no release event and would stay
    // held there after the pad let go.
    std::array<bool, kKeyCodeLimit> all = held_;
    if (pad_.connected) {
        for (int c = 0; c < kGamepadControlCount; ++c) {
            if (!gamepadControl(static_cast<GamepadControl>(c))) {
                continue;
            }
            for (KeyCode k : padBindings_[static_cast<std::size_t>(c)]) {
                if (validCode(static_cast<int>(k))) {
                    all[static_cast<std::size_t>(k)] = true;
                }
            }
        }
    }
    for (int code = 0; code < kKeyCodeLimit; ++code) {
        down_[code] = all[code] && !heldAll_[code];
        up_[code] = !all[code] && heldAll_[code];
    }
    // Stored only after the loop, which needs last frame's state to find the edges.
    heldAll_ = all;

    // A negative time step counts as zero, so the smoothing cannot run backwards.
    const float dt = std::max(unscaledDt, 0.0f);
    stepButtonAxis(smoothed_[kHorizontal], rawValue(kHorizontal), dt);
    stepButtonAxis(smoothed_[kVertical], rawValue(kVertical), dt);

    mousePosition_ = pendingPosition_;
    mouseDelta_ = pendingDelta_;
    scrollDelta_ = pendingScroll_;
    // Movement and wheel belong to one frame and start again from zero. The pending position
    // stays, so a resting pointer keeps its place.
    pendingDelta_ = Vec2(0, 0);
    pendingScroll_ = Vec2(0, 0);
}

// This also drops the pad and its bindings, so the pad must be announced again before its axes and
// buttons are accepted. The list of reported axis names goes too, and an unknown name is logged
// once more.
void InputState::resetAll() {
    *this = InputState();
}

bool InputState::key(KeyCode key) const {
    const int code = static_cast<int>(key);
    return validCode(code) && heldAll_[code];
}

bool InputState::keyDown(KeyCode key) const {
    const int code = static_cast<int>(key);
    return validCode(code) && down_[code];
}

bool InputState::keyUp(KeyCode key) const {
    const int code = static_cast<int>(key);
    return validCode(code) && up_[code];
}

bool InputState::anyKey() const {
    return std::find(heldAll_.begin(), heldAll_.end(), true) != heldAll_.end();
}

bool InputState::anyKeyDown() const {
    return std::find(down_.begin(), down_.end(), true) != down_.end();
}

float InputState::axis(std::string_view name) {
    const std::optional<Axis> id = lookUp(name);
    if (!id) {
        return 0.0f;
    }
    if (overrides_[*id]) {
        return *overrides_[*id];
    }
    if (*id == kHorizontal || *id == kVertical) {
        // The stick and triggers are analog already; the keys win while any is held.
        const float pad = padDriveAxis(*id);
        // With the stick at 0.5 and no key held this returns 0.5; pressing D switches to the
        // smoothed value. Opposite keys cancel to a raw 0, so the pad is read then as well.
        return pad != 0.0f && rawValue(*id) == 0.0f ? pad : smoothed_[*id];
    }
    return rawValue(*id);
}

float InputState::axisRaw(std::string_view name) {
    const std::optional<Axis> id = lookUp(name);
    if (!id) {
        return 0.0f;
    }
    if (overrides_[*id]) {
        return *overrides_[*id];
    }
    const float raw = rawValue(*id);
    // For mouse and wheel axes padDriveAxis() returns 0, so a raw 0 stays 0.
    return raw == 0.0f ? padDriveAxis(*id) : raw;
}

bool InputState::isAxisName(std::string_view name) {
    return findAxis(name).has_value();
}

// Names must match exactly, including case and spaces.
std::optional<InputState::Axis> InputState::findAxis(std::string_view name) {
    if (name == "Horizontal") {
        return kHorizontal;
    }
    if (name == "Vertical") {
        return kVertical;
    }
    if (name == "Mouse X") {
        return kMouseX;
    }
    if (name == "Mouse Y") {
        return kMouseY;
    }
    if (name == "Mouse ScrollWheel") {
        return kScrollWheel;
    }
    return std::nullopt;
}

std::optional<InputState::Axis> InputState::lookUp(std::string_view name) {
    std::optional<Axis> id = findAxis(name);
    // A behaviour asking for a wrong axis does so every frame: say it once, not sixty times a
    // second.
    if (!id && reportedAxes_.insert(std::string(name)).second) {
        logLine("Unknown input axis \"" + std::string(name) + "\"; it reads 0");
    }
    return id;
}

float InputState::rawValue(Axis axis) const {
    switch (axis) {
    case kHorizontal:
        // The braces fill ButtonAxis in member order: negative, positive, then the alternates in
        // the same order. Swapping a pair would reverse the axis.
        return buttonAxisRaw({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D});
    case kVertical:
        return buttonAxisRaw({KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W});
    case kMouseX:
        // A movement of 20 pixels reads 2.0: mouse axes are neither clamped nor scaled by frame
        // time.
        return mouseDelta_.x * kMouseAxisSensitivity;
    case kMouseY:
        return mouseDelta_.y * kMouseAxisSensitivity;
    case kScrollWheel:
        return scrollDelta_.y * kWheelAxisSensitivity;
    case kAxisCount:
        break;
    }
    return 0.0f;
}

float InputState::buttonAxisRaw(const ButtonAxis& b) const {
    // Both bindings of one side count once; opposite sides held together cancel. Keyboard only:
    // a pad drives through its analog axes, and an arrow it holds for the crane must not.
    auto held = [&](KeyCode k) { return held_[static_cast<std::size_t>(k)]; };
    const bool positive = held(b.positive) || held(b.altPositive);
    const bool negative = held(b.negative) || held(b.altNegative);
    // A and LeftArrow together give 0 - 1 = -1, not -2; adding D gives 1 - 1 = 0.
    return static_cast<float>(positive) - static_cast<float>(negative);
}

} // namespace jobsite
