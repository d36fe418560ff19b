/*
 * Runs the options screen and its key list. A button handler changes a setting in the engine or
 * SoundManager, stores some of the results, and calls refresh() to redraw the texts from the live
 * values. Rebinding spans frames: BindPress() puts a row in listening_, and a later update() hands
 * the next key to KeyBindings or the next pad control to the table's GamepadLayout, then redraws
 * the list. The frame of the last Escape used is shared by all options screens and read by
 * PauseMenu, so one press doesn't work two menus.
 */
#include "game/options/OptionsMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "game/kit/SoundManager.h"
#include "game/options/GamepadLayout.h"
#include "game/options/KeyBindings.h"
#include "game/options/KeyLabel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace jobsite::game {

using Velkora::Core::SoundManager;

namespace {
constexpr const char* kUiScaleKey = "ui_scale";                    // percent
constexpr const char* kFullscreenKey = "fullscreen";               // 0 or 1
constexpr const char* kQualityKey = "quality";                     // preset index
constexpr const char* kDynamicResolutionKey = "dynamicResolution"; // 0 or 1
constexpr int kUiScaleStep = 10;                                   // percent

// The -1 stands for no Escape used yet. It is kept outside the class so that PauseMenu can ask
// without knowing which options screen took the press.
int gEscapeTakenFrame = -1;
// Outlives any one screen, so an OptionsMenu that wakes in a later scene finds the display
// settings already applied.
bool gDisplayApplied = false;

std::string onOff(bool on) {
    return on ? "On" : "Off";
}
} // namespace

void KeyBindingRow::describe(Describe& d) {
    d.field("field", field);
    d.field("caption", caption);
    d.field("keyText", keyText);
    d.field("table", table);
}

// Whatever refers to a field or handler by name depends on these strings, not on the C++
// identifiers, so a renamed member should keep its string.
void OptionsMenu::describe(Describe& d) {
    d.field("panel", panel);
    d.field("keysPanel", keysPanel);
    d.field("soundText", soundText);
    d.field("musicText", musicText);
    d.field("volumeText", volumeText);
    d.field("qualityText", qualityText);
    d.field("uiScaleText", uiScaleText);
    d.field("windowText", windowText);
    d.field("resolutionText", resolutionText);
    d.field("statusText", statusText);
    d.field("keyTables", keyTables);
    d.field("rows", rows);
    d.handler("Open", &OptionsMenu::Open);
    d.handler("Close", &OptionsMenu::Close);
    d.handler("ToggleSound", &OptionsMenu::ToggleSound);
    d.handler("ToggleMusic", &OptionsMenu::ToggleMusic);
    d.handler("VolumeUp", &OptionsMenu::VolumeUp);
    d.handler("VolumeDown", &OptionsMenu::VolumeDown);
    d.handler("SetQuality", &OptionsMenu::SetQuality);
    d.handler("UiScaleUp", &OptionsMenu::UiScaleUp);
    d.handler("UiScaleDown", &OptionsMenu::UiScaleDown);
    d.handler("ToggleFullscreen", &OptionsMenu::ToggleFullscreen);
    d.handler("ToggleDynamicResolution", &OptionsMenu::ToggleDynamicResolution);
    d.handler("OpenKeys", &OptionsMenu::OpenKeys);
    d.handler("CloseKeys", &OptionsMenu::CloseKeys);
    d.handler("BindPress", &OptionsMenu::BindPress);
    d.handler("ResetKeys", &OptionsMenu::ResetKeys);
}

int OptionsMenu::escapeTakenFrame() {
    return gEscapeTakenFrame;
}

void OptionsMenu::awake() {
    // Once per run: later screens must not undo an F11 the player pressed meanwhile.
    if (!gDisplayApplied) {
        gDisplayApplied = true;
        // The store holds percent and the canvas takes a factor: 90 becomes 0.9, and with nothing
        // stored 100 gives 1.0.
        Canvas::setUserScale(static_cast<float>(Settings::getInt(kUiScaleKey, 100)) / 100.0f);
        // With no stored choice the window mode stays as it already is, instead of being forced to
        // a window.
        if (Settings::hasKey(kFullscreenKey)) {
            Application::setFullscreen(Settings::getInt(kFullscreenKey, 0) != 0);
        }
    }
}

bool OptionsMenu::isOpen() const {
    return panel && panel->activeSelf();
}

void OptionsMenu::update() {
    if (!isOpen()) {
        return;
    }
    if (Input::getKeyDown(KeyCode::Escape) && gEscapeTakenFrame != Time::frameCount()) {
        gEscapeTakenFrame = Time::frameCount();
        // Escape undoes the innermost step first: a listening row, then the key list, then the
        // whole screen. Each press goes back one step.
        if (listening_ >= 0) {
            listening_ = -1;
            setStatus("Cancelled");
            refreshKeys();
        } else if (keysPanel && keysPanel->activeSelf()) {
            CloseKeys();
        } else {
            Close();
        }
        return;
    }
    // Pad controls that went active this frame, for a row listening for one.
    std::vector<GamepadControl> padPressed;
    // This runs even when no row is listening, so that a control already held when BindPress() is
    // called counts as old and isn't bound by mistake. Only a change from inactive to active lands
    // in padPressed.
    for (int c = 0; c < kGamepadControlCount; ++c) {
        const bool on = Input::gamepadControl(static_cast<GamepadControl>(c));
        if (on && !padWasActive_[static_cast<std::size_t>(c)]) {
            padPressed.push_back(static_cast<GamepadControl>(c));
        }
        padWasActive_[static_cast<std::size_t>(c)] = on;
    }
    if (listening_ < 0) {
        return;
    }
    if (!padPressed.empty()) {
        // Take the row before listening_ is cleared: -1 cast to size_t would index far outside
        // rows. Clearing it before the rebind ends the listening whatever the outcome.
        const KeyBindingRow& row = rows[static_cast<std::size_t>(listening_)];
        listening_ = -1;
        Behaviour* table = tableFor(row);
        auto* layout = table ? table->getComponent<GamepadLayout>() : nullptr;
        setStatus(layout ? layout->rebind(padPressed.front(), row.field)
                         : "No pad layout for " + (row.caption.empty() ? row.field : row.caption));
        refreshKeys();
        return;
    }
    // The first newly pressed key in the order of keyCodeNames() wins when several go down in one
    // frame. A pad control pressed in the same frame has already been taken above.
    for (const auto& [name, value] : keyCodeNames()) {
        const auto key = static_cast<KeyCode>(value);
        // The pointer works the screen's own buttons while it listens.
        if (key == KeyCode::None || key == KeyCode::Mouse0 || key == KeyCode::Mouse1 ||
            key == KeyCode::Mouse2 || !Input::getKeyDown(key)) {
            continue;
        }
        const KeyBindingRow& row = rows[static_cast<std::size_t>(listening_)];
        listening_ = -1;
        if (Behaviour* table = tableFor(row)) {
            const RebindResult r = KeyBindings::rebind(*table, row.field, key);
            const std::string keyShown = keyLabel(key);
            const std::string caption = captionFor(KeyBindings::label(*table, row.field));
            if (r.outcome == RebindResult::Outcome::Refused) {
                setStatus("Not changed: " + r.message);
            } else if (r.outcome == RebindResult::Outcome::Swapped) {
                // If this function moves from Q to E and another held E, the other now has Q; the
                // message names both, since the second change happened on a row the player didn't
                // touch.
                setStatus(caption + ": " + keyShown + ". " + captionFor(r.other) +
                          " took its old key");
            } else {
                setStatus(caption + ": " + keyShown);
            }
        } else {
            setStatus("No key table has " + row.field);
        }
        refreshKeys();
        // One press binds one key. Going on with the loop would use listening_ at -1 for the next
        // pressed key.
        return;
    }
}

// Starts at the main page even if the key list was showing when the screen was last closed. The
// panel must be set; unlike keysPanel it isn't checked.
void OptionsMenu::Open() {
    panel->setActive(true);
    if (keysPanel) {
        keysPanel->setActive(false);
    }
    refresh();
}

void OptionsMenu::Close() {
    // Otherwise a row would still be waiting when the screen is opened again and would take the
    // first key pressed.
    listening_ = -1;
    panel->setActive(false);
}

void OptionsMenu::ToggleSound() {
    SoundManager::setSoundEnabled(!SoundManager::soundEnabled());
    refresh();
}

void OptionsMenu::ToggleMusic() {
    SoundManager::setMusicEnabled(!SoundManager::musicEnabled());
    refresh();
}

void OptionsMenu::VolumeUp() {
    // Steps by ten points with no range check here; refresh() shows the volume SoundManager
    // reports afterwards.
    SoundManager::setVolumePercent(SoundManager::volumePercent() + 10);
    refresh();
}

void OptionsMenu::VolumeDown() {
    SoundManager::setVolumePercent(SoundManager::volumePercent() - 10);
    refresh();
}

void OptionsMenu::SetQuality(int preset) {
    Application::setQualityLevel(preset);
    // Stores the level the engine reports after the change, not the one asked for, so the two
    // can't differ in the store.
    Settings::setInt(kQualityKey, Application::qualityLevel());
    refresh();
}

void OptionsMenu::UiScaleUp() {
    stepUiScale(kUiScaleStep);
}

void OptionsMenu::UiScaleDown() {
    stepUiScale(-kUiScaleStep);
}

// Works in whole percent to keep steps even: a scale of 1.1 rounds to 110, plus 10 gives 1.2,
// stored as 120. Rounding matters because 1.1 as a float times 100 may fall just under 110, which
// a plain cast would cut to 109. The scale is read back before storing, so the store matches what
// the canvas holds.
void OptionsMenu::stepUiScale(int percent) {
    const int now = static_cast<int>(std::lround(Canvas::userScale() * 100));
    Canvas::setUserScale(static_cast<float>(now + percent) / 100.0f);
    Settings::setInt(kUiScaleKey, static_cast<int>(std::lround(Canvas::userScale() * 100)));
    refresh();
}

void OptionsMenu::ToggleFullscreen() {
    Application::setFullscreen(!Application::fullscreen());
    // Reads the mode back, so the store records what the window really did.
    Settings::setInt(kFullscreenKey, Application::fullscreen() ? 1 : 0);
    refresh();
}

void OptionsMenu::ToggleDynamicResolution() {
    Application::setDynamicResolution(!Application::dynamicResolution());
    Settings::setInt(kDynamicResolutionKey, Application::dynamicResolution() ? 1 : 0);
    refresh();
}

void OptionsMenu::OpenKeys() {
    if (!keysPanel) {
        return;
    }
    keysPanel->setActive(true);
    setStatus("Press a function, then its new key or pad control");
    refreshKeys();
}

void OptionsMenu::CloseKeys() {
    listening_ = -1;
    if (keysPanel) {
        keysPanel->setActive(false);
    }
    refresh();
}

// A bad index throws before listening_ changes, which is why update() can index rows without a
// check. Pressing another row while one is listening simply moves the listening there.
void OptionsMenu::BindPress(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        throw std::out_of_range("no key row " + std::to_string(row));
    }
    listening_ = row;
    refreshKeys();
    const KeyBindingRow& r = rows[static_cast<std::size_t>(row)];
    setStatus("Press the new key for " + (r.caption.empty() ? r.field : r.caption) +
              " (Escape cancels)");
}

void OptionsMenu::ResetKeys() {
    listening_ = -1;
    // Every table's defaults land together, or a kill halfway leaves half the old keys.
    SettingsTransaction defaults;
    std::vector<Behaviour*> done; // many rows share one table
    // Skips empty references and tables already reset, and resets the pad layout beside a table
    // along with its keys.
    auto reset = [&](Behaviour* table) {
        if (!table || std::find(done.begin(), done.end(), table) != done.end()) {
            return;
        }
        done.push_back(table);
        KeyBindings::resetToDefaults(*table);
        if (auto* layout = table->getComponent<GamepadLayout>()) {
            layout->resetToDefaults();
        }
    };
    for (const Ref<Behaviour>& table : keyTables) {
        reset(table.get());
    }
    // A row may name a table that isn't in keyTables.
    for (const KeyBindingRow& row : rows) {
        reset(row.table.get());
    }
    setStatus("Keys back to their defaults");
    refreshKeys();
}

// The row's own table wins, without checking that it has the field. Otherwise keyTables is
// searched in order, so when two tables share a field name the earlier one is used. Returns null
// when none has it.
Behaviour* OptionsMenu::tableFor(const KeyBindingRow& row) const {
    if (row.table) {
        return row.table.get();
    }
    for (const Ref<Behaviour>& table : keyTables) {
        if (!table) {
            continue;
        }
        for (const KeyField& f : KeyBindings::keyFields(*table)) {
            if (f.name == row.field) {
                return table.get();
            }
        }
    }
    return nullptr;
}

// Goes from a label back to the row that shows that function. A function without a captioned row
// keeps its label, so a message always has some name for it.
std::string OptionsMenu::captionFor(const std::string& label) const {
    for (const KeyBindingRow& row : rows) {
        Behaviour* table = tableFor(row);
        if (table && !row.caption.empty() && KeyBindings::label(*table, row.field) == label) {
            return row.caption;
        }
    }
    return label;
}

// Each text is optional, so a screen may leave out any of these lines.
void OptionsMenu::refresh() {
    if (soundText) {
        soundText->text = "Sound: " + onOff(SoundManager::soundEnabled());
    }
    if (musicText) {
        musicText->text = "Music: " + onOff(SoundManager::musicEnabled());
    }
    if (volumeText) {
        volumeText->text = "Volume " + std::to_string(SoundManager::volumePercent()) + "%";
    }
    if (qualityText) {
        const auto& presets = Application::qualityPresets();
        qualityText->text =
            "Graphics: " + presets[static_cast<std::size_t>(Application::qualityLevel())].name;
    }
    if (uiScaleText) {
        uiScaleText->text =
            "UI size " + std::to_string(std::lround(Canvas::userScale() * 100)) + "%";
    }
    if (windowText) {
        windowText->text = Application::fullscreen() ? "Full screen" : "Window";
    }
    if (resolutionText) {
        resolutionText->text =
            std::string("Resolution: ") + (Application::dynamicResolution() ? "auto" : "full");
    }
}

// A row whose table or field can't be found shows "?".
void OptionsMenu::refreshKeys() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KeyBindingRow& row = rows[i];
        if (!row.keyText) {
            continue;
        }
        // With listening_ at -1 no row matches, so all rows show their keys.
        if (static_cast<int>(i) == listening_) {
            row.keyText->text = "press a key...";
            continue;
        }
        std::string label = "?";
        if (Behaviour* table = tableFor(row)) {
            for (const KeyField& f : KeyBindings::keyFields(*table)) {
                if (f.name == row.field) {
                    label = keyLabel(*f.key);
                }
            }
            // The pad control working it, once a pad has been seen.
            const auto* layout = table->getComponent<GamepadLayout>();
            const std::string pad = layout ? layout->controlFor(row.field) : "";
            if (!pad.empty() && Input::gamepadConnected()) {
                label += "   pad " + pad;
            }
        }
        row.keyText->text = label;
    }
}

void OptionsMenu::setStatus(const std::string& text) {
    if (statusText) {
        statusText->text = text;
    }
}

} // namespace jobsite::game
