/*
 * Pairs each of the shell's behaviour classes with a text name in the engine's type registry. It
 * is one flat function with no state of its own, and the includes above it exist because each add
 * names a class as a template argument.
 */
#include "game/shell/ShellTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/shell/BootStart.h"
#include "game/shell/ContainerLoad.h"
#include "game/shell/DeliveryCounter.h"
#include "game/shell/FrameSelector.h"
#include "game/shell/FreeRideOyun.h"
#include "game/shell/FreeRideSistemi.h"
#include "game/shell/FreeRideVehicle.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameManagerA.h"
#include "game/shell/LevelHint.h"
#include "game/shell/LevelManager.h"
#include "game/shell/LevelOyun.h"
#include "game/shell/LevelRating.h"
#include "game/shell/LevelReplay.h"
#include "game/shell/LevelSistemi.h"
#include "game/shell/LevelTiles.h"
#include "game/shell/OldLevel.h"
#include "game/shell/QualityButtons.h"
#include "game/shell/kargosistem.h"

namespace jobsite::game {

// Each string repeats its class name exactly, down to the lower-case kargosistem. The compiler
// does not compare the two, so a misspelt name still builds; a new shell behaviour needs both its
// include and its own line here.
void registerShellTypes() {
    TypeRegistry::add<BootStart>("BootStart");
    TypeRegistry::add<ContainerLoad>("ContainerLoad");
    TypeRegistry::add<DeliveryCounter>("DeliveryCounter");
    TypeRegistry::add<FrameSelector>("FrameSelector");
    TypeRegistry::add<FreeRideOyun>("FreeRideOyun");
    TypeRegistry::add<FreeRideSistemi>("FreeRideSistemi");
    TypeRegistry::add<FreeRideVehicle>("FreeRideVehicle");
    TypeRegistry::add<GameManager>("GameManager");
    TypeRegistry::add<GameManagerA>("GameManagerA");
    TypeRegistry::add<LevelHint>("LevelHint");
    TypeRegistry::add<LevelManager>("LevelManager");
    TypeRegistry::add<LevelOyun>("LevelOyun");
    TypeRegistry::add<LevelRating>("LevelRating");
    TypeRegistry::add<LevelReplay>("LevelReplay");
    TypeRegistry::add<LevelSistemi>("LevelSistemi");
    TypeRegistry::add<LevelTiles>("LevelTiles");
    TypeRegistry::add<OldLevel>("OldLevel");
    TypeRegistry::add<QualityButtons>("QualityButtons");
    TypeRegistry::add<kargosistem>("kargosistem");
}

} // namespace jobsite::game
