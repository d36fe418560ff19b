/*
 * Answers questions about a component through its owning object, turns changes of the enabled flag
 * into onEnable and onDisable, and searches nearby objects for components. The header's typed
 * getters hand findComponent a dynamic_cast test as a function pointer, which is why their
 * static_cast of the result is sound.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::typeName() const {
    return type_->name;
}

std::string Component::path() const {
    return owner_->path() + "#" + type_->name;
}

bool Component::isActiveAndEnabled() const {
    return owner_->activeInHierarchy() && enabledSelf();
}

void Component::enabledChanged() {
    if (!owner_ || !owner_->live() || !owner_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabledSelf() && !enableNotified_) {
        // The flag is set before the hook runs. If onEnable disables the component, the nested
        // call then sees true and sends the matching onDisable.
        enableNotified_ = true;
        callHook(*this, "onEnable", [&] { onEnable(); });
    } else if (!enabledSelf() && enableNotified_) {
        enableNotified_ = false;
        callHook(*this, "onDisable", [&] { onDisable(); });
    }
}

Component* Component::findComponent(Where where, bool includeInactive, Accepts accepts) const {
    auto firstOn = [&](const SceneObject& o) -> Component* {
        for (auto& c : o.components()) {
            if (accepts(c.get())) {
                return c.get();
            }
        }
        return nullptr;
    };
    switch (where) {
    case Where::Self:
        return firstOn(*owner_);
    case Where::Parents:
        // The walk starts at this object's own transform, so a match here wins over one on a
        // parent. Inactive objects are searched whatever includeInactive says.
        for (const Transform* t = &owner_->transform(); t; t = t->parent()) {
            if (Component* c = firstOn(t->object())) {
                return c;
            }
        }
        return nullptr;
    case Where::Children: {
        // Depth first, this object first, as SceneObject::getComponentInChildren.
        std::vector<const SceneObject*> stack{owner_};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // Skipping an inactive object also skips its whole subtree, since its children are
            // never pushed.
            if (!includeInactive && !o->activeInHierarchy()) {
                continue;
            }
            if (Component* c = firstOn(*o)) {
                return c;
            }
            const auto& ch = o->transform().children();
            // Pushed in reverse because the stack pops the last entry first: children A, B go on
            // as B, A, so A and its descendants are searched before B.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
                stack.push_back(&(*it)->object());
            }
        }
        return nullptr;
    }
    }
    return nullptr;
}

void reportHookError(const Component& c, std::string_view hook, std::string_view what) {
    std::string line = c.path();
    line += '.';
    line += hook;
    line += ": ";
    line += what;
    logLine(line);
}

} // namespace jobsite
