#include "game/world/PointerPanel.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace jobsite::game {

void PointerPanel::describe(Describe&) {}

void PointerPanel::onEnable() {
    Input::setCursorLocked(false);
    Input::setCursorVisible(true);
}

// Looked up, not counted: a scene torn down without its disables cannot leave a stale count.
bool PointerPanel::anyOpen() {
    for (const PointerPanel* panel : findAll<PointerPanel>()) {
        if (panel->enabled()) {
            return true;
        }
    }
    return false;
}

} // namespace jobsite::game
