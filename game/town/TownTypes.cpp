/*
 * Enters the town's components in the type registry; TrafficStop gets no entry, being a plain
 * struct that TrafficRoute describes as part of its stops.
 */
#include "game/town/TownTypes.h"

#include "game/town/KnockWatch.h"
#include "game/town/RedLightWatch.h"
#include "game/town/TrafficCar.h"
#include "game/town/TrafficRoute.h"
#include "game/town/TrafficSystem.h"

namespace jobsite::game {

void registerTownTypes() {
    TypeRegistry::add<TrafficRoute>("TrafficRoute");
    TypeRegistry::add<TrafficCar>("TrafficCar");
    TypeRegistry::add<TrafficSystem>("TrafficSystem");
    TypeRegistry::add<RedLightWatch>("RedLightWatch");
    TypeRegistry::add<KnockWatch>("KnockWatch");
}

} // namespace jobsite::game
