#pragma once
// Input from tests and automation scripts, fed through the same writer as the window, so a
// scripted press behaves exactly like a real one: it shows from the next frame's input poll.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>

namespace jobsite {

class ScriptedInput {
public:
    static void press(KeyCode key);
    static void release(KeyCode key);
    // Down in the next frame, up in the frame after.
    static void tap(KeyCode key);

    // Holds an axis at `value` until clearAxis; false for a name that is no axis.
    static bool setAxis(std::string_view name, float value);
    static void clearAxis(std::string_view name);

    // Moves the pointer to positionPx (bottom-left origin); the move counts as this frame's
    // "Mouse X" / "Mouse Y" movement.
    static void pointer(Vec2 positionPx);
    static void pointerButton(int button, bool down); // 0 left, 1 right, 2 middle
    static void scroll(float notches);                // positive away from the player

    // A scripted game controller, fed like the window's.
    static void plugGamepad(const std::string& name = "Scripted pad");
    static void unplugGamepad();
    static void gamepadAxis(GamepadAxis axis, float value);
    static void gamepadButton(GamepadButton button, bool down);
};

} // namespace jobsite
