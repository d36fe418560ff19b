#include "game/options/GamepadLayout.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/options/KeyBindings.h"

namespace jobsite::game {

void GamepadEntry::describe(Describe& d) {
    d.field("control", control);
    d.field("keys", keys);
    d.field("caption", caption);
}

void GamepadLayout::describe(Describe& d) {
    d.field("keyTable", keyTable);
    d.field("entries", entries);
}

void GamepadLayout::start() {
    resolve();
    apply();
}

void GamepadLayout::update() {
    const bool connected = Input::gamepadConnected();
    if (connected != wasConnected_) {
        wasConnected_ = connected;
        logLine(connected ? "Gamepad: " + Input::gamepadName() + " connected"
                          : std::string("Gamepad: disconnected; its controls are let go"));
    }
    // Cheap, and it follows a key rebound in the options meanwhile.
    apply();
}

void GamepadLayout::onDisable() {
    InputControl::clearGamepadBindings();
}

void GamepadLayout::resolve() {
    resolved_.clear();
    std::vector<KeyField> fields;
    if (keyTable) {
        fields = KeyBindings::keyFields(*keyTable);
    }
    std::string unknown;
    for (const GamepadEntry& e : entries) {
        Resolved r{e.control, {}, {}};
        for (const std::string& name : e.keys) {
            bool found = false;
            for (const KeyField& f : fields) {
                if (f.name == name) {
                    r.fields.push_back(f.key);
                    found = true;
                }
            }
            if (!found) {
                if (auto key = keyFromName(name)) {
                    r.fixed.push_back(*key);
                } else {
                    unknown += (unknown.empty() ? "" : ", ") + name;
                }
            }
        }
        resolved_.push_back(std::move(r));
    }
    if (!unknown.empty()) {
        // The rest of the layout still works; the content check cannot see these names.
        logLine(path() + "#GamepadLayout.entries: no key table field or key named " + unknown);
    }
}

void GamepadLayout::apply() const {
    InputControl::clearGamepadBindings();
    for (const Resolved& r : resolved_) {
        std::vector<KeyCode> keys = r.fixed;
        for (const KeyCode* k : r.fields) {
            keys.push_back(*k);
        }
        InputControl::setGamepadBinding(r.control, std::move(keys));
    }
}

std::string GamepadLayout::helpText() const {
    if (!Input::gamepadConnected()) {
        return {};
    }
    std::string out = "Gamepad: left stick steer, triggers throttle / brake";
    for (const GamepadEntry& e : entries) {
        if (e.caption.empty()) {
            continue;
        }
        std::string name;
        for (const auto& [n, v] : gamepadControlNames()) {
            if (v == static_cast<int>(e.control)) {
                name = std::string(n);
            }
        }
        out += "\n" + name + ": " + e.caption;
    }
    return out;
}

} // namespace jobsite::game
