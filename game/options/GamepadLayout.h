#pragma once
// What a game controller does in the working machines: each entry names a pad control and the
// functions it works, as key table fields ("rotationCraneLeft", or a pair such as "arrow_AB"
// and "arrowBack_B" for a function held with its modifier) or as plain key names ("Escape").
// The pad then holds the keys those fields are bound to, so a keyboard rebinding carries over
// to the pad. Driving needs no entry: the left stick steers and the triggers throttle and brake.
// Sits on the key table's object; says in the log when a pad comes and goes.
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace jobsite::game {

struct GamepadEntry {
    GamepadControl control = GamepadControl::A;
    std::vector<std::string> keys; // key table fields or key names
    std::string caption;           // for the key help
    void describe(Describe& d);
};

class GamepadLayout : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void onDisable() override;

    // "A: hand brake" lines for the key help; empty while no pad is connected.
    std::string helpText() const;

    // The player's pad bindings, stored as "pad.<Control>": the control takes what another
    // control does in the content layout (its number), or one key table field (1000 + the
    // field's place in the table). Binding a control to a function some control already works
    // swaps the two, modifiers and all. Returns what the screen says.
    std::string rebind(GamepadControl control, const std::string& field);
    void resetToDefaults();
    // The control working `field`, if any ("B"); empty when none does.
    std::string controlFor(const std::string& field) const;
    static std::string controlName(GamepadControl control);

    Ref<Behaviour> keyTable; // whose fields the entries name
    std::vector<GamepadEntry> entries;

private:
    struct Resolved {
        GamepadControl control;
        std::vector<const KeyCode*> fields; // into the key table, read each frame
        std::vector<KeyCode> fixed;         // plain key names
    };
    void resolve();
    void apply() const;
    // The entries as content gave them, then the stored bindings over them.
    void applyStored();
    GamepadEntry* entryFor(GamepadControl control);

    std::vector<GamepadEntry> content_;
    bool contentKept_ = false;
    std::vector<Resolved> resolved_;
    bool wasConnected_ = false;
};

} // namespace jobsite::game
