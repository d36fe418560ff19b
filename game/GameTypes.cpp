#include "game/GameTypes.h"

#include "game/crane/CraneTypes.h"
#include "game/world/WorldTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    registerCraneTypes();
    registerWorldTypes();
}

} // namespace jobsite::game
