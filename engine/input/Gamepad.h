#pragma once
// A game controller in SDL's standard layout. Sticks read [-1, 1] (y up), triggers [0, 1].
// A GamepadControl is one thing a player does with the pad (a button, a stick pushed one way,
// a trigger pulled) and can be bound to keys: while it is active those keys read held.
#include <string_view>
#include <utility>
#include <vector>

namespace jobsite {

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

enum class GamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int kGamepadButtonCount = 14;

// The buttons first, in GamepadButton order, then the stick directions and the triggers.
enum class GamepadControl : int {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    LeftTrigger,
    RightTrigger,
};
inline constexpr int kGamepadControlCount = 24;

inline constexpr float kGamepadDeadZone = 0.2f;   // sticks read 0 inside this
inline constexpr float kGamepadPressPoint = 0.5f; // a stick or trigger past this holds keys

const std::vector<std::pair<std::string_view, int>>& gamepadAxisNames();
const std::vector<std::pair<std::string_view, int>>& gamepadButtonNames();
const std::vector<std::pair<std::string_view, int>>& gamepadControlNames();
inline const std::vector<std::pair<std::string_view, int>>& enumNames(GamepadControl) {
    return gamepadControlNames();
}

} // namespace jobsite
