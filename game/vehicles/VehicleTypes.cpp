/*
 * Adds the three drive controllers and the smaller vehicle behaviours, such as the needle, trailer
 * covers and dust, to the type registry. Each goes in under a string spelled like its class, and
 * the function keeps no state.
 */
#include "game/vehicles/VehicleTypes.h"

#include "game/vehicles/Cabin.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerEX.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ExhaustSmoke.h"
#include "game/vehicles/MachineHold.h"
#include "game/vehicles/MachineRecovery.h"
#include "game/vehicles/Trailer2.h"
#include "game/vehicles/UISpeedTractor.h"
#include "game/vehicles/WheelDust.h"
#include "game/vehicles/damper.h"

namespace jobsite::game {

void registerVehicleTypes() {
    // WheelDrive, which the controllers share, is not listed: its pure virtual functions mean it
    // cannot be instantiated.
    TypeRegistry::add<CarControllerTruck>("CarControllerTruck");
    TypeRegistry::add<CarControllerCrane>("CarControllerCrane");
    TypeRegistry::add<CarControllerEX>("CarControllerEX");
    TypeRegistry::add<UISpeedTractor>("UISpeedTractor");
    TypeRegistry::add<Trailer2>("Trailer2");
    TypeRegistry::add<Cabin>("Cabin");
    TypeRegistry::add<damper>("damper");
    TypeRegistry::add<MachineHold>("MachineHold");
    TypeRegistry::add<MachineRecovery>("MachineRecovery");
    TypeRegistry::add<ExhaustSmoke>("ExhaustSmoke");
    TypeRegistry::add<WheelDust>("WheelDust");
}

} // namespace jobsite::game
