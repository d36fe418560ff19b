#pragma once
// Keys, axes and the pointer as behaviours read them. State changes only at the frame's input
// poll (InputControl::beginFrame), so every hook of a frame reads the same values.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class InputState;

// One event as it reached InputControl, for a recorder of the player's input.
struct InputEvent {
    enum class Kind {
        Key,
        MouseButton,
        MouseMotion,
        MouseWheel,
        Axis,
        ReleaseAll,
        PadConnected,
        PadAxis,
        PadButton
    };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None; // Key
    int button = 0;              // MouseButton
    bool down = false;           // Key, MouseButton
    Vec2 position{0, 0};         // MouseMotion: pixels, bottom-left origin
    Vec2 delta{0, 0};            // MouseMotion: pixels, y up; MouseWheel: notches, y away
    std::string axis;            // Axis; PadConnected: the pad's name (empty: unplugged)
    float value = 0;             // Axis, PadAxis
    bool connected = false;      // PadConnected
    GamepadAxis padAxis = GamepadAxis::LeftX;   // PadAxis
    GamepadButton padButton = GamepadButton::A; // PadButton (with down)
};

class Input {
public:
    static bool getKey(KeyCode key);     // held this frame
    static bool getKeyDown(KeyCode key); // went down this frame
    static bool getKeyUp(KeyCode key);   // came up this frame
    static bool anyKey();                // any key or mouse button held
    static bool anyKeyDown();            // any key or mouse button went down this frame

    // 0 left, 1 right, 2 middle; the same state as KeyCode::Mouse0..Mouse2. Others read false.
    // While the UI has captured the pointer (pointerCaptured) the mouse buttons read false and
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel" and mouseScrollDelta read 0.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    // "Horizontal" (Left/Right arrows, A/D) and "Vertical" (Down/Up arrows, S/W): smoothed, in
    // [-1, 1]. "Mouse X" / "Mouse Y": pointer movement this frame x 0.1 per pixel, y up.
    // "Mouse ScrollWheel": 0.1 per notch this frame, positive away from the player.
    // Names are case-sensitive; an unknown name reads 0 and is logged once.
    static float getAxis(std::string_view name);
    // The unsmoothed value: -1, 0 or 1 for the button axes; the same as getAxis for the others.
    static float getAxisRaw(std::string_view name);

    static Vec2 mousePosition();    // pixels from the bottom-left corner of the window
    static Vec2 mouseScrollDelta(); // wheel notches this frame; y positive away from the player

    // Locked: the pointer is captured and only its movement counts. The window applies these.
    // The pointer is over a UI element that takes pointer events; cameras ignore drags then.
    static bool pointerOverUi();
    // The UI owns the pointer this frame (a press or drag that began on it, a wheel it used).
    static bool pointerCaptured();

    // The game controller, if one is plugged in; the state of this frame.
    static bool gamepadConnected();
    static const std::string& gamepadName();
    static float
    gamepadAxis(GamepadAxis axis); // sticks [-1, 1] y up, dead zone applied; triggers [0, 1]
    static bool gamepadButton(GamepadButton button);
    static bool gamepadControl(GamepadControl control);

    static void setCursorLocked(bool locked);
    static bool cursorLocked();
    static void setCursorVisible(bool visible);
    static bool cursorVisible();
};

// Writer side, for the frame loop, the window's event pump and scripts. Main thread only.
class InputControl {
public:
    // Once per frame, after this frame's events were fed; unscaledDt in seconds.
    static void beginFrame(float unscaledDt);

    // Events, in the order they happened; they take effect at the next beginFrame.
    static void keyEvent(KeyCode key, bool down);
    static void mouseButtonEvent(int button, bool down);    // 0 left, 1 right, 2 middle
    static void mouseMotion(Vec2 positionPx, Vec2 deltaPx); // bottom-left origin, y up
    static void mouseWheel(float notchesY, float notchesX = 0.0f);
    // The pointer position of the latest event, applied or not.
    static Vec2 latestPointerPx();

    // Forces an axis until cleared (button axes clamped to [-1, 1]); false for an unknown name.
    static bool setAxisOverride(std::string_view axis, float value);
    static void clearAxisOverride(std::string_view axis);
    static bool isAxisName(std::string_view name);

    // The UI's verdict for this frame, set after beginFrame in the event phase.
    static void setPointerOverUi(bool over);
    static void setPointerCaptured(bool captured);

    // Queues a release of everything held (focus lost).
    static void releaseAll();

    // The pad's events, applied at the next beginFrame; a disconnect lets go of what it held.
    static void gamepadConnectedEvent(bool connected, const std::string& name = {});
    static void gamepadAxisEvent(GamepadAxis axis, float value);
    static void gamepadButtonEvent(GamepadButton button, bool down);
    // Which keys a pad control holds while active (the game's layout); not an event.
    static void setGamepadBinding(GamepadControl control, std::vector<KeyCode> keys);
    static void clearGamepadBindings();
    // Start-up state: nothing held or queued, no overrides, pointer free and visible.
    static void resetAll();

    // The state every call above reads and writes.
    static InputState& state();

    // Any of the events above, as a value (a replay's): past the replay and the tap, then in.
    static void event(const InputEvent& e);

    // Sees every event above as it arrives (before it takes effect); empty: none. One tap.
    static void setEventTap(std::function<void(const InputEvent&)> tap);
};

} // namespace jobsite
