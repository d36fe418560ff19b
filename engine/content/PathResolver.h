#pragma once
// Turns content paths into objects. "/A/B" is absolute: looked up from the roots of the scenes
// searched, in order. "A/B" is relative to a base object (a prefab's root; "." is the base
// itself) and is an error where there is no base (scene files). "#Type" after the object path
// names a component by its registered type name.
#include "engine/scene/Describe.h"

#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class Scene;
struct HandlerBinding;

class PathResolver {
public:
    PathResolver(std::vector<Scene*> scenes, SceneObject* base)
        : scenes_(std::move(scenes))
        , base_(base) {}

    // The object, or null with `error` set.
    SceneObject* object(std::string_view path, std::string& error) const;
    // What a Ref field with `access` should hold for "PATH[#Type]"; null with `error` set.
    Object* ref(std::string_view text, const RefAccess& access, std::string& error) const;
    // Checks that binding.target names a live handler taking the given kind of argument, then
    // rewrites the target as an absolute path and binds the component; false with `error` set.
    bool handler(HandlerBinding& binding, HandlerArg given, std::string& error) const;

private:
    std::vector<Scene*> scenes_;
    SceneObject* base_;
};

// The registered (or else the C++) name of a type, for messages.
std::string typeLabel(const std::type_info& type);

} // namespace jobsite
