/*
 * One call enters the four traffic components in the type registry, each under a string equal to
 * its class name.
 */
#include "game/traffic/TrafficTypes.h"

#include "game/traffic/RedLightWatch.h"
#include "game/traffic/TrafficCar.h"
#include "game/traffic/TrafficRoute.h"
#include "game/traffic/TrafficSystem.h"

namespace jobsite::game {

void registerTrafficTypes() {
    TypeRegistry::add<TrafficRoute>("TrafficRoute");
    TypeRegistry::add<TrafficCar>("TrafficCar");
    TypeRegistry::add<TrafficSystem>("TrafficSystem");
    TypeRegistry::add<RedLightWatch>("RedLightWatch");
}

} // namespace jobsite::game
