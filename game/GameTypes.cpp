#include "game/GameTypes.h"

#include "game/kit/KitTypes.h"
#include "game/shell/ShellTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    Velkora::registerKitTypes();
    registerShellTypes();
}

} // namespace jobsite::game
