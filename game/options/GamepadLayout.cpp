/*
 * Turns pad controls into held keys: entries name functions, resolve looks those names up as
 * pointers to key table fields or as fixed keys, and apply hands the current keys to InputControl.
 * The player's choices live in Settings as numbers and are laid over content_, a copy of the
 * entries as they first stood. After entries change, resolve has to run before apply, as start,
 * rebind and resetToDefaults do; update runs apply alone.
 */
#include "game/options/GamepadLayout.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/options/KeyBindings.h"

#include <algorithm>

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

namespace {
// The offset counts places in KeyBindings::keyFields, so 1003 names the field at index 3.
// Reordering the table's fields changes what stored numbers mean.
constexpr int kFieldBase = 1000; // stored values from here name one key table field

std::string storeKey(GamepadControl c) {
    return "pad." + GamepadLayout::controlName(c);
}
} // namespace

std::string GamepadLayout::controlName(GamepadControl control) {
    for (const auto& [n, v] : gamepadControlNames()) {
        if (v == static_cast<int>(control)) {
            return std::string(n);
        }
    }
    return std::to_string(static_cast<int>(control));
}

void GamepadLayout::start() {
    applyStored();
    resolve();
    apply();
}

GamepadEntry* GamepadLayout::entryFor(GamepadControl control) {
    for (GamepadEntry& e : entries) {
        if (e.control == control) {
            return &e;
        }
    }
    // Growing the vector can move the entries, so a pointer into it from before this call must not
    // be used afterwards.
    entries.push_back({control, {}, ""});
    return &entries.back();
}

void GamepadLayout::applyStored() {
    // Kept only once, so a second call starts from content again and not from entries that already
    // carry stored bindings.
    if (!contentKept_) {
        content_ = entries;
        contentKept_ = true;
    }
    entries = content_;
    const std::vector<KeyField> fields =
        keyTable ? KeyBindings::keyFields(*keyTable) : std::vector<KeyField>{};
    for (int c = 0; c < kGamepadControlCount; ++c) {
        const auto control = static_cast<GamepadControl>(c);
        const std::string key = storeKey(control);
        if (!Settings::hasKey(key)) {
            continue;
        }
        const int value = Settings::getInt(key, 0);
        GamepadEntry taken;
        if (value >= 0 && value < kGamepadControlCount) {
            // Looks in content_, not in entries, which this loop is changing. With controls 0 and
            // 1 stored as 1 and 0, each gets the other's content function; reading entries would
            // give control 1 its own function back. If content has no entry for the number, taken
            // stays empty and the control gets no keys.
            for (const GamepadEntry& e : content_) {
                if (static_cast<int>(e.control) == value) {
                    taken = e;
                }
            }
        } else if (value >= kFieldBase && value - kFieldBase < static_cast<int>(fields.size())) {
            taken.keys = {fields[static_cast<std::size_t>(value - kFieldBase)].name};
        } else {
            logLine("GamepadLayout: " + key + " = " + std::to_string(value) +
                    " names nothing; the pad keeps its layout there");
            continue;
        }
        GamepadEntry* e = entryFor(control);
        e->keys = taken.keys;
        e->caption = taken.caption;
    }
}

std::string GamepadLayout::rebind(GamepadControl control, const std::string& field) {
    GamepadEntry* target = entryFor(control);
    GamepadEntry* holder = nullptr;
    for (GamepadEntry& e : entries) {
        if (&e != target && std::find(e.keys.begin(), e.keys.end(), field) != e.keys.end()) {
            holder = &e;
        }
    }
    // What each control now does, as the store keeps it.
    auto storedValue = [&](const GamepadEntry& now) {
        // Whole content key lists are tried first, because a function held with its modifier has
        // two names and a field number can carry only one.
        for (const GamepadEntry& c : content_) {
            if (c.keys == now.keys) {
                return static_cast<int>(c.control);
            }
        }
        const auto fields = KeyBindings::keyFields(*keyTable);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (now.keys.size() == 1 && fields[i].name == now.keys[0]) {
                return kFieldBase + static_cast<int>(i);
            }
        }
        return -1;
    };
    std::string said = controlName(control) + " now works " + field;
    if (holder) {
        // The whole key lists change places, so asking for one field of a pair brings its modifier
        // along. Both swaps come before storedValue, which looks at what each entry holds now.
        std::swap(target->keys, holder->keys);
        std::swap(target->caption, holder->caption);
        said += "; " + controlName(holder->control) + " took its old function";
        Settings::setInt(storeKey(holder->control), storedValue(*holder));
    } else {
        target->keys = {field};
        target->caption = field;
    }
    Settings::setInt(storeKey(control), storedValue(*target));
    resolve();
    apply();
    return said;
}

void GamepadLayout::resetToDefaults() {
    for (int c = 0; c < kGamepadControlCount; ++c) {
        Settings::deleteKey(storeKey(static_cast<GamepadControl>(c)));
    }
    // Before applyStored has run there is no copy, and entries are still what content gave.
    if (contentKept_) {
        entries = content_;
    }
    resolve();
    apply();
}

std::string GamepadLayout::controlFor(const std::string& field) const {
    for (const GamepadEntry& e : entries) {
        if (std::find(e.keys.begin(), e.keys.end(), field) != e.keys.end()) {
            return controlName(e.control);
        }
    }
    return {};
}

void GamepadLayout::update() {
    const bool connected = Input::gamepadConnected();
    if (connected != wasConnected_) {
        // wasConnected_ starts false, so a pad already present at the first update is logged, and
        // a missing one is not.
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
            // Field names win over key names: a name is tried as a plain key only when no field
            // has it. The stored pointers lead into the key table, so a rebound key needs no new
            // resolve.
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
    // Clearing first drops the keys of controls that no longer have an entry.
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
        out += "\n" + controlName(e.control) + ": " + e.caption;
    }
    return out;
}

} // namespace jobsite::game
