#pragma once
// The state machine behind Input: per-frame key edges, smoothed and raw axes, the pointer.
// Events may arrive at any time between frames; nothing a reader sees changes until the next
// beginFrame, so every behaviour in a frame reads the same state.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class InputState {
public:
    static constexpr float kButtonAxisSensitivity = 3.0f; // per second, toward the pressed side
    static constexpr float kButtonAxisGravity = 3.0f;     // per second, back to 0
    static constexpr float kMouseAxisSensitivity = 0.1f;  // axis units per pixel
    static constexpr float kWheelAxisSensitivity = 0.1f;  // axis units per wheel notch

    // --- Writer: events, in the order they happened -------------------------------------------
    // A key changes state at most once per frame: a press and release between two frames reads
    // as down in the next frame and up in the frame after. Repeats of the held state are dropped.
    void keyEvent(KeyCode key, bool down);
    // 0 left, 1 right, 2 middle (the same state as Mouse0..Mouse2); other buttons are ignored.
    void mouseButtonEvent(int button, bool down);
    // positionPx: pixels from the bottom-left corner; deltaPx: movement since the last event,
    // y up. Deltas add up until the next frame; the position is the latest one.
    void mouseMotion(Vec2 positionPx, Vec2 deltaPx);
    // Notches since the last event; positive y is away from the player, positive x right.
    void mouseWheel(float notchesY, float notchesX = 0.0f);
    // Forces an axis to `value` (button axes clamped to [-1, 1]) until cleared; false, and
    // nothing stored, for a name that is no axis.
    bool setAxisOverride(std::string_view axis, float value);
    void clearAxisOverride(std::string_view axis);
    // Queues a release for every held key and button (the window lost focus).
    void releaseAll();
    // Once per frame after the events were fed: applies them, sets this frame's edges and
    // steps the axis smoothing by unscaledDt seconds.
    void beginFrame(float unscaledDt);
    // Back to the start-up state: nothing held or queued, no overrides, pointer free and shown.
    void resetAll();

    // The pad, applied at the next beginFrame like keys. A disconnect lets go of everything the
    // pad held. Values outside the ranges are clamped; NaN reads 0.
    void gamepadConnected(bool connected, std::string name = {});
    void gamepadAxis(GamepadAxis axis, float value);
    void gamepadButton(GamepadButton button, bool down);
    // While `control` is active, each of `keys` reads held (with its down and up edges), as if
    // pressed on the keyboard. Driving ("Horizontal", "Vertical") reads the left stick and the
    // triggers directly and needs no binding.
    void setGamepadBinding(GamepadControl control, std::vector<KeyCode> keys);
    void clearGamepadBindings();

    // --- Reader: the state of the current frame ----------------------------------------------
    bool key(KeyCode key) const;
    bool keyDown(KeyCode key) const;
    bool keyUp(KeyCode key) const;
    bool anyKey() const;     // any key or button held
    bool anyKeyDown() const; // any key or button went down this frame
    bool gamepadConnected() const { return pad_.connected; }
    const std::string& gamepadName() const { return pad_.name; }
    float gamepadAxis(GamepadAxis axis) const; // dead zone applied to the sticks
    bool gamepadButton(GamepadButton button) const;
    bool gamepadControl(GamepadControl control) const; // active this frame
    // Unknown names read 0 and are logged once each.
    float axis(std::string_view name);
    float axisRaw(std::string_view name);
    static bool isAxisName(std::string_view name);
    Vec2 mousePosition() const { return mousePosition_; }     // pixels, origin bottom-left
    Vec2 mouseScrollDelta() const { return scrollDelta_; }    // notches this frame
    Vec2 latestPointerPx() const { return pendingPosition_; } // including unapplied events

    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }

    // Set by the UI each frame: the pointer is over a UI element; captured means the UI owns
    // the pointer (a press or drag that began on it), so the game's mouse reads go quiet.
    void setPointerOverUi(bool over) { pointerOverUi_ = over; }
    bool pointerOverUi() const { return pointerOverUi_; }
    void setPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    bool pointerCaptured() const { return pointerCaptured_; }

private:
    enum Axis { kHorizontal, kVertical, kMouseX, kMouseY, kScrollWheel, kAxisCount };
    struct KeyEvent {
        int code;
        bool down;
    };
    struct ButtonAxis {
        KeyCode negative, positive, altNegative, altPositive;
    };

    static std::optional<Axis> findAxis(std::string_view name);
    std::optional<Axis> lookUp(std::string_view name);
    float rawValue(Axis axis) const;
    float buttonAxisRaw(const ButtonAxis& binding) const;

    struct Pad {
        bool connected = false;
        std::string name;
        std::array<float, kGamepadAxisCount> axes{};
        std::array<bool, kGamepadButtonCount> buttons{};
    };
    float padDriveAxis(Axis axis) const;

    Pad pad_;
    Pad pendingPad_;
    std::array<std::vector<KeyCode>, kGamepadControlCount> padBindings_{};
    std::array<bool, kKeyCodeLimit> held_{};    // by the keyboard and mouse
    std::array<bool, kKeyCodeLimit> heldAll_{}; // the same with what the pad holds
    std::array<bool, kKeyCodeLimit> down_{};
    std::array<bool, kKeyCodeLimit> up_{};
    std::vector<KeyEvent> pending_;
    std::array<float, 2> smoothed_{}; // Horizontal, Vertical
    std::array<std::optional<float>, kAxisCount> overrides_{};
    Vec2 pendingPosition_{0, 0};
    Vec2 pendingDelta_{0, 0};
    Vec2 pendingScroll_{0, 0};
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 scrollDelta_{0, 0};
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    bool pointerOverUi_ = false;
    bool pointerCaptured_ = false;
    std::set<std::string, std::less<>> reportedAxes_;
};

} // namespace jobsite
