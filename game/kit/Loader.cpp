#include "game/kit/Loader.h"

#include "game/kit/VelkoraManager.h"

namespace Velkora::Core {

void Loader::awake() {
    if (!VelkoraManager::instance) {
        jobsite::instantiate(gameManager); // its own awake registers it
    }
}

void Loader::describe(jobsite::Describe& d) {
    d.field("gameManager", gameManager);
}

} // namespace Velkora::Core
