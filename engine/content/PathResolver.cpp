/*
 * Looks up the objects, components and handlers that content names as text. ref and handler both
 * split off the object path, find the object through object(), then pick a component on it by type
 * name. Each failure writes error and returns null or false at once, and handler changes its
 * binding only after every check has passed, so a failed one keeps its text as written.
 */
#include "engine/content/PathResolver.h"

#include "engine/scene/HandlerBinding.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeindex>

namespace jobsite {
namespace {

// Compares exact type names, so a base class name does not match; with two components of one type
// the first is returned.
Component* componentNamed(SceneObject& o, std::string_view type) {
    for (auto& c : o.components()) {
        if (c->typeName() == type) {
            return c.get();
        }
    }
    return nullptr;
}

const char* argName(HandlerArg a) {
    switch (a) {
    case HandlerArg::Int:
        return "an int argument";
    case HandlerArg::Bool:
        return "a bool argument";
    default:
        return "no argument";
    }
}

} // namespace

std::string typeLabel(const std::type_info& type) {
    if (const ComponentType* t = TypeRegistry::find(std::type_index(type))) {
        return t->name;
    }
    int status = 0;
    // The demangled text is malloc'ed, so it is copied into name and then freed; on failure plain
    // is null, which free accepts, and the raw name is used. Cutting at the last "::" turns
    // "jobsite::Rope" into "Rope".
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

SceneObject* PathResolver::object(std::string_view path, std::string& error) const {
    if (path.empty()) {
        error = "an empty object path";
        return nullptr;
    }
    if (path.front() == '/') {
        // The first scene that has the path wins, so the order of scenes_ decides between equal
        // paths.
        for (Scene* s : scenes_) {
            if (SceneObject* o = s->findByPath(path)) {
                return o;
            }
        }
        error = "no object '" + std::string(path) + "'";
        return nullptr;
    }
    if (!base_) {
        error = "object path '" + std::string(path) + "' must start with '/' (from the scene root)";
        return nullptr;
    }
    if (path == ".") {
        return base_;
    }
    if (Transform* t = base_->transform().find(path)) {
        return &t->object();
    }
    error = "no object '" + std::string(path) + "' under the prefab root " + base_->path();
    return nullptr;
}

Object* PathResolver::ref(std::string_view text, const RefAccess& access,
                          std::string& error) const {
    auto hash = text.find('#');
    // Without a '#', hash is npos and substr takes the whole text. A text such as "#Rope" gives an
    // empty path, which object() refuses.
    SceneObject* o = object(text.substr(0, hash), error);
    if (!o) {
        return nullptr;
    }
    if (hash == std::string_view::npos) {
        if (Object* picked = access.pick(*o)) {
            return picked;
        }
        error = std::string(text) + " has no " + typeLabel(*access.type);
        return nullptr;
    }
    std::string_view type = text.substr(hash + 1);
    Component* c = componentNamed(*o, type);
    if (!c) {
        error = "no component '" + std::string(type) + "' on " + std::string(text.substr(0, hash));
        return nullptr;
    }
    if (!access.accepts(c)) {
        error = std::string(text) + " is not a " + typeLabel(*access.type);
        return nullptr;
    }
    return c;
}

bool PathResolver::handler(HandlerBinding& binding, HandlerArg given, std::string& error) const {
    std::string_view path, type, name;
    if (!splitHandlerTarget(binding.target, path, type, name)) {
        error = "handler '" + binding.target + "' is not of the form PATH#Type.handler";
        return false;
    }
    SceneObject* o = object(path, error);
    if (!o) {
        return false;
    }
    Component* c = componentNamed(*o, type);
    if (!c) {
        error = "no component '" + std::string(type) + "' on " + std::string(path);
        return false;
    }
    auto found = findHandler(*c, name);
    if (!found) {
        error = "no handler '" + std::string(name) + "' on " + std::string(path) + "#" +
                std::string(type);
        return false;
    }
    // The kinds must be equal, with no conversion: an int handler given true, or given nothing, is
    // refused.
    if (found->arg != given) {
        error = "handler '" + binding.target + "' takes " + argName(found->arg) + ", given " +
                argName(given);
        return false;
    }
    // path, type and name may view the old target text, so they must not be used after this
    // assignment; the new string is complete before the old one is replaced.
    binding.target = c->path() + "." + std::string(name);
    binding.bound.set(c);
    return true;
}

} // namespace jobsite
