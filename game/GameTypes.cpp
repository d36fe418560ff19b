#include "game/GameTypes.h"

#include "game/crane/CraneTypes.h"
#include "game/vehicles/VehicleTypes.h"
#include "game/world/WorldTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    registerCraneTypes();
    registerVehicleTypes();
    registerWorldTypes();
}

} // namespace jobsite::game
