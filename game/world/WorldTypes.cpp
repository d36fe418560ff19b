#include "game/world/WorldTypes.h"

#include "game/world/CamCabine.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/CameraOrbitEx.h"
#include "game/world/FreeflightCamera.h"

namespace jobsite::game {

void registerWorldTypes() {
    TypeRegistry::add<CameraOrbitCar>("CameraOrbitCar");
    TypeRegistry::add<CamCabine>("CamCabine");
    TypeRegistry::add<CameraOrbitEx>("CameraOrbitEx");
    TypeRegistry::add<FreeflightCamera>("FreeflightCamera");
}

} // namespace jobsite::game
