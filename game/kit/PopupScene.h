#pragma once
// The kit's popup host, on the scene object "PopupScene" of a screen that opens popups. A
// popup is a prefab under `popupFolder`, named like "Popups/AlertPopup"; it opens inside this
// object (a canvas above the screen's own) one frame after the request, and then the caller's
// callback gets its behaviour. The caller does not wait for it.
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>

namespace Velkora::Game::Scenes {

class PopupScene : public jobsite::Behaviour {
public:
    std::string popupFolder = "prefabs/";      // content folder the popup names start from
    jobsite::Ref<jobsite::SceneObject> dimmer; // the veil behind a popup that darkens

    template <class T>
    void OpenPopup(const std::string& name, std::function<void(T&)> onOpened,
                   bool darkenBackground) {
        startSequence(open(name, darkenBackground,
                           [onOpened = std::move(onOpened)](jobsite::SceneObject& popup) {
                               T* p = popup.getComponentInChildren<T>();
                               if (!p) {
                                   jobsite::logLine("PopupScene: " + popup.name() +
                                                    " has no popup behaviour of the kind asked");
                               } else if (onOpened) {
                                   onOpened(*p);
                               }
                           }),
                      "OpenPopup");
    }

    // Popups open now (tests and dumps).
    int openCount() const;

    void describe(jobsite::Describe& d) override;

private:
    jobsite::Sequence open(std::string name, bool darken,
                           std::function<void(jobsite::SceneObject&)> opened);
};

} // namespace Velkora::Game::Scenes
