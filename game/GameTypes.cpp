#include "game/GameTypes.h"

#include "game/crane/CraneTypes.h"
#include "game/vehicles/PowerTypes.h"
#include "game/world/WorldTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    registerCraneTypes();
    registerPowerTypes();
    registerWorldTypes();
}

} // namespace jobsite::game
