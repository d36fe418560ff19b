#pragma once
// One car or van of the town's traffic. It has no engine of its own: the town's TrafficSystem
// moves it along its lane each physics step, and its kinematic body carries it, so machines
// meet it as something solid. What it is waiting for shows in `holding` (dumps, tests).
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite::game {

class TrafficRoute;

class TrafficCar : public Behaviour {
public:
    Ref<TrafficRoute> route;
    float distance = 0;        // metres along the route, of the car's middle
    float speed = 0;           // m/s
    float cruiseSpeed = 10;    // m/s on a free street
    float acceleration = 1.5f; // m/s²
    float braking = 2.5f;      // m/s² it brakes at by choice; twice that when it must
    float length = 4.2f;       // metres, bumper to bumper
    float width = 1.8f;        // metres
    float lateral = 0;         // metres left of its lane while going round something
    // "free", "car", "light", "obstacle", "passing" or "parked" (off the streets).
    std::string holding = "parked";
    float waited = 0; // seconds held up by something that is not traffic

    void describe(Describe& d) override;

    // Puts the car at `at` metres along `on`, standing.
    void place(TrafficRoute& on, float at);
    // The transform from route, distance and lateral; a car without a route stays put.
    void applyPose();
};

} // namespace jobsite::game
