// The shipped truck and crane truck against closed-form figures: the turning circle of a
// tandem-axle chassis, stopping on the hand brake, coasting, top speed and standing on a slope.
#include "engine/audio/AudioBackend.h"
#include "engine/content/Assets.h"
#include "engine/content/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "tests/support/PhysicsTest.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace jobsite::game {
namespace {

constexpr float kG = 9.81f;
constexpr float k50kmh = 50 / 3.6f; // m/s

struct Chassis {
    const char* prefab;
    const char* label;
    float frontZ;   // metres: the steering axles' midpoint in the body's frame
    float tandemZ;  // the rear tandem's midpoint
    float maxSteer; // degrees at full lock
    float comZ;     // the centre of mass
};

// The tyres' peak grip (the forward curve's extremum value).
constexpr float kGrip = 1.0f;

class TruckFiguresTest : public PhysicsTest<::testing::TestWithParam<Chassis>> {
protected:
    void place(float slopePercent = 0) {
        SceneObject& ground = scene().createObject("Ground");
        ground.transform().setRotation(
            math::fromEuler(-std::atan(slopePercent / 100) * math::kRadToDeg, 0, 0));
        ground.transform().setPosition(ground.transform().rotation() * Vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>()->setSize({30000, 1, 30000});
        SceneObject& keyObject = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        keys = keyObject.getComponent<KeyController>();
        // On a slope: facing down it, set on the ground.
        const Quat onSlope = ground.transform().rotation();
        vehicle = &instantiate(Assets::load<Prefab>(GetParam().prefab), onSlope * Vec3(0, 0.05f, 0),
                               onSlope);
        body = vehicle->getComponent<RigidBody>();
        if (auto* truck = vehicle->getComponent<CarControllerTruck>()) {
            truck->keyControllerScript = keys;
            drive = truck;
        }
        if (auto* crane = vehicle->getComponent<CarControllerCrane>()) {
            crane->keyControllerScript = keys;
            drive = crane;
        }
        if (auto* craneWork = vehicle->getComponentInChildren<CraneController>()) {
            craneWork->setEnabled(false);
        }
        seconds(2); // settle on the coasting brake
    }

    float forwardSpeed() const {
        return glm::dot(body->velocity(), vehicle->transform().forward());
    }
    float heading() const { // degrees
        const Vec3 f = vehicle->transform().forward();
        return std::atan2(f.x, f.z) * math::kRadToDeg;
    }
    // Full throttle until 50 km/h; then `brake` decides the stop. Metres to a standstill.
    float stopFrom50(bool handBrake, float& headingChange) {
        InputControl::setAxisOverride("Vertical", 1);
        for (int i = 0; i < 3000 && forwardSpeed() < k50kmh; ++i) {
            seconds(kStep);
        }
        // Let go the way a key does: the axis falls back through small values, and the motor
        // keeps the last of them.
        for (float a = 1; a > 0; a -= 3 * kStep) {
            InputControl::setAxisOverride("Vertical", a);
            seconds(kStep);
        }
        InputControl::setAxisOverride("Vertical", 0);
        if (handBrake) {
            InputControl::keyEvent(keys->handBrake, true);
        }
        const Vec3 from = vehicle->transform().position();
        const float h0 = heading();
        for (int i = 0; i < 6000 && glm::length(body->velocity()) > 0.05f; ++i) {
            seconds(kStep);
        }
        headingChange = std::fabs(heading() - h0);
        return glm::length(vehicle->transform().position() - from);
    }
    // The turning radius of the rear tandem's midpoint, from its speed over the yaw rate.
    float tandemRadius() const {
        const Transform& t = vehicle->transform();
        const Vec3 com = t.transformPoint(body->centerOfMass());
        const Vec3 mid = t.transformPoint({0, 0, GetParam().tandemZ});
        const Vec3 w = body->angularVelocity();
        const Vec3 v = body->velocity() + glm::cross(w, mid - com);
        return glm::length(Vec3(v.x, 0, v.z)) / std::fabs(w.y);
    }

    KeyController* keys = nullptr;
    SceneObject* vehicle = nullptr;
    RigidBody* body = nullptr;
    Behaviour* drive = nullptr;
};

TEST_P(TruckFiguresTest, TheTandemsCircleAtSixtyPercentLockIsTheGeometricOne) {
    place();
    const Chassis& c = GetParam();
    InputControl::setAxisOverride("Horizontal", 0.6f);
    InputControl::setAxisOverride("Vertical", 0.12f);
    seconds(25);
    const float expected = (c.frontZ - c.tandemZ) / std::tan(0.6f * c.maxSteer * math::kDegToRad);
    const float radius = tandemRadius();
    std::printf("%s circle at 60%% lock: %.2f m (geometry %.2f m), %.2f m/s\n", c.label, radius,
                expected, glm::length(body->velocity()));
    EXPECT_NEAR(radius / expected, 1, 0.05f);
}

TEST_P(TruckFiguresTest, FullLockDrivesOffAtThirtyPercentThrottle) {
    place();
    InputControl::setAxisOverride("Horizontal", 1);
    InputControl::setAxisOverride("Vertical", 0.3f);
    seconds(5);
    const float speed = glm::length(body->velocity());
    std::printf("%s at full lock, 30%% throttle: %.2f m/s after 5 s\n", GetParam().label, speed);
    EXPECT_GT(speed, 1.0f);
}

// The hand brake holds the rear axles only: their grip is the tyres' over the share of the weight
// they carry standing, v² / (2 μ g share).
TEST_P(TruckFiguresTest, StopsRunsOnAndTopsOutLikeATruck) {
    place();
    const Chassis& c = GetParam();
    const float rearShare = (c.frontZ - c.comZ) / (c.frontZ - c.tandemZ);
    const float gripStop = k50kmh * k50kmh / (2 * kGrip * kG * rearShare);
    float turned = 0;
    const float handBrake = stopFrom50(true, turned);
    std::printf("%s hand brake from 50 km/h: %.1f m (rear grip allows %.1f m), heading %.2f deg\n",
                c.label, handBrake, gripStop, turned);
    EXPECT_NEAR(handBrake / gripStop, 1, 0.1f);
    EXPECT_LT(turned, 2) << "the rear stays behind";
    InputControl::keyEvent(keys->handBrake, false);
    seconds(1);
    float coastTurn = 0;
    const float coast = stopFrom50(false, coastTurn);
    const float coastDeceleration = k50kmh * k50kmh / (2 * coast);
    std::printf("%s coasting from 50 km/h: %.1f m (%.2f m/s²)\n", c.label, coast,
                coastDeceleration);
    // An engine's braking: well short of the brakes, well past rolling on.
    EXPECT_GT(coastDeceleration, 1.0f);
    EXPECT_LT(coastDeceleration, 3.0f);
    InputControl::setAxisOverride("Vertical", 1);
    seconds(120);
    const float top = forwardSpeed() * 3.6f;
    std::printf("%s top speed: %.1f km/h\n", c.label, top);
    EXPECT_GT(top, 85);
    EXPECT_LT(top, 95);
}

TEST_P(TruckFiguresTest, StandsOnATwelvePercentSlopeWithTheEngineOff) {
    place(12);
    drive->setEnabled(false); // the engine off: the wheels keep the coasting brake
    const Vec3 from = vehicle->transform().position();
    seconds(60);
    const float moved = glm::length(vehicle->transform().position() - from);
    std::printf("%s on 12%% with the engine off: %.4f m in 60 s\n", GetParam().label, moved);
    EXPECT_LT(moved, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TruckFiguresTest,
                         ::testing::Values(Chassis{"prefabs/truck.json", "Truck", 2.25f, -1.675f,
                                                   32, 0.4f},
                                           Chassis{"prefabs/crane_truck_chassis.json", "CraneTruck",
                                                   2.825f, -2.675f, 28, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace jobsite::game
