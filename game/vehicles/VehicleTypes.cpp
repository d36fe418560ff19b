#include "game/vehicles/VehicleTypes.h"

#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerEX.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/UISpeedTractor.h"

namespace jobsite::game {

void registerVehicleTypes() {
    TypeRegistry::add<CarControllerTruck>("CarControllerTruck");
    TypeRegistry::add<CarControllerCrane>("CarControllerCrane");
    TypeRegistry::add<CarControllerEX>("CarControllerEX");
    TypeRegistry::add<UISpeedTractor>("UISpeedTractor");
}

} // namespace jobsite::game
