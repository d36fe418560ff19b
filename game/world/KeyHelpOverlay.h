#pragma once
// The key help on the screen: a panel, hidden at start, that the toggle key (F1) shows and
// hides. Its two columns are written from the key table at start, so the help always shows
// the keys the scene really binds, and the crane's only where there is one; it is rewritten
// each time it opens, and the pad's layout joins the driving column while a pad is connected.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class UIText;
}

namespace jobsite::game {

class KeyController;

class KeyHelpOverlay : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    // "Left Shift", "Up", "1", "Page Down"; "-" for an unbound key.
    static std::string keyLabel(KeyCode key);
    // One line per function: "keys: what they do".
    static std::string drivingHelp(const KeyController& keys);
    static std::string craneHelp(const KeyController& keys);
    // Both columns for the shipped key table (prefabs/key_controller.json), for the manual
    // page. Needs the content root set; builds the table in the active scene.
    static std::string shippedKeyHelp();

    Ref<KeyController> keyControllerScript;
    Ref<SceneObject> panel; // shown and hidden; keep this behaviour off it
    Ref<UIText> drivingText;
    Ref<UIText> craneText;
    KeyCode toggleKey = KeyCode::F1;
    std::string extraLines; // the scene's own keys, under the driving column
    Ref<UIText> loaderText; // the third column, when the scene has a loader
    Ref<SceneObject> loaderMachine;

private:
    // The crane column only while a crane is in the scene; the pad's while one is connected.
    void writeHelp();
    bool shownWithPad_ = false;
};

} // namespace jobsite::game
