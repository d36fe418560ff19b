#include "game/options/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Describe.h"
#include "engine/store/Settings.h"
#include "game/crane/KeyController.h"

#include <map>

namespace jobsite::game {
namespace {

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

// Type name -> field -> content key.
std::map<std::string, std::map<std::string, KeyCode, std::less<>>, std::less<>>& contentKeys() {
    static std::map<std::string, std::map<std::string, KeyCode, std::less<>>, std::less<>> keys;
    return keys;
}

std::string label(KeyCode key) {
    const std::string_view name = keyName(key);
    return name.empty() ? std::to_string(static_cast<int>(key)) : std::string(name);
}

// Two fields on one key is a conflict unless their content keys were the same too.
bool clash(const Component& table, const KeyField& a, const KeyField& b) {
    if (*a.key != *b.key || *a.key == KeyCode::None) {
        return false;
    }
    return KeyBindings::contentKey(table, a.name) != KeyBindings::contentKey(table, b.name);
}

KeyField* findField(std::vector<KeyField>& fields, std::string_view name) {
    for (KeyField& f : fields) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace

std::string KeyBindings::storeKey(const Component& table, std::string_view field) {
    if (dynamic_cast<const KeyController*>(&table)) {
        return "bind." + std::string(field);
    }
    return "bind." + table.typeName() + "." + std::string(field);
}

std::vector<KeyField> KeyBindings::keyFields(Component& table) {
    KeyFieldCollector collector;
    table.describe(collector);
    return std::move(collector.fields);
}

std::optional<KeyCode> KeyBindings::contentKey(const Component& table, std::string_view field) {
    const auto& all = contentKeys();
    auto type = all.find(table.typeName());
    if (type == all.end()) {
        return std::nullopt;
    }
    auto it = type->second.find(field);
    if (it == type->second.end()) {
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

void KeyBindings::applyStored(Component& table) {
    std::vector<KeyField> fields = keyFields(table);
    // Every table of a type comes from the same content; the newest one's keys are kept.
    auto& defaults = contentKeys()[table.typeName()];
    defaults.clear();
    for (const KeyField& f : fields) {
        defaults[f.name] = *f.key;
    }
    std::vector<const KeyField*> fromStore;
    for (KeyField& f : fields) {
        const std::string key = storeKey(table, f.name);
        if (!Settings::hasKey(key)) {
            continue;
        }
        const int value = Settings::getInt(key, 0);
        const auto stored = keyFromValue(value);
        if (!stored || reserved(*stored)) {
            logLine("KeyBindings: " + key + " = " + std::to_string(value) +
                    " names no key it can use; keeping " + label(*f.key));
            continue;
        }
        *f.key = *stored;
        fromStore.push_back(&f);
    }
    // A stored binding that now shares a key with another function goes back to its content
    // key; repeat, since that key may have been taken by another stored binding meanwhile.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const KeyField* f : fromStore) {
            const auto fallback = contentKey(table, f->name);
            if (!fallback || *f->key == *fallback) {
                continue;
            }
            for (const KeyField& other : fields) {
                if (&other != f && clash(table, *f, other)) {
                    logLine("KeyBindings: " + storeKey(table, f->name) + " and " + other.name +
                            " are both on " + label(*f->key) + "; " + f->name + " is back on " +
                            label(*fallback));
                    *f->key = *fallback;
                    changed = true;
                    break;
                }
            }
        }
    }
}

RebindResult KeyBindings::rebind(Component& table, std::string_view field, KeyCode key) {
    std::vector<KeyField> fields = keyFields(table);
    KeyField* target = findField(fields, field);
    if (!target) {
        return {RebindResult::Outcome::Refused, "", "No such function: " + std::string(field)};
    }
    if (reserved(key)) {
        return {RebindResult::Outcome::Refused, "", label(key) + " is kept by the game"};
    }
    const KeyCode old = *target->key;
    *target->key = key;
    std::vector<KeyField*> holders;
    for (KeyField& other : fields) {
        if (&other != target && clash(table, *target, other)) {
            holders.push_back(&other);
        }
    }
    if (holders.size() > 1) {
        *target->key = old;
        return {RebindResult::Outcome::Refused, "",
                label(key) + " is taken by " + std::to_string(holders.size()) + " functions"};
    }
    Settings::setInt(storeKey(table, target->name), static_cast<int>(key));
    if (holders.empty()) {
        return {RebindResult::Outcome::Bound, "", target->name + " is on " + label(key)};
    }
    KeyField& other = *holders.front();
    *other.key = old;
    Settings::setInt(storeKey(table, other.name), static_cast<int>(old));
    return {RebindResult::Outcome::Swapped, other.name,
            target->name + " is on " + label(key) + "; " + other.name + " moved to " + label(old)};
}

void KeyBindings::resetToDefaults(Component& table) {
    for (KeyField& f : keyFields(table)) {
        Settings::deleteKey(storeKey(table, f.name));
        if (auto fallback = contentKey(table, f.name)) {
            *f.key = *fallback;
        }
    }
}

} // namespace jobsite::game
