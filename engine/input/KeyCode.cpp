/*
 * Converts between key codes, their names and their stored integers. The table in keyCodeNames()
 * serves both directions: keyName() and keyFromValue() search it by number, keyFromName() by text.
 * Text that matches no enumerator name goes on to the alias table and then to the keypad digit
 * forms, while a single character is settled by its own function and never reaches the tables.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace jobsite {
namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the cast.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// One key may have several aliases. The input is lowered before the comparison, so an entry with a
// capital letter would never match, and one spelled like an enumerator name would never be
// reached.
struct Alias {
    std::string_view name; // lower case
    KeyCode key;
};

// Short forms for scripts and hand-written bindings; enumerator names need no entry here.
constexpr std::array kAliases{
    Alias{"left", KeyCode::LeftArrow},
    Alias{"right", KeyCode::RightArrow},
    Alias{"up", KeyCode::UpArrow},
    Alias{"down", KeyCode::DownArrow},
    Alias{"esc", KeyCode::Escape},
    Alias{"enter", KeyCode::Return},
    Alias{"del", KeyCode::Delete},
    Alias{"ins", KeyCode::Insert},
    Alias{"pgup", KeyCode::PageUp},
    Alias{"pgdn", KeyCode::PageDown},
    Alias{"page up", KeyCode::PageUp},
    Alias{"page down", KeyCode::PageDown},
    Alias{"shift", KeyCode::LeftShift},
    Alias{"lshift", KeyCode::LeftShift},
    Alias{"rshift", KeyCode::RightShift},
    Alias{"left shift", KeyCode::LeftShift},
    Alias{"right shift", KeyCode::RightShift},
    Alias{"ctrl", KeyCode::LeftControl},
    Alias{"lctrl", KeyCode::LeftControl},
    Alias{"rctrl", KeyCode::RightControl},
    Alias{"left ctrl", KeyCode::LeftControl},
    Alias{"right ctrl", KeyCode::RightControl},
    Alias{"alt", KeyCode::LeftAlt},
    Alias{"lalt", KeyCode::LeftAlt},
    Alias{"ralt", KeyCode::RightAlt},
    Alias{"left alt", KeyCode::LeftAlt},
    Alias{"right alt", KeyCode::RightAlt},
    Alias{"kp+", KeyCode::KeypadPlus},
    Alias{"kp-", KeyCode::KeypadMinus},
    Alias{"kp*", KeyCode::KeypadMultiply},
    Alias{"kp/", KeyCode::KeypadDivide},
    Alias{"kp.", KeyCode::KeypadPeriod},
    Alias{"kpenter", KeyCode::KeypadEnter},
    Alias{"[+]", KeyCode::KeypadPlus},
    Alias{"[-]", KeyCode::KeypadMinus},
    Alias{"[*]", KeyCode::KeypadMultiply},
    Alias{"[/]", KeyCode::KeypadDivide},
    Alias{"[.]", KeyCode::KeypadPeriod},
    Alias{"mouse 0", KeyCode::Mouse0},
    Alias{"mouse 1", KeyCode::Mouse1},
    Alias{"mouse 2", KeyCode::Mouse2},
};

// Maps one typed character to its key. Only the characters listed here count, so '+' or '!' gives
// nullopt even though a keyboard can produce them with shift.
std::optional<KeyCode> fromSingleChar(char c) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Letter codes equal the lower-case ASCII values, so both 'a' and 'A' become 97, KeyCode::A.
    if (lower >= 'a' && lower <= 'z') {
        return static_cast<KeyCode>(lower);
    }
    // Digits mean the row above the letters: '1' is 49, Alpha1. Keypad digits need the longer
    // forms.
    if (c >= '0' && c <= '9') {
        return static_cast<KeyCode>(c);
    }
    switch (c) {
    case ' ':
        return KeyCode::Space;
    case '\'':
        return KeyCode::Quote;
    case ',':
        return KeyCode::Comma;
    case '-':
        return KeyCode::Minus;
    case '.':
        return KeyCode::Period;
    case '/':
        return KeyCode::Slash;
    case ';':
        return KeyCode::Semicolon;
    case '=':
        return KeyCode::Equals;
    case '[':
        return KeyCode::LeftBracket;
    case '\\':
        return KeyCode::Backslash;
    case ']':
        return KeyCode::RightBracket;
    case '`':
        return KeyCode::BackQuote;
    default:
        return std::nullopt;
    }
}

// "kp5" and "[5]" name keypad digits.
std::optional<KeyCode> keypadDigit(std::string_view lower) {
    // This is the number zero, not the character '0', so text of another shape fails the range
    // test below.
    char digit = 0;
    if (lower.size() == 3 && lower.substr(0, 2) == "kp") {
        digit = lower[2];
    } else if (lower.size() == 3 && lower.front() == '[' && lower.back() == ']') {
        digit = lower[1];
    }
    if (digit >= '0' && digit <= '9') {
        // Relies on the keypad digits being consecutive: "kp5" gives 256 + 5 = 261, Keypad5. Forms
        // such as "[+]" have the same shape but are found among the aliases before this function
        // is called.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (digit - '0'));
    }
    return std::nullopt;
}

} // namespace

// Built on the first call and shared from then on; the views point at string literals, so they
// stay valid. The table is kept in step with the enum by hand. An enumerator left out would have
// an empty keyName(), would be refused by keyFromValue(), and would be skipped by
// InputReplay::startCapture() when it records the keys already held.
const std::vector<std::pair<std::string_view, int>>& keyCodeNames() {
    static const std::vector<std::pair<std::string_view, int>> names{
        {"None", 0},
        {"Backspace", 8},
        {"Tab", 9},
        {"Return", 13},
        {"Escape", 27},
        {"Space", 32},
        {"Quote", 39},
        {"Comma", 44},
        {"Minus", 45},
        {"Period", 46},
        {"Slash", 47},
        {"Alpha0", 48},
        {"Alpha1", 49},
        {"Alpha2", 50},
        {"Alpha3", 51},
        {"Alpha4", 52},
        {"Alpha5", 53},
        {"Alpha6", 54},
        {"Alpha7", 55},
        {"Alpha8", 56},
        {"Alpha9", 57},
        {"Semicolon", 59},
        {"Equals", 61},
        {"LeftBracket", 91},
        {"Backslash", 92},
        {"RightBracket", 93},
        {"BackQuote", 96},
        {"A", 97},
        {"B", 98},
        {"C", 99},
        {"D", 100},
        {"E", 101},
        {"F", 102},
        {"G", 103},
        {"H", 104},
        {"I", 105},
        {"J", 106},
        {"K", 107},
        {"L", 108},
        {"M", 109},
        {"N", 110},
        {"O", 111},
        {"P", 112},
        {"Q", 113},
        {"R", 114},
        {"S", 115},
        {"T", 116},
        {"U", 117},
        {"V", 118},
        {"W", 119},
        {"X", 120},
        {"Y", 121},
        {"Z", 122},
        {"Delete", 127},
        {"Keypad0", 256},
        {"Keypad1", 257},
        {"Keypad2", 258},
        {"Keypad3", 259},
        {"Keypad4", 260},
        {"Keypad5", 261},
        {"Keypad6", 262},
        {"Keypad7", 263},
        {"Keypad8", 264},
        {"Keypad9", 265},
        {"KeypadPeriod", 266},
        {"KeypadDivide", 267},
        {"KeypadMultiply", 268},
        {"KeypadMinus", 269},
        {"KeypadPlus", 270},
        {"KeypadEnter", 271},
        {"UpArrow", 273},
        {"DownArrow", 274},
        {"RightArrow", 275},
        {"LeftArrow", 276},
        {"Insert", 277},
        {"Home", 278},
        {"End", 279},
        {"PageUp", 280},
        {"PageDown", 281},
        {"F1", 282},
        {"F2", 283},
        {"F3", 284},
        {"F4", 285},
        {"F5", 286},
        {"F6", 287},
        {"F7", 288},
        {"F8", 289},
        {"F9", 290},
        {"F10", 291},
        {"F11", 292},
        {"F12", 293},
        {"RightShift", 303},
        {"LeftShift", 304},
        {"RightControl", 305},
        {"LeftControl", 306},
        {"RightAlt", 307},
        {"LeftAlt", 308},
        {"Mouse0", 323},
        {"Mouse1", 324},
        {"Mouse2", 325},
    };
    return names;
}

// Zero is a listed value and returns "None", so an empty result means an unlisted number, not the
// absence of a key.
std::string_view keyName(KeyCode key) {
    for (const auto& [name, value] : keyCodeNames()) {
        if (value == static_cast<int>(key)) {
            return name;
        }
    }
    return {};
}

// The table is searched before the cast, so a number from a gap never becomes a KeyCode: 271 gives
// KeypadEnter, 272 gives nullopt. Zero succeeds and gives KeyCode::None.
std::optional<KeyCode> keyFromValue(int value) {
    for (const auto& entry : keyCodeNames()) {
        if (entry.second == value) {
            return static_cast<KeyCode>(value);
        }
    }
    return std::nullopt;
}

// Empty text matches nothing and gives nullopt, while "none" gives KeyCode::None, so callers must
// tell the two apart. Spaces around a name are not trimmed.
std::optional<KeyCode> keyFromName(std::string_view name) {
    // The result is final either way: an unlisted single character does not fall through to the
    // searches below.
    if (name.size() == 1) {
        return fromSingleChar(name.front());
    }
    for (const auto& [enumName, value] : keyCodeNames()) {
        if (equalsIgnoreCase(name, enumName)) {
            return static_cast<KeyCode>(value);
        }
    }
    // Enumerator names were compared without regard to case; lowering once here gives the aliases
    // and keypad forms the same freedom, so "PgUp" finds "pgup" and "KP5" reaches keypadDigit() as
    // "kp5".
    const std::string lower = lowerCase(name);
    for (const Alias& alias : kAliases) {
        if (alias.name == lower) {
            return alias.key;
        }
    }
    return keypadDigit(lower);
}

} // namespace jobsite
