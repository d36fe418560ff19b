/*
 * Keeps one list that owns the component types and two indexes into it, by name and by C++ type.
 * Lookups give null for an unknown key, and insertion fills all three together.
 */
#include "engine/scene/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>

namespace jobsite {
namespace {

struct Registry {
    // Stable addresses: entries are never removed.
    std::vector<std::unique_ptr<ComponentType>> types;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

Registry& registry() {
    // Built on first use, so registration during static initialization works in any order.
    static Registry r;
    return r;
}

} // namespace

const ComponentType* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::all() {
    std::vector<const ComponentType*> out;
    for (auto& t : registry().types) {
        out.push_back(t.get());
    }
    return out;
}

// A type already present keeps its first entry, and the new name is dropped. If two types share a
// name, the name keeps leading to the first.
const ComponentType& TypeRegistry::insert(ComponentType type) {
    auto& r = registry();
    if (auto* existing = find(type.type)) {
        return *existing;
    }
    r.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    const ComponentType* t = r.types.back().get();
    r.byName.emplace(t->name, t);
    r.byType.emplace(t->type, t);
    return *t;
}

std::string TypeRegistry::demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates with malloc, so the result is freed here; free accepts the null of a
    // failed call.
    std::free(plain);
    // Content and dumps use the bare class name.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace jobsite
