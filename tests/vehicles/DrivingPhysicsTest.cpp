// The shipped truck and crane truck on the real physics: they drive, turn and stop the way a
// player expects.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "tests/support/PhysicsTest.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace jobsite::game {
namespace {

// Drives each shipped vehicle prefab through the real simulation and checks where it ends up.
// SetUp lays a flat ground, instantiates the key controller and the prefab named by the test
// parameter, joins the two and lets the vehicle settle, so a test begins at rest near the origin,
// facing +z. From there the tests set axis overrides and key events, let simulated seconds pass
// and read the rigid body and the transform. Steps inside a test build on each other: the turn
// needs the speed gained before it, and the stop starts from the turn's motion.
struct Vehicle {
    const char* prefab;
    const char* label;
};

class DrivingPhysicsTest : public PhysicsTest<::testing::TestWithParam<Vehicle>> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        SceneObject& ground = scene().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        // One metre high and centred at y = -0.5, the box has its top at y = 0, the height the
        // standing test measures the ride height from.
        ground.addComponent<BoxCollider>()->setSize({300, 1, 300});
        SceneObject& keyObject = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        keys = keyObject.getComponent<KeyController>();

        LogCapture log;
        vehicle =
            &instantiate(Assets::load<Prefab>(GetParam().prefab), {0, 0.05f, 0}, math::identity());
        // The prefab must come up without a single log line. The message reads front() only when
        // the check fails, so there is a line to read. A failure leaves SetUp with body still
        // null, and googletest then skips the test body.
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        body = vehicle->getComponent<RigidBody>();
        // The two prefabs carry different drive types. A lookup that finds nothing gives null and
        // is passed over, so one SetUp serves both.
        if (auto* truck = vehicle->getComponent<CarControllerTruck>()) {
            truck->keyControllerScript = keys;
        }
        if (auto* crane = vehicle->getComponent<CarControllerCrane>()) {
            crane->keyControllerScript = keys;
        }
        // The crane on the crane truck needs a scene's power and panel; here it only rides along.
        if (auto* craneWork = vehicle->getComponentInChildren<CraneController>()) {
            craneWork->setEnabled(false);
        }
        seconds(2); // settle on the coasting brake
    }

    // Signed speed along the vehicle's own nose: sideways slip does not count, and backing up
    // reads negative.
    float forwardSpeed() const {
        return glm::dot(body->velocity(), vehicle->transform().forward());
    }
    // Facing +z gives 0 and facing +x gives 90. The value jumps between 180 and -180, so a
    // difference of two headings holds only for turns that stay clear of that jump.
    float heading() const { // degrees, positive toward +x
        const Vec3 f = vehicle->transform().forward();
        return std::atan2(f.x, f.z) * math::kRadToDeg;
    }

    KeyController* keys = nullptr;
    SceneObject* vehicle = nullptr;
    RigidBody* body = nullptr;
};

TEST_P(DrivingPhysicsTest, StandsLevelAndStillOnTheCoastingBrake) {
    // Taken after the settling time in SetUp, so the drop onto the wheels does not count as
    // movement.
    const Vec3 rest = vehicle->transform().position();
    EXPECT_NEAR(rest.y, 0, 0.1f) << "the wheels carry the body at its ride height";
    EXPECT_LT(math::angleBetween(vehicle->transform().rotation(), math::identity()), 1.0f);
    seconds(5);
    EXPECT_LT(glm::length(vehicle->transform().position() - rest), 0.01f);
}

TEST_P(DrivingPhysicsTest, AcceleratesTurnsRightAndStopsOnTheHandBrake) {
    InputControl::setAxisOverride("Vertical", 1);
    seconds(6);
    const float speed = forwardSpeed();
    // 8 m/s is 28.8 km/h; the upper bound of 30 m/s is 108 km/h.
    EXPECT_GT(speed, 8) << "about 30 km/h after six seconds of full throttle";
    EXPECT_LT(speed, 30);
    EXPECT_NEAR(vehicle->transform().position().x, 0, 0.3f) << "straight on";
    EXPECT_NEAR(heading(), 0, 1.0f);

    // Steering right at speed turns clockwise seen from above, toward +x.
    InputControl::setAxisOverride("Vertical", 0.3f);
    InputControl::setAxisOverride("Horizontal", 1);
    const float headingBefore = heading();
    seconds(1.5f);
    EXPECT_GT(heading() - headingBefore, 10);
    EXPECT_GT(vehicle->transform().position().x, 1);
    // The turn's radius from speed over yaw rate: a few vehicle lengths, not a spin.
    const float yawRate = body->angularVelocity().y; // rad/s, positive clockwise from above
    // Fatal on purpose: the next line divides by the yaw rate, and a zero or negative one would
    // make the radius meaningless.
    ASSERT_GT(yawRate, 0);
    // For example, 10 m/s at 0.5 rad/s is a circle of 20 m radius.
    const float radius = glm::length(body->velocity()) / yawRate;
    EXPECT_GT(radius, 5);
    EXPECT_LT(radius, 60);

    InputControl::clearAxisOverride("Horizontal");
    InputControl::setAxisOverride("Vertical", 0);
    // The key comes from the loaded controller, so the test follows whatever binding the prefab
    // has.
    InputControl::keyEvent(keys->handBrake, true);
    seconds(8);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    const Vec3 stopped = vehicle->transform().position();
    // A separate check from the speed: creeping at just under the allowed 0.05 m/s would cover
    // almost 0.15 m in these three seconds and fail the 0.02 m limit.
    seconds(3);
    EXPECT_LT(glm::length(vehicle->transform().position() - stopped), 0.02f) << "no creep";
}

TEST_P(DrivingPhysicsTest, ReversesOnNegativeThrottle) {
    InputControl::setAxisOverride("Vertical", -1);
    seconds(3);
    // Both speed and place are negative because the vehicle starts near z = 0 facing +z.
    EXPECT_LT(forwardSpeed(), -2);
    EXPECT_LT(vehicle->transform().position().z, -2);
}

// The label becomes the suffix of the test name. The prefab path could not, since googletest
// allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Shipped, DrivingPhysicsTest,
                         ::testing::Values(Vehicle{"prefabs/truck.json", "Truck"},
                                           Vehicle{"prefabs/crane_truck_chassis.json",
                                                   "CraneTruck"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace jobsite::game
