/*
 * Adds four classes to the type registry, each under a string spelled like the class itself;
 * renaming a class does not change its string.
 */
#include "game/vehicles/PowerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/vehicles/CouplingNotice.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/PowerButtons.h"
#include "game/vehicles/Trailer.h"

namespace jobsite::game {

void registerPowerTypes() {
    TypeRegistry::add<ONOFFTruckCrane>("ONOFFTruckCrane");
    TypeRegistry::add<Trailer>("Trailer");
    TypeRegistry::add<CouplingNotice>("CouplingNotice");
    TypeRegistry::add<PowerButtons>("PowerButtons");
}

} // namespace jobsite::game
