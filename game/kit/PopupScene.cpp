/*
 * Loads a popup prefab, places it under this object and hands it to the callback, and counts open
 * popups by looking at the children.
 */
#include "game/kit/PopupScene.h"

#include "engine/content/Assets.h"
#include "engine/scene/Transform.h"

#include <exception>

namespace Velkora::Game::Scenes {

// The strings and the callback are taken by value because the sequence goes on after its caller
// has returned.
jobsite::Sequence PopupScene::open(std::string name, bool darken,
                                   std::function<void(jobsite::SceneObject&)> opened) {
    co_await jobsite::nextFrame();
    std::shared_ptr<jobsite::Prefab> prefab;
    try {
        prefab = jobsite::Assets::load<jobsite::Prefab>(popupFolder + name + ".json");
    } catch (const std::exception& e) {
        jobsite::logLine("PopupScene: no popup '" + name + "': " + e.what());
        co_return;
    }
    // Set only once the prefab has loaded, so a failed request leaves the veil as it was.
    if (dimmer) {
        dimmer->setActive(darken);
    }
    jobsite::SceneObject& popup = jobsite::instantiate(prefab, &transform());
    opened(popup);
}

int PopupScene::openCount() const {
    int n = 0;
    for (const jobsite::Transform* c : transform().children()) {
        // The dimmer may be a child too and is not a popup.
        if (!dimmer || &c->object() != dimmer.get()) {
            n += c->object().destroyRequested() ? 0 : 1;
        }
    }
    return n;
}

void PopupScene::describe(jobsite::Describe& d) {
    d.field("popupFolder", popupFolder);
    d.field("dimmer", dimmer);
}

} // namespace Velkora::Game::Scenes
