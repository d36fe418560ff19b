/*
 * Exposes a key set's fields to content by name and, on waking, lays the stored bindings over its
 * content keys.
 */
#include "game/options/KeySet.h"

#include "game/options/KeyBindings.h"

namespace jobsite::game {

void KeySetEntry::describe(Describe& d) {
    d.field("field", field);
    d.field("key", key);
}

void KeySet::describe(Describe& d) {
    d.field("table", table);
    d.field("machine", machine);
    d.field("keys", keys);
}

void KeySet::awake() {
    KeyBindings::applyStored(*this, machine);
}

} // namespace jobsite::game
