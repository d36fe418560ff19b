/*
 * Runs a handler named by text of the form PATH#Type.handler. The text is split, the component is
 * found, and its describe() is run with a visitor that keeps the handler of the wanted name, which
 * is then called with the stored argument. A failure at one of these steps is logged and returns
 * false.
 */
#include "engine/scene/HandlerBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/SceneManager.h"

namespace jobsite {
namespace {

class HandlerFinder : public Describe {
public:
    HandlerFinder(Component& target, std::string_view name)
        : target_(target)
        , name_(name) {}
    std::optional<FoundHandler> found;
    bool wantsHandlers() const override { return true; }

protected:
    void visitField(std::string_view, const FieldInfo&) override {}
    void visitHandler(std::string_view name, HandlerArg arg, HandlerCall call) override {
        // The first handler registered under a name wins; later duplicates are ignored.
        if (!found && name == name_) {
            found = FoundHandler{arg, std::move(call)};
        }
    }
    Component* currentTarget() const override { return &target_; }

private:
    Component& target_;
    std::string_view name_;
};

} // namespace

std::optional<FoundHandler> findHandler(Component& c, std::string_view name) {
    HandlerFinder finder(c, name);
    c.describe(finder);
    // Empty when no name matched. For member-function handlers the call holds a raw pointer to the
    // component, so it must not outlive it.
    return std::move(finder.found);
}

bool splitHandlerTarget(std::string_view text, std::string_view& path, std::string_view& type,
                        std::string_view& handler) {
    auto hash = text.find('#');
    if (hash == std::string_view::npos) {
        return false;
    }
    // Searching from the hash lets the path itself contain dots. In "/A#Door.open" the hash is at
    // 2 and the dot at 7, so the type is the 7 - 2 - 1 = 4 characters "Door".
    auto dot = text.find('.', hash);
    if (dot == std::string_view::npos || hash == 0 || dot == hash + 1 || dot + 1 == text.size()) {
        return false;
    }
    path = text.substr(0, hash);
    type = text.substr(hash + 1, dot - hash - 1);
    handler = text.substr(dot + 1);
    return true;
}

bool HandlerBinding::invoke() const {
    std::string_view path, type, name;
    if (!splitHandlerTarget(target, path, type, name)) {
        logLine("handler '" + target + "' is not of the form PATH#Type.handler");
        return false;
    }
    // A bound component is used directly; otherwise the path is looked up again on each call, as
    // the result is not stored.
    auto* c = dynamic_cast<Component*>(bound.object());
    if (!c) {
        c = dynamic_cast<Component*>(findByPath(std::string(path) + "#" + std::string(type)));
    }
    if (!c) {
        logLine("handler '" + target + "': no such component");
        return false;
    }
    auto h = findHandler(*c, name);
    if (!h) {
        logLine("handler '" + target + "': " + std::string(type) + " has no handler '" +
                std::string(name) + "'");
        return false;
    }
    callHook(*c, name, [&] { h->call(argument); });
    return true;
}

} // namespace jobsite
