/*
 * Gathers the registration calls of the game's modules in one function, so start-up code needs a
 * single call; a new module's types must be added to it.
 */
#include "game/GameTypes.h"

#include "game/GameContentRules.h"
#include "game/ads/AdsTypes.h"
#include "game/controls/ControlsTypes.h"
#include "game/crane/CraneTypes.h"
#include "game/kit/KitTypes.h"
#include "game/loader/LoaderTypes.h"
#include "game/options/OptionsTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/town/TownTypes.h"
#include "game/vehicles/PowerTypes.h"
#include "game/vehicles/VehicleTypes.h"
#include "game/world/WorldTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    registerCraneTypes();
    registerVehicleTypes();
    registerPowerTypes();
    registerWorldTypes();
    registerTownTypes();
    registerLoaderTypes();
    Velkora::registerKitTypes();
    registerShellTypes();
    registerAdsTypes();
    registerOptionsTypes();
    // Adds checks on content values rather than types, and does nothing when repeated.
    registerGameContentRules();
    registerControlsTypes();
}

} // namespace jobsite::game
