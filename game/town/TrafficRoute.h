#pragma once
// One lane of the town's traffic: a closed line of points along the middle of the lane, the
// stop lines on it and the traffic-light head that governs each. Cars measure where they are
// by the distance along it from its first point, wrapping at its length.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/world/TrafficLightsEU.h"

#include <vector>

namespace jobsite::game {

// What a head shows a car arriving at its line.
enum class SignalAspect { Go, Stop, StopIfAble };

// Reads the lamps the head lights now, so a car keeps to the light as it is shown.
SignalAspect aspectOf(const TrafficLightsEU& head);

struct TrafficStop {
    int point = 0;              // the route point the stop line stands on
    Ref<TrafficLightsEU> light; // the head facing this approach
    void describe(Describe& d);
};

class TrafficRoute : public Behaviour {
public:
    std::vector<Vec3> points;  // the lane's middle in the route object's space, in driving order
    float speedLimit = 11;     // m/s on the straight
    float lateralAccel = 1.8f; // m/s² a car allows itself round a bend
    std::vector<TrafficStop> stops;

    void describe(Describe& d) override;
    void awake() override;

    float length() const { return length_; } // metres, once awake
    float wrap(float s) const;               // into [0, length)
    Vec3 positionAt(float s) const;          // world space
    Vec3 directionAt(float s) const;         // unit, along the ground
    // The speed a car at `s` may have and still slow to every bend's speed within the next
    // `lookahead` metres at `braking` m/s².
    float allowedSpeed(float s, float braking, float lookahead) const;
    float stopDistance(const TrafficStop& stop) const; // metres along of its line
    // Every bend within `span` metres either side of `s` turns the lane by less than `degrees`.
    bool straightAround(float s, float span, float degrees) const;

private:
    std::vector<Vec3> world_;       // points in world space
    std::vector<float> along_;      // distance of each point from the first
    std::vector<float> pointSpeed_; // m/s a car may have at each point
    std::vector<float> turn_;       // degrees the lane turns at each point
    float length_ = 0;
    int segmentAt(float s) const;
};

} // namespace jobsite::game
