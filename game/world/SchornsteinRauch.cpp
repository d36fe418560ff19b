/*
 * A draw below 2, two values in eight, destroys the whole smoke object, not just this behaviour.
 */
#include "game/world/SchornsteinRauch.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace jobsite::game {

void SchornsteinRauch::awake() {
    if (Random::range(0, 8) < 2) {
        destroy(object());
    }
}

} // namespace jobsite::game
