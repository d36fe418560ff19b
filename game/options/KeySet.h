#pragma once
// A machine part's keys without the part: the options screen shows and rebinds the loader's
// keys on screens where no loader stands, so these carry the part's type and its content keys.
// The stored bindings are the part's own ("bind.<table>.<field>"), and a rebinding here reaches
// a live part of the same type at once.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace jobsite::game {

struct KeySetEntry {
    std::string field;
    KeyCode key = KeyCode::None;
    void describe(Describe& d);
};

class KeySet : public Behaviour {
public:
    void describe(Describe& d) override;
    void awake() override;

    std::string table;   // the type whose keys these are
    std::string machine; // the machine that type works; see KeyBindings
    std::vector<KeySetEntry> keys;
};

} // namespace jobsite::game
