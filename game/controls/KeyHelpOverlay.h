#pragma once
// The key help on the screen: a panel, hidden at start, that the toggle key (F1) shows and
// hides. Its columns are written from the machines active in the scene and the keys they
// really bind: the truck's lights, lift, trailer and cab lines only where such a part stands,
// the crane's and the loader's columns only where there is one. It is rewritten each time it
// opens, and the pad's layout joins the driving column while a pad is connected.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class UIText;
}

namespace jobsite::game {

class Cabin;
class KeyController;

class KeyHelpOverlay : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    // What the driven machines of a scene have beyond wheels and a hand brake.
    struct Machines {
        bool horn = true;
        bool lights = true;         // headlights and indicators (the truck's power)
        bool truckLift = true;      // a truck whose lift keys work
        bool trailer = true;        // a trailer to couple
        bool covers = true;         // a box trailer's covers
        const Cabin* cab = nullptr; // its door and window keys
    };
    // The machines active in the scene now.
    static Machines sceneMachines();
    // One line per function: "keys: what they do".
    static std::string drivingHelp(const KeyController& keys, const Machines& has);
    static std::string craneHelp(const KeyController& keys);
    // Both columns for the shipped key table (prefabs/key_controller.json) and the truck's cab
    // (prefabs/truck.json), for the manual page. Needs the content root set; builds them in the
    // active scene.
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
