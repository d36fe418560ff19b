#pragma once
// The keyboard and mouse-button codes the game binds. Values are stable: content stores a key
// either by its enumerator name or by this integer, so never renumber an entry.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace jobsite {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323, // left button
    Mouse1 = 324, // right button
    Mouse2 = 325, // middle button
};

// One past the largest value; per-key state arrays are this long.
inline constexpr int kKeyCodeLimit = 326;

// Every enumerator as (name, value), in value order; the content loader reads enums from it.
const std::vector<std::pair<std::string_view, int>>& keyCodeNames();

// The same names for KeyCode fields of components: the reflection finds this through ADL.
inline const std::vector<std::pair<std::string_view, int>>& enumNames(KeyCode) {
    return keyCodeNames();
}

// The enumerator's name ("LeftArrow", "Alpha1"); empty for a value that is no enumerator.
std::string_view keyName(KeyCode key);

// Enumerator names in any case, plus the short forms scripts use: "a", "1", ",", "space",
// "left", "esc", "enter", "lshift", "left shift", "ctrl", "pgup", "kp5", "[5]".
// Anything else gives nullopt.
std::optional<KeyCode> keyFromName(std::string_view name);

// The key with this stored integer, or nullopt when no enumerator has it.
std::optional<KeyCode> keyFromValue(int value);

} // namespace jobsite
