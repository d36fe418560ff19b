// The town's traffic as the play scenes have it: cars keep to the lights, give way to
// machines, go off the streets when scripts say so, and machines run through red are noticed.
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/store/Settings.h"
#include "engine/ui/UIText.h"
#include "game/town/TrafficCar.h"
#include "game/town/TrafficRoute.h"
#include "game/town/TrafficSystem.h"
#include "game/world/TrafficLightsEU.h"
#include "tests/support/ShippedSceneTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::game {
namespace {

class TrafficTest : public ShippedSceneTest {
protected:
    void SetUp() override {
        Application::setTraffic(true);
        Settings::setInt("AracSecimi", 1); // free ride with the truck
        loadScene("FreeRide", 2, {"calisan"});
        traffic = &at<TrafficSystem>("/Town/Traffic");
    }
    void TearDown() override {
        Application::setTraffic(true);
        ShippedSceneTest::TearDown();
    }

    TrafficRoute& lane(const char* name) {
        return at<TrafficRoute>((std::string("/Town/Traffic/Lanes/") + name).c_str());
    }
    // Every other car off the streets, and one standing `at` metres along `route`.
    TrafficCar& onlyCar(TrafficRoute& route, float at) {
        traffic->carsPerQuality.assign(4, 1);
        frames(1);
        TrafficCar* car = nullptr;
        for (auto& c : traffic->cars) {
            if (c->object().activeSelf()) {
                car = c.get();
            }
        }
        EXPECT_TRUE(car);
        car->place(route, at);
        return *car;
    }
    // Every head of the crossing `stop`'s light stands on `phase` for as long as the test runs.
    void holdPhase(const TrafficStop& stop, int phase) {
        for (Transform* head : stop.light->transform().parent()->parent()->children()) {
            if (auto* h = head->object().getComponentInChildren<TrafficLightsEU>()) {
                h->direction_time = 100000;
                h->traffic_lights_mode = phase;
                h->traffic_lights_counter = 0;
                h->traffic_lights_last_frame_mode = -1;
            }
        }
    }
    // Metres from the car's nose to the stop line, along its lane.
    static float toLine(const TrafficCar& car, const TrafficStop& stop) {
        const TrafficRoute& r = *car.route;
        return r.wrap(r.stopDistance(stop) - car.distance) - car.length / 2;
    }

    TrafficSystem* traffic = nullptr;
};

TEST_F(TrafficTest, EveryApproachStopsAtRedAndGoesAtGreen) {
    // Phase 0 is red along x (the heads facing west and east) and green along z; phase 4 the
    // other way round.
    struct Row {
        const char* lane;
        int stop;
        int red, green;
    };
    const Row rows[] = {
        {"Outer", 0, 4, 0}, {"Outer", 1, 0, 4}, {"Inner", 0, 4, 0}, {"Inner", 1, 0, 4}};
    for (const Row& row : rows) {
        TrafficRoute& route = lane(row.lane);
        ASSERT_GT(static_cast<int>(route.stops.size()), row.stop);
        const TrafficStop& stop = route.stops[static_cast<std::size_t>(row.stop)];
        const std::string label = std::string(row.lane) + " stop " + std::to_string(row.stop) +
                                  " (" + stop.light->object().path() + ")";
        holdPhase(stop, row.red);
        TrafficCar& car = onlyCar(route, route.stopDistance(stop) - 45);
        frames(60 * 12);
        EXPECT_LT(car.speed, 0.05f) << label;
        EXPECT_EQ(car.holding, "light") << label;
        EXPECT_GT(toLine(car, stop), 0.0f) << label;
        EXPECT_LT(toLine(car, stop), 2.0f) << label;

        holdPhase(stop, row.green);
        frames(60 * 5);
        EXPECT_GT(car.speed, 2.0f) << label;
        EXPECT_GT(toLine(car, stop), 100.0f) << label << ": its nose is past the line";
    }
}

TEST_F(TrafficTest, ACarGivesWayToATruckAcrossItsLaneAndGoesOnWhenItLeaves) {
    traffic->passAfter = 1e6f; // this car waits; going round is the next test's
    TrafficRoute& route = lane("Outer");
    SceneObject& truck = *SceneManager::active().findByPath("/Truck");
    // Across the south street's eastbound lane, in the middle of the town.
    truck.transform().setRotation(math::fromEuler(0, 0, 0));
    moveObject(truck, {0, 0.3f, -42});
    frames(60);
    const Vec3 parked = truck.transform().position();
    TrafficCar& car = onlyCar(route, 0);
    // The lane's first point is the south-west corner's; the truck stands about 57 m on.
    for (int i = 0; i < 60 * 15; ++i) {
        frames(1);
        ASSERT_LT(glm::length(truck.transform().position() - parked), 0.02f)
            << "the car pushed the truck at frame " << i;
    }
    EXPECT_LT(car.speed, 0.05f);
    EXPECT_EQ(car.holding, "obstacle");
    EXPECT_LT(car.transform().position().x, parked.x - 3);

    moveObject(truck, {-100, 0.3f, 0}); // away to the parking area
    const float before = car.distance;
    frames(60 * 6);
    EXPECT_GT(car.distance - before, 20.0f);
    EXPECT_EQ(car.holding, "free");
}

TEST_F(TrafficTest, ACarHeldByAStandingTruckGoesRoundItOnTheOtherLane) {
    TrafficRoute& route = lane("Outer");
    SceneObject& truck = *SceneManager::active().findByPath("/Truck");
    truck.transform().setRotation(math::fromEuler(0, 90, 0)); // parked along the lane
    moveObject(truck, {0, 0.3f, -42});
    frames(60);
    const Vec3 parked = truck.transform().position();
    TrafficCar& car = onlyCar(route, 0);
    float widest = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        frames(1);
        widest = std::max(widest, car.lateral);
        ASSERT_LT(glm::length(truck.transform().position() - parked), 0.02f)
            << "the car pushed the truck at frame " << i;
    }
    EXPECT_GT(widest, traffic->laneWidth - 0.1f);
    EXPECT_GT(car.transform().position().x, parked.x + 10) << "past the truck";
    EXPECT_FLOAT_EQ(car.lateral, 0.0f) << "back in its lane";
}

TEST_F(TrafficTest, ScriptsSwitchTrafficOffAndOn) {
    frames(2);
    EXPECT_GT(traffic->driving, 0);
    Application::setTraffic(false);
    frames(2);
    EXPECT_EQ(traffic->driving, 0);
    for (auto& car : traffic->cars) {
        EXPECT_FALSE(car->object().activeSelf()) << car->object().path();
    }
    Application::setTraffic(true);
    frames(2);
    EXPECT_GT(traffic->driving, 0);
}

TEST_F(TrafficTest, TheSameSeedPutsTheCarsInTheSamePlaces) {
    auto places = [&] {
        Random::seed(1234);
        loadScene("FreeRide", 2, {"calisan"});
        traffic = &at<TrafficSystem>("/Town/Traffic");
        frames(120);
        std::vector<float> out;
        for (auto& car : traffic->cars) {
            out.push_back(car->object().activeSelf() ? car->distance : -1);
        }
        return out;
    };
    const auto first = places();
    EXPECT_EQ(first, places());
}

TEST_F(TrafficTest, AMachineRunThroughRedIsNoticedAndAtGreenIsNot) {
    traffic->carsPerQuality.assign(4, 0); // the street to itself
    TrafficRoute& route = lane("Inner");
    const TrafficStop& stop = route.stops[1]; // eastbound into the east crossing
    SceneObject& truck = *SceneManager::active().findByPath("/Truck");
    auto* body = truck.getComponent<RigidBody>();
    ASSERT_TRUE(body);
    struct Row {
        int phase;
        int runs;
    };
    for (const Row row : {Row{4, 0}, Row{0, 1}}) {
        traffic->redLightsRun = 0;
        holdPhase(stop, row.phase);
        truck.transform().setRotation(math::fromEuler(0, 90, 0)); // facing +x
        moveObject(truck, {42, 0.3f, 38});
        frames(2);
        body->setVelocity({8, 0, 0});
        frames(90);
        EXPECT_EQ(traffic->redLightsRun, row.runs) << "phase " << row.phase;
        if (row.runs) {
            EXPECT_TRUE(traffic->noticePanel->activeSelf());
            EXPECT_NE(traffic->notice->text.find("Red light"), std::string::npos);
        }
    }
}

} // namespace
} // namespace jobsite::game
