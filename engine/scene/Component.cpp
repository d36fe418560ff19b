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
        enableNotified_ = true;
        callHook(*this, "onEnable", [&] { onEnable(); });
    } else if (!enabledSelf() && enableNotified_) {
        enableNotified_ = false;
        callHook(*this, "onDisable", [&] { onDisable(); });
    }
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
