#pragma once
// The options screen: sound and music switches, master volume, graphics quality, UI size,
// window or full screen, and the key-binding list. Opened from the home screen and from the
// pause menu; Escape backs out (cancels a key being listened for, else closes the screen).
// Settings live in the store and take effect at once; the UI size and the window mode are
// applied from the store when the first options screen of the run wakes.
#include "engine/input/Gamepad.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <string>
#include <vector>

namespace jobsite {
class UIText;
}

namespace jobsite::game {

// One line of the key-binding list: the field it rebinds and the text showing its key.
struct KeyBindingRow {
    std::string field;
    std::string caption;  // what the function does, for the screen's messages
    Ref<Behaviour> table; // whose field; empty: the first of keyTables that has it
    Ref<UIText> keyText;
    void describe(Describe& d);
};

class OptionsMenu : public Behaviour {
public:
    void describe(Describe& d) override;
    void awake() override;
    void update() override;

    void Open();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    void VolumeUp();
    void VolumeDown();
    void SetQuality(int preset); // index into the engine's presets
    void UiScaleUp();
    void UiScaleDown();
    void ToggleFullscreen();
    // Auto: the 3D drawn at a scale that keeps the frame rate; full: always the window's.
    void ToggleDynamicResolution();
    void OpenKeys();
    void CloseKeys();
    void BindPress(int row); // the next key pressed goes to rows[row]
    void ResetKeys();

    bool isOpen() const;
    int listeningRow() const { return listening_; }
    // The frame an options screen last used Escape, so the pause menu leaves that one alone.
    static int escapeTakenFrame();

    Ref<SceneObject> panel;     // the screen; hidden at start
    Ref<SceneObject> keysPanel; // the key-binding list, inside or beside it
    Ref<UIText> soundText;
    Ref<UIText> musicText;
    Ref<UIText> volumeText;
    Ref<UIText> qualityText;
    Ref<UIText> uiScaleText;
    Ref<UIText> windowText;
    Ref<UIText> resolutionText;
    Ref<UIText> statusText; // what the last rebinding did
    // Tables whose KeyCode fields the rows rebind (a row's field is looked up in them in order,
    // unless the row names its table) and "reset" resets, with the rows' own tables.
    std::vector<Ref<Behaviour>> keyTables;
    std::vector<KeyBindingRow> rows;

private:
    Behaviour* tableFor(const KeyBindingRow& row) const;
    // The row's caption for a function as KeyBindings::label names it.
    std::string captionFor(const std::string& label) const;
    void stepUiScale(int percent);
    void refresh();
    void refreshKeys();
    void setStatus(const std::string& text);

    int listening_ = -1;
    std::array<bool, kGamepadControlCount> padWasActive_{};
};

} // namespace jobsite::game
