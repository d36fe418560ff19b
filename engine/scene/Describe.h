#pragma once
// Reflection: every component type names its content fields and its public handlers in one
// describe(Describe&) function. The same description loads content, copies objects for
// instantiate, dumps state for tests and automation, and binds UI events to handlers.
//
//   void CraneController::describe(Describe& d) {
//       d.field("speedRack", speedRack);          // float, m/s
//       d.field("rackFL", rackFL);                // Ref<Transform>: an object path in content
//       d.handler("ayaklariactir", &CraneController::ayaklariactir);
//   }
//
// Numbered names may be registered in a loop; the name is copied by visitors that keep it.
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace jobsite {

class SceneObject;
class Component;
class Asset;
struct HandlerBinding;

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Quat,
    Enum,
    Ref,
    Asset,
    List,
    Struct,
    Handler
};

// Enumerator names for content and dumps; content may also give the number.
using EnumNames = std::vector<std::pair<std::string_view, int>>;

struct EnumAccess {
    const EnumNames* names; // may be null: numbers only
    int (*get)(const void*);
    void (*set)(void*, int);
};

// What a Ref<T> field accepts. A plain object path picks the object itself, its transform or
// its first component of type T; a path with "#Type" names the component.
struct RefAccess {
    const std::type_info* type;
    bool (*accepts)(const Object*);
    Object* (*pick)(SceneObject&);
};

struct AssetAccess {
    std::string_view typeName; // the asset type's kAssetType
    std::shared_ptr<Asset> (*get)(const void*);
    bool (*set)(void*, const std::shared_ptr<Asset>&); // false: wrong asset type
};

struct FieldInfo;
struct ListAccess {
    std::size_t (*size)(const void*);
    void (*resize)(void*, std::size_t);
    FieldInfo (*element)(void*, std::size_t);
};

class Describe;
struct StructAccess {
    void (*describe)(void*, Describe&);
};

struct FieldInfo {
    FieldKind kind;
    void* ptr;
    const void* access = nullptr; // EnumAccess, RefAccess, AssetAccess, ListAccess, StructAccess

    const EnumAccess& enumAccess() const { return *static_cast<const EnumAccess*>(access); }
    const RefAccess& refAccess() const { return *static_cast<const RefAccess*>(access); }
    const AssetAccess& assetAccess() const { return *static_cast<const AssetAccess*>(access); }
    const ListAccess& listAccess() const { return *static_cast<const ListAccess*>(access); }
    const StructAccess& structAccess() const { return *static_cast<const StructAccess*>(access); }
};

enum class HandlerArg : uint8_t { None, Int, Bool };
using HandlerCall = std::function<void(int)>; // the argument is ignored for None

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Target = T; };

template <class E> const EnumNames* enumNamesFor() {
    // An enum opts in to names with a function `const EnumNames& enumNames(E)` found by ADL.
    if constexpr (requires { enumNames(E{}); }) {
        return &enumNames(E{});
    } else {
        return nullptr;
    }
}

template <class T> FieldInfo makeField(T& value);

template <class E> const EnumAccess* enumAccessFor() {
    static const EnumAccess access{
        enumNamesFor<E>(),
        [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); },
        [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); }};
    return &access;
}

Object* pickSceneObject(SceneObject& o);
Object* pickTransform(SceneObject& o);
Object* pickComponent(SceneObject& o, bool (*accepts)(const Object*));

template <class T> const RefAccess* refAccessFor() {
    static const RefAccess access{
        &typeid(T), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
        [](SceneObject& so) -> Object* {
            if constexpr (std::is_same_v<T, SceneObject>) {
                return pickSceneObject(so);
            } else {
                return pickComponent(
                    so, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
            }
        }};
    return &access;
}

template <class T> const AssetAccess* assetAccessFor() {
    static const AssetAccess access{T::kAssetType,
                                    [](const void* p) -> std::shared_ptr<Asset> {
                                        return *static_cast<const std::shared_ptr<T>*>(p);
                                    },
                                    [](void* p, const std::shared_ptr<Asset>& a) {
                                        auto typed = std::dynamic_pointer_cast<T>(a);
                                        if (a && !typed) {
                                            return false;
                                        }
                                        *static_cast<std::shared_ptr<T>*>(p) = std::move(typed);
                                        return true;
                                    }};
    return &access;
}

template <class T> const ListAccess* listAccessFor() {
    static const ListAccess access{
        [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); },
        [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); },
        [](void* p, std::size_t i) { return makeField((*static_cast<std::vector<T>*>(p))[i]); }};
    return &access;
}

template <class T> const StructAccess* structAccessFor() {
    static const StructAccess access{[](void* p, Describe& d) { static_cast<T*>(p)->describe(d); }};
    return &access;
}

template <class T> FieldInfo makeField(T& value) {
    void* p = &value;
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool, p};
    } else if constexpr (std::is_same_v<T, int>) {
        return {FieldKind::Int, p};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float, p};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::String, p};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {FieldKind::Vec2, p};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {FieldKind::Vec3, p};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return {FieldKind::Vec4, p};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {FieldKind::Color, p};
    } else if constexpr (std::is_same_v<T, Quat>) {
        return {FieldKind::Quat, p};
    } else if constexpr (std::is_same_v<T, HandlerBinding>) {
        return {FieldKind::Handler, p};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) <= sizeof(int), "enum fields are stored as int");
        return {FieldKind::Enum, p, enumAccessFor<T>()};
    } else if constexpr (IsRef<T>::value) {
        return {FieldKind::Ref, p, refAccessFor<typename IsRef<T>::Target>()};
    } else if constexpr (IsShared<T>::value) {
        return {FieldKind::Asset, p, assetAccessFor<typename IsShared<T>::Target>()};
    } else if constexpr (IsVector<T>::value) {
        return {FieldKind::List, p, listAccessFor<typename IsVector<T>::Element>()};
    } else {
        static_assert(
            requires(T & t, Describe & d) { t.describe(d); },
            "a field must be a basic type, an enum, a Ref, an asset, a vector, or a "
            "struct with describe(Describe&)");
        return {FieldKind::Struct, p, structAccessFor<T>()};
    }
}

} // namespace detail

// Visitor over a described object. Subclasses override what they need.
class Describe {
public:
    virtual ~Describe() = default;

    template <class T> void field(std::string_view name, T& value) {
        visitField(name, detail::makeField(value));
    }

    template <class C> void handler(std::string_view name, void (C::*method)()) {
        if (wantsHandlers()) {
            C* self = static_cast<C*>(currentTarget());
            visitHandler(name, HandlerArg::None, [self, method](int) { (self->*method)(); });
        }
    }
    template <class C> void handler(std::string_view name, void (C::*method)(int)) {
        if (wantsHandlers()) {
            C* self = static_cast<C*>(currentTarget());
            visitHandler(name, HandlerArg::Int, [self, method](int v) { (self->*method)(v); });
        }
    }
    template <class C> void handler(std::string_view name, void (C::*method)(bool)) {
        if (wantsHandlers()) {
            C* self = static_cast<C*>(currentTarget());
            visitHandler(name, HandlerArg::Bool,
                         [self, method](int v) { (self->*method)(v != 0); });
        }
    }
    // A handler made of a callable; for numbered handlers registered in a loop.
    void handler(std::string_view name, HandlerArg arg, HandlerCall call) {
        if (wantsHandlers()) {
            visitHandler(name, arg, std::move(call));
        }
    }

    virtual bool wantsHandlers() const { return false; }

protected:
    virtual void visitField(std::string_view name, const FieldInfo& field) = 0;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a sink; an override keeps the call.
    virtual void visitHandler(std::string_view, HandlerArg, HandlerCall) {}
    // The object whose describe() is running; set by visitors that bind handlers.
    virtual Component* currentTarget() const { return nullptr; }
};

} // namespace jobsite
