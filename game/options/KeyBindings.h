#pragma once
// The player's key bindings over the keys content gives a table. Any behaviour's KeyCode
// fields can be rebound: a binding is stored under storeKey() holding the key's stable
// number, and a table applies the stored ones when it wakes (KeyController and the loader's
// parts do; another behaviour with keys calls applyStored from its own awake). The content values
// of each type are remembered at each apply: they are the defaults "reset" goes back to, and two
// fields that share a key there share it by design (a modifier pair), so sharing it is no conflict.
//
// Conflicts span every table awake: two functions clash on one key only when the player can
// work both at once, that is when their tables work the same machine, or when one of them is a
// key table function every machine uses (KeyController::everyMachine). The loader is driven
// alone, so its keys may repeat the truck's and the crane's.
// Every live table of one type holds the same keys: a change to one reaches the others.
#include "engine/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {
class Component;
}

namespace jobsite::game {

struct KeyField {
    std::string name;
    KeyCode* key; // into the component; valid while it lives
};

struct RebindResult {
    enum class Outcome { Bound, Swapped, Refused };
    Outcome outcome = Outcome::Bound;
    std::string other;   // the function that took the old key (Swapped), as label() names it
    std::string message; // for the player
};

class KeyBindings {
public:
    // The machine of the loader's parts; the key table's is "" (truck and crane).
    static constexpr std::string_view kLoader = "Loader";

    // "bind.<field>" for the key table's fields; "bind.<Type>.<field>" for any other
    // behaviour's, whose field names repeat from one machine part to the next.
    static std::string storeKey(const Component& table, std::string_view field);
    // The field as messages and logs name it: "<field>" on the key table, else "<Type>.<field>".
    static std::string label(const Component& table, std::string_view field);
    // The type whose keys the table holds (a KeySet stands for another type).
    static std::string tableType(const Component& table);

    // Every KeyCode field of the component, in its describe() order.
    static std::vector<KeyField> keyFields(Component& table);

    // Call from the table's awake, after content set its fields. Bad stored values (no such
    // key; two functions left on one key by an edit of the store) are logged and the content
    // key stays.
    static void applyStored(Component& table, std::string_view machine = "");

    // Binds `field` to `key`, writes the store and says what happened. A key some other field
    // holds (not by design) is swapped when one field holds it and refused when several do;
    // keys the game itself keeps (Escape, F1, F11, the mouse buttons) are refused.
    static RebindResult rebind(Component& table, std::string_view field, KeyCode key);

    // Every field back to its content key; the stored bindings are deleted.
    static void resetToDefaults(Component& table);

    // The content key of the table type's field, once a table of that type was applied.
    static std::optional<KeyCode> contentKey(const Component& table, std::string_view field);

    static bool reserved(KeyCode key);
};

} // namespace jobsite::game
