/*
 * Turns a car's place on its lane into a transform. TrafficSystem changes distance and lateral
 * each physics step and then calls applyPose; place resets the driving state first, so a car put
 * on a new lane carries over no speed, sideways offset or waiting time.
 */
#include "game/town/TrafficCar.h"

#include "engine/scene/Transform.h"
#include "game/town/TrafficRoute.h"

#include <cmath>

namespace jobsite::game {

void TrafficCar::describe(Describe& d) {
    d.field("route", route);
    d.field("distance", distance);
    d.field("speed", speed);
    d.field("cruiseSpeed", cruiseSpeed);
    d.field("acceleration", acceleration);
    d.field("braking", braking);
    d.field("length", length);
    d.field("width", width);
    d.field("lateral", lateral);
    d.field("holding", holding);
    d.field("waited", waited);
}

void TrafficCar::place(TrafficRoute& on, float at) {
    route = Ref<TrafficRoute>(&on);
    distance = on.wrap(at);
    speed = 0;
    lateral = 0;
    waited = 0;
    holding = "free";
    applyPose();
}

void TrafficCar::applyPose() {
    if (!route) {
        return;
    }
    const Vec3 dir = route->directionAt(distance);
    const Vec3 left(-dir.z, 0, dir.x); // left-handed: the right of +z is +x
    const Vec3 p = route->positionAt(distance) + left * lateral;
    // Yaw is measured from +z towards +x: a lane running along (1, 0, 0) gives atan2(1, 0), 90
    // degrees.
    const float yaw = std::atan2(dir.x, dir.z) * math::kRadToDeg;
    transform().setPositionAndRotation(p, math::fromEuler(0, yaw, 0));
}

} // namespace jobsite::game
