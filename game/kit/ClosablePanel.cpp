/*
 * Shows and hides the panel by switching its own object active or inactive, with both switches
 * published as named handlers.
 */
#include "game/kit/ClosablePanel.h"

#include "engine/scene/SceneObject.h"

namespace Velkora::Game::Popups {

void ClosablePanel::Open() {
    object().setActive(true);
}

void ClosablePanel::Close() {
    object().setActive(false);
}

void ClosablePanel::describe(jobsite::Describe& d) {
    d.handler("Open", &ClosablePanel::Open);
    d.handler("Close", &ClosablePanel::Close);
}

} // namespace Velkora::Game::Popups
