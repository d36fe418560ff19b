#pragma once
// The town's traffic: puts its cars on the lanes (more at higher quality presets, at places
// drawn from the run's seed, so a scripted run repeats), drives each one a physics step at a
// time, and takes them off the streets when a script switches traffic off.
//
// A car keeps to the light its lane's heads show, keeps its distance to the car ahead (the
// intelligent driver model: a free-road term and a wanted-gap term), and gives way to anything
// else on its lane that has a body, machines first: it stops short, waits, goes round on the
// other lane when that is free and the street runs straight, and after a long wait leaves for
// another part of the town rather than stand in the way for ever. A lane that runs through a
// delivery zone a level names (keepClear) is left empty for that level. The town's red-light
// watches report here, which counts the machines run through red and shows the player a short
// notice.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jobsite {
class SceneObject;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class TrafficCar;
class TrafficRoute;

class TrafficSystem : public Behaviour {
public:
    std::vector<Ref<TrafficRoute>> routes;
    std::vector<Ref<TrafficCar>> cars;           // every car the town has, parked until placed
    std::vector<int> carsPerQuality{3, 5, 7, 8}; // on the streets at Low, Medium, High, Ultra
    float spacing = 24;           // metres at least between two cars placed on one lane
    float machineClear = 20;      // metres at least from a machine where a car is placed
    float zoneMargin = 3;         // metres round a delivery zone that no used lane may cross
    float minGap = 2.5f;          // metres a standing car keeps to what stands ahead
    float headway = 1.2f;         // seconds of gap kept at speed
    float passAfter = 3;          // seconds held by a standing body before going round it
    float passSpeed = 4;          // m/s while going round
    float laneWidth = 4;          // metres from one lane's middle to the other's
    float relocateAfter = 20;     // seconds held with no way round before leaving
    Ref<SceneObject> noticePanel; // shown for a red light run
    Ref<UIText> notice;
    float noticeSeconds = 3; // real time
    int driving = 0;         // read-only: cars on the streets
    int redLightsRun = 0;    // read-only: machines driven through red since the scene began

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // A level's delivery zone: no lane that passes within `radius` metres of `centre` carries
    // cars in this scene. Before the first physics step (a level's start).
    void keepClear(Vec3 centre, float radius);

    // A red-light watch saw `machine` enter its crossing against red.
    void redLightRun(SceneObject& machine, const std::string& crossing);

private:
    struct Hit {
        float distance = 1e9f; // metres from the front bumper
        bool found = false;
    };
    int wanted() const;
    void closeLanesThroughZones();
    struct Zone {
        Vec3 centre{0};
        float radius = 0;
    };
    std::vector<Zone> zones_;
    void arrange(int want);
    bool placeOne(TrafficCar& car, int routeIndex);
    void drive(TrafficCar& car, float dt);
    // The nearest body on the car's way within `reach` metres, ignoring its own lane's cars.
    Hit lookAhead(const TrafficCar& car, float lateral, float reach) const;
    bool otherLaneClear(const TrafficCar& car, float ahead) const;
    bool bodyBeside(const TrafficCar& car) const;
    bool bodyInLaneAlongside(const TrafficCar& car) const;
    float draw(); // [0, 1) from the traffic's own generator

    std::vector<bool> closed_; // per route: a delivery zone lies on it
    bool zonesChecked_ = false;
    uint64_t rng_ = 0;
    float noticeLeft_ = 0;
    SceneObject* lastRunner_ = nullptr;
    float lastRunTime_ = -1e9f;
};

} // namespace jobsite::game
