#pragma once
// Every component type registers once, by its class name, so content can name it and dumps can
// print it. Types added from code without registering (test behaviours) register themselves
// under their C++ name on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace jobsite {

class Component;

// Which per-frame hooks a behaviour type overrides, so the frame loop skips the rest cheaply.
enum HookBits : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    // True for Transform, which every object has exactly once and content never adds.
    bool builtIn = false;
};

class TypeRegistry {
public:
    template <class T> static const ComponentType& add(std::string name);
    template <class T> static const ComponentType& of();

    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(std::type_index type);
    static std::vector<const ComponentType*> all();

private:
    static const ComponentType& insert(ComponentType type);
    static std::string demangle(const char* mangled);
};

} // namespace jobsite
