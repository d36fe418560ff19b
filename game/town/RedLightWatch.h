#pragma once
// A trigger across the mouth of a signalled crossing, its +z into the crossing: a machine that
// enters it moving in while its approach's head shows red is reported to the town's traffic.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite::game {

class TrafficLightsEU;
class TrafficSystem;

class RedLightWatch : public Behaviour {
public:
    Ref<TrafficLightsEU> light;
    Ref<TrafficSystem> traffic;
    float minSpeed = 1; // m/s into the crossing below which nobody is running the light

    void describe(Describe& d) override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace jobsite::game
