/*
 * Enters the world behaviours in the TypeRegistry, each class under a string that matches its C++
 * name. Nothing here registers itself during static initialisation: the entries are made only when
 * registerWorldTypes is called.
 */
#include "game/world/WorldTypes.h"

#include "game/world/AsansorSistemi.h"
#include "game/world/ButtonKey.h"
#include "game/world/CabCameraSwitch.h"
#include "game/world/CamCabine.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/CameraOrbitEx.h"
#include "game/world/FreeflightCamera.h"
#include "game/world/LensMaterial.h"
#include "game/world/Muehlenrad.h"
#include "game/world/PointerHint.h"
#include "game/world/PointerPanel.h"
#include "game/world/SchornsteinRauch.h"
#include "game/world/TrafficLightsEU.h"
#include "game/world/ViewBlocker.h"
#include "game/world/Windrad.h"

namespace jobsite::game {

// The template argument picks the class and the string is the name it is registered under, so the
// compiler does not notice when the two drift apart. Renaming a class leaves its registered name
// as it was until the string is edited too.
void registerWorldTypes() {
    TypeRegistry::add<CameraOrbitCar>("CameraOrbitCar");
    TypeRegistry::add<CamCabine>("CamCabine");
    TypeRegistry::add<CabCameraSwitch>("CabCameraSwitch");
    TypeRegistry::add<CameraOrbitEx>("CameraOrbitEx");
    TypeRegistry::add<FreeflightCamera>("FreeflightCamera");
    TypeRegistry::add<TrafficLightsEU>("TrafficLightsEU");
    TypeRegistry::add<LensMaterial>("LensMaterial");
    TypeRegistry::add<AsansorSistemi>("AsansorSistemi");
    TypeRegistry::add<Windrad>("Windrad");
    TypeRegistry::add<Muehlenrad>("Muehlenrad");
    TypeRegistry::add<SchornsteinRauch>("SchornsteinRauch");
    TypeRegistry::add<ButtonKey>("ButtonKey");
    TypeRegistry::add<PointerPanel>("PointerPanel");
    TypeRegistry::add<PointerHint>("PointerHint");
    TypeRegistry::add<ViewBlocker>("ViewBlocker");
}

} // namespace jobsite::game
