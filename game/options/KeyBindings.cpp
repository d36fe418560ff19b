/*
 * Puts the player's stored keys over the content's, moves functions to new keys and keeps two
 * functions that work together off the same key. Tables are grouped by type name; a type's live
 * tables share one set of content keys and are kept on equal bindings. applyStored enters a table
 * when it wakes and settles clashes in the stored keys, while rebind makes one change and swaps
 * with a single holder. Both compare functions through slots, which point straight at the KeyCode
 * fields in the tables, so writing a slot's key changes the table at once.
 */
#include "game/options/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/store/Settings.h"
#include "game/crane/KeyController.h"
#include "game/options/KeySet.h"

#include <algorithm>
#include <map>

namespace jobsite::game {
namespace {

// Runs through a table's describe to find its key fields. Comparing the address of the names table
// tells KeyCode fields from those of other enums. The pointers collected are good only while the
// table lives.
class KeyFieldCollector : public Describe {
public:
    std::vector<KeyField> fields;

protected:
    void visitField(std::string_view name, const FieldInfo& f) override {
        if (f.kind == FieldKind::Enum && f.enumAccess().names == &keyCodeNames()) {
            fields.push_back({std::string(name), static_cast<KeyCode*>(f.ptr)});
        }
    }
};

// `contentKeys` holds the keys from before any stored binding was applied; they are what resets
// and clashes go back to.
struct TableType {
    std::string machine;
    std::map<std::string, KeyCode, std::less<>> contentKeys;
    std::vector<Ref<Component>> live; // the awake tables of the type
};

// Type name -> what its tables share.
std::map<std::string, TableType, std::less<>>& tableTypes() {
    // Lives as long as the program, so content keys outlast the tables they came from. Adding to a
    // std::map moves no entries, which keeps the TableType references and Slot::type good.
    static std::map<std::string, TableType, std::less<>> types;
    return types;
}

std::vector<Component*> liveTables(TableType& type) {
    // Tables that are gone are dropped here, on each use, so nothing has to sign off. The result
    // is a separate list, and callers may add to `live` while walking it.
    std::erase_if(type.live, [](const Ref<Component>& t) { return !t; });
    std::vector<Component*> out;
    for (const Ref<Component>& t : type.live) {
        out.push_back(t.get());
    }
    return out;
}

// One function of one table, with what decides whether it clashes with another.
struct Slot {
    Component* table;
    std::string field;
    KeyCode* key;
    std::optional<KeyCode> content;
    TableType* type;

    // Only a type without a machine is asked about its single fields; a type tied to a machine
    // never counts for all.
    bool everyMachine() const {
        return type->machine.empty() && KeyController::everyMachine(field);
    }
};

std::string keyLabel(KeyCode key) {
    const std::string_view name = keyName(key);
    return name.empty() ? std::to_string(static_cast<int>(key)) : std::string(name);
}

TableType& typeOf(const Component& table) {
    return tableTypes()[KeyBindings::tableType(table)];
}

// Every function of every live table type; `table` stands for its own type.
std::vector<Slot> allSlots(Component& table) {
    // One table speaks for each type, since its siblings hold the same keys. A type with no live
    // table is left out and can't cause a clash.
    const std::string own = KeyBindings::tableType(table);
    std::vector<Slot> slots;
    for (auto& [name, type] : tableTypes()) {
        std::vector<Component*> live = liveTables(type);
        Component* t = name == own ? &table : (live.empty() ? nullptr : live.front());
        if (!t) {
            continue;
        }
        for (const KeyField& f : KeyBindings::keyFields(*t)) {
            auto it = type.contentKeys.find(f.name);
            slots.push_back(
                {t, f.name, f.key,
                 it == type.contentKeys.end() ? std::nullopt : std::optional<KeyCode>(it->second),
                 &type});
        }
    }
    return slots;
}

// Two functions on one key is a conflict when both can be worked at once, unless their
// content keys were the same too.
bool clash(const Slot& a, const Slot& b) {
    // The first test keeps a slot from clashing with itself, and None never clashes. Two functions
    // that content puts on G may share any key later, as their content keys are equal; two without
    // known content keys count as equal too.
    if (a.key == b.key || *a.key != *b.key || *a.key == KeyCode::None) {
        return false;
    }
    const bool together =
        a.type->machine == b.type->machine || a.everyMachine() || b.everyMachine();
    return together && a.content != b.content;
}

void setEverywhere(const Slot& slot, KeyCode key) {
    // Writes the field in each live table of the type, then in the slot itself. Only memory
    // changes; storing is up to the caller.
    for (Component* t : liveTables(*slot.type)) {
        for (const KeyField& f : KeyBindings::keyFields(*t)) {
            if (f.name == slot.field) {
                *f.key = key;
            }
        }
    }
    *slot.key = key;
}

// The other live tables of the type take this one's keys.
void syncSiblings(Component& table) {
    const std::vector<KeyField> fields = KeyBindings::keyFields(table);
    for (Component* other : liveTables(typeOf(table))) {
        if (other == &table) {
            continue;
        }
        for (const KeyField& f : KeyBindings::keyFields(*other)) {
            // Matched by name, not by place; a field that this table lacks keeps its key.
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const KeyField& g) { return g.name == f.name; });
            if (it != fields.end()) {
                *f.key = *it->key;
            }
        }
    }
}

// A table rebound before it woke still needs its type's content keys.
void ensureKnown(Component& table) {
    TableType& type = typeOf(table);
    // Filled only while empty, so a call after a rebinding can't take the player's keys for
    // content keys.
    if (type.contentKeys.empty()) {
        for (const KeyField& f : KeyBindings::keyFields(table)) {
            type.contentKeys[f.name] = *f.key;
        }
    }
    if (std::none_of(type.live.begin(), type.live.end(),
                     [&](const Ref<Component>& t) { return t.get() == &table; })) {
        type.live.emplace_back(&table);
    }
}

} // namespace

std::string KeyBindings::tableType(const Component& table) {
    if (const auto* set = dynamic_cast<const KeySet*>(&table)) {
        return set->table;
    }
    return table.typeName();
}

// KeyController fields are stored without a type, as in "bind.rotationCraneLeft". Others carry it:
// type FrontLift and field KeyAB_L give "bind.FrontLift.KeyAB_L". Changing either form would lose
// the bindings players have stored.
std::string KeyBindings::storeKey(const Component& table, std::string_view field) {
    if (dynamic_cast<const KeyController*>(&table)) {
        return "bind." + std::string(field);
    }
    return "bind." + tableType(table) + "." + std::string(field);
}

std::string KeyBindings::label(const Component& table, std::string_view field) {
    if (dynamic_cast<const KeyController*>(&table)) {
        return std::string(field);
    }
    return tableType(table) + "." + std::string(field);
}

std::vector<KeyField> KeyBindings::keyFields(Component& table) {
    // A KeySet lists its keys as entries instead of described fields. The pointers lead into its
    // `keys` vector, so they must not be used after that vector grows or shrinks.
    if (auto* set = dynamic_cast<KeySet*>(&table)) {
        std::vector<KeyField> fields;
        for (KeySetEntry& e : set->keys) {
            fields.push_back({e.field, &e.key});
        }
        return fields;
    }
    KeyFieldCollector collector;
    table.describe(collector);
    return std::move(collector.fields);
}

std::optional<KeyCode> KeyBindings::contentKey(const Component& table, std::string_view field) {
    // Uses find, so that asking about an unknown type doesn't create an entry for it.
    const auto& all = tableTypes();
    auto type = all.find(tableType(table));
    if (type == all.end()) {
        return std::nullopt;
    }
    auto it = type->second.contentKeys.find(field);
    if (it == type->second.contentKeys.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool KeyBindings::reserved(KeyCode key) {
    switch (key) {
    case KeyCode::None:
    case KeyCode::Escape:
    case KeyCode::F1:
    case KeyCode::F11:
    case KeyCode::Mouse0:
    case KeyCode::Mouse1:
    case KeyCode::Mouse2:
        return true;
    default:
        return false;
    }
}

// Must be called while the table still holds its content keys, because whatever it holds now is
// recorded as such.
void KeyBindings::applyStored(Component& table, std::string_view machine) {
    std::vector<KeyField> fields = keyFields(table);
    // Every table of a type comes from the same content; the newest one's keys are kept.
    TableType& type = typeOf(table);
    type.machine = std::string(machine);
    type.contentKeys.clear();
    for (const KeyField& f : fields) {
        type.contentKeys[f.name] = *f.key;
    }
    // Another table of the type awake already resolved the same store, and said what was wrong.
    for (Component* sibling : liveTables(type)) {
        // The new table is entered first, since syncSiblings reaches only live tables; it then
        // takes the sibling's keys without reading the store.
        if (sibling != &table) {
            ensureKnown(table);
            syncSiblings(*sibling);
            return;
        }
    }
    ensureKnown(table);
    for (KeyField& f : fields) {
        const std::string key = storeKey(table, f.name);
        if (!Settings::hasKey(key)) {
            continue;
        }
        const int value = Settings::getInt(key, 0);
        const auto stored = keyFromValue(value);
        // A number that fits no key, or a reserved key, leaves the content key in place. The
        // stored number itself isn't deleted.
        if (!stored || reserved(*stored)) {
            logLine("KeyBindings: " + key + " = " + std::to_string(value) +
                    " names no key it can use; keeping " + keyLabel(*f.key));
            continue;
        }
        *f.key = *stored;
    }
    // A function moved off its content key that now shares a key with another goes back to its
    // content key; repeat, since that key may have been taken by another moved one meanwhile.
    // Other tables take part too: the clash may be with a part that woke earlier.
    const std::vector<Slot> slots = allSlots(table);
    bool changed = true;
    // Say A moved from Q to E, which is B's content key: A returns to Q. If C had moved from W to
    // Q, it now clashes with A and returns to W. Slots on their content key are skipped, so each
    // change leaves fewer that can move and the loop ends. The store keeps the player's choice.
    while (changed) {
        changed = false;
        for (const Slot& s : slots) {
            if (!s.content || *s.key == *s.content) {
                continue;
            }
            auto other = std::find_if(slots.begin(), slots.end(),
                                      [&](const Slot& o) { return clash(s, o); });
            if (other == slots.end()) {
                continue;
            }
            logLine("KeyBindings: " + storeKey(*s.table, s.field) + " and " +
                    label(*other->table, other->field) + " are both on " + keyLabel(*s.key) + "; " +
                    label(*s.table, s.field) + " is back on " + keyLabel(*s.content));
            setEverywhere(s, *s.content);
            changed = true;
        }
    }
    syncSiblings(table);
}

// A refusal leaves every key and the store as they were. `table` need not have woken yet.
RebindResult KeyBindings::rebind(Component& table, std::string_view field, KeyCode key) {
    ensureKnown(table);
    std::vector<Slot> slots = allSlots(table);
    auto target = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) {
        return s.table == &table && s.field == field;
    });
    if (target == slots.end()) {
        return {RebindResult::Outcome::Refused, "", "No such function: " + std::string(field)};
    }
    if (reserved(key)) {
        return {RebindResult::Outcome::Refused, "", keyLabel(key) + " is kept by the game"};
    }
    // The new key is written to this one table as a trial, because clash compares the keys in
    // place. The old one is kept for undoing that and for a swap.
    const KeyCode old = *target->key;
    *target->key = key;
    std::vector<const Slot*> holders;
    for (const Slot& other : slots) {
        if (clash(*target, other)) {
            holders.push_back(&other);
        }
    }
    // There is only one old key to hand over, so a swap works with one holder and not with more.
    if (holders.size() > 1) {
        *target->key = old;
        return {RebindResult::Outcome::Refused, "",
                keyLabel(key) + " is taken by " + std::to_string(holders.size()) + " functions"};
    }
    // A swap writes two keys; they land together.
    SettingsTransaction rebind;
    Settings::setInt(storeKey(table, target->field), static_cast<int>(key));
    setEverywhere(*target, key);
    const std::string name = label(table, target->field);
    if (holders.empty()) {
        return {RebindResult::Outcome::Bound, "", name + " is on " + keyLabel(key)};
    }
    // With X on Q and Y on E, binding X to E puts Y on Q, in all live tables of Y's type and in
    // the store.
    const Slot& other = *holders.front();
    setEverywhere(other, old);
    Settings::setInt(storeKey(*other.table, other.field), static_cast<int>(old));
    const std::string otherName = label(*other.table, other.field);
    return {RebindResult::Outcome::Swapped, otherName,
            name + " is on " + keyLabel(key) + "; " + otherName + " moved to " + keyLabel(old)};
}

void KeyBindings::resetToDefaults(Component& table) {
    for (KeyField& f : keyFields(table)) {
        Settings::deleteKey(storeKey(table, f.name));
        // A field without a known content key keeps its present key, though its stored binding is
        // deleted all the same.
        if (auto fallback = contentKey(table, f.name)) {
            *f.key = *fallback;
        }
    }
    syncSiblings(table);
}

} // namespace jobsite::game
