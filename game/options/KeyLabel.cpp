/*
 * Turns a key code into the text shown to the player: a few keys get fixed text, and the others
 * take the engine's key name, trimmed or split into words.
 */
#include "game/options/KeyLabel.h"

#include <cctype>

namespace jobsite::game {

std::string keyLabel(KeyCode key) {
    if (key == KeyCode::None) {
        return "-";
    }
    // Punctuation reads better as itself; "-" alone stays the unbound mark.
    if (key == KeyCode::Minus) {
        return "Minus";
    }
    if (key == KeyCode::Equals) {
        return "=";
    }
    if (key == KeyCode::Comma) {
        return ",";
    }
    std::string name(keyName(key));
    // A code without a name shows its number after "#", so the player still sees something.
    if (name.empty()) {
        return "#" + std::to_string(static_cast<int>(key));
    }
    if (name.starts_with("Alpha")) {
        return name.substr(5);
    }
    // "UpArrow" has seven letters; dropping the last five leaves "Up", which then goes through the
    // word split below unchanged.
    if (name.ends_with("Arrow")) {
        name.resize(name.size() - 5);
    }
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // "PageUp" -> "Page Up", "Keypad5" -> "Keypad 5", but "F1" stays whole.
        const bool wordStart =
            i > 0 && (std::isupper(c) ||
                      (std::isdigit(c) && std::islower(static_cast<unsigned char>(name[i - 1]))));
        if (wordStart) {
            label += ' ';
        }
        label += name[i];
    }
    return label;
}

} // namespace jobsite::game
