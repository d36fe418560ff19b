/*
 * Loads the scene named in nextScene on start; content can set another name.
 */
#include "game/shell/BootStart.h"

#include "engine/scene/SceneManager.h"

namespace jobsite::game {

void BootStart::start() {
    SceneManager::load(nextScene);
}

void BootStart::describe(Describe& d) {
    d.field("nextScene", nextScene);
}

} // namespace jobsite::game
