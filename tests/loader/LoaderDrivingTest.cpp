// The shipped loader on the real physics: four-wheel drive that accelerates, steers and
// reverses, holds still on a 5 % slope, an engine pitch that follows the speed above its floor,
// and stabilisers that lift the rear wheels off the ground.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"
#include "game/crane/KeyController.h"
#include "game/loader/LoaderDrive.h"
#include "game/loader/RearArron.h"
#include "tests/support/PhysicsTest.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

// Each test calls place() first, which fills the four pointers below; they are null until then.
// After that the tests act only through input (axis overrides and key events) and script fields,
// and read the result off the body, the wheels and the sound.
class LoaderDrivingTest : public PhysicsTest<> {
protected:
    // The ground tilted by `gradePercent` rising toward +z, the loader on it facing up.
    void place(float gradePercent) {
        // A grade is rise over run, so the angle is its arc tangent: 5 % gives atan(0.05), about
        // 2.86 degrees.
        const float angle = std::atan(gradePercent / 100) * math::kRadToDeg;
        // A negative turn about x raises the +z side, which is the way the loader faces.
        const Quat tilt = math::fromEuler(-angle, 0, 0);
        SceneObject& ground = scene().createObject("Ground");
        ground.transform().setRotation(tilt);
        // The ground box is 1 thick, so moving it half of that along its own tilted down axis
        // keeps the top face passing through the world origin at every grade.
        ground.transform().setPosition(tilt * Vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>()->setSize({300, 1, 300});
        SceneObject& keyObject = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        keys = keyObject.getComponent<KeyController>();
        // The capture starts just before the loader is created, so the check below covers what
        // instantiating the prefab logs and not the key controller or the ground.
        LogCapture log;
        loader = &instantiate(Assets::load<Prefab>("prefabs/loader.json"), tilt * Vec3(0, 0.05f, 0),
                              tilt);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        body = loader->getComponent<RigidBody>();
        drive = loader->getComponent<LoaderDrive>();
        // The keys are assigned before the enable call and before seconds() runs the first step,
        // so the drive has its bindings by the time it is simulated.
        drive->keyControllerScript = keys;
        drive->setEnabled(true);
        seconds(2); // settle on the coasting brake
    }

    // Signed speed along the nose: negative in reverse, and blind to sideways sliding.
    float forwardSpeed() const { return glm::dot(body->velocity(), loader->transform().forward()); }
    // Degrees from +z, positive toward +x: a nose at (0.5, 0, 0.87) reads about 30. It jumps at
    // 180, so differences are meaningful only for turns that stay clear of facing backwards.
    float heading() const {
        const Vec3 f = loader->transform().forward();
        return std::atan2(f.x, f.z) * math::kRadToDeg;
    }
    float pitch() const { return drive->audioSourceCar->pitch(); }

    KeyController* keys = nullptr;
    SceneObject* loader = nullptr;
    RigidBody* body = nullptr;
    LoaderDrive* drive = nullptr;
};

TEST_F(LoaderDrivingTest, HoldsStillOnAFivePercentSlope) {
    place(5);
    InputControl::keyEvent(keys->handBrake, true);
    // One second lets the loader sink onto the newly applied brake, so only creep after that
    // counts against the 2 cm.
    seconds(1);
    const Vec3 parked = loader->transform().position();
    seconds(5);
    EXPECT_LT(glm::length(loader->transform().position() - parked), 0.02f) << "on the hand brake";
    InputControl::keyEvent(keys->handBrake, false);
    seconds(1);
    const Vec3 coasting = loader->transform().position();
    seconds(5);
    EXPECT_LT(glm::length(loader->transform().position() - coasting), 0.02f)
        << "and on the coasting brake";
}

TEST_F(LoaderDrivingTest, DrivesAllFourWheelsTurnsAndReverses) {
    place(0);
    InputControl::setAxisOverride("Vertical", 1);
    // The axis reaches the wheels through the drive's update, so some steps must run before the
    // torques are read.
    seconds(0.2f);
    for (const auto* axle : {&drive->WColForward, &drive->WColBack}) {
        for (const Ref<WheelCollider>& w : *axle) {
            EXPECT_GT(w->motorTorque(), 0) << "four-wheel drive";
            // Exactly zero: the coasting brake that held the loader in place() has to let go
            // entirely under throttle.
            EXPECT_EQ(w->brakeTorque(), 0);
        }
    }
    seconds(5);
    // With the 0.2 s above this is 5.2 s of full throttle from rest, so passing 4 needs an average
    // acceleration of about 0.77.
    EXPECT_GT(forwardSpeed(), 4);
    EXPECT_LT(forwardSpeed(), 15) << "a loader, not a sports car";
    EXPECT_NEAR(heading(), 0, 1.0f);

    // Some throttle stays on through the turn, since steering changes the heading only while the
    // loader rolls.
    InputControl::setAxisOverride("Vertical", 0.3f);
    InputControl::setAxisOverride("Horizontal", 1);
    const float before = heading();
    seconds(1.5f);
    EXPECT_GT(heading() - before, 10) << "steering right turns toward +x";
    EXPECT_EQ(drive->WColBack[0]->steerAngle(), 0) << "only the front axle steers";

    InputControl::clearAxisOverride("Horizontal");
    InputControl::setAxisOverride("Vertical", 0);
    InputControl::keyEvent(keys->handBrake, true);
    seconds(4);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    InputControl::keyEvent(keys->handBrake, false);
    // Taken after the stop, so the distance checked below is reverse travel alone.
    const Vec3 stopped = loader->transform().position();
    InputControl::setAxisOverride("Vertical", -1);
    seconds(3);
    // Speed and distance must both be negative along the nose; a drive that treated -1 as a mere
    // brake would stay near zero and fail.
    EXPECT_LT(forwardSpeed(), -1.5f);
    EXPECT_LT(glm::dot(loader->transform().position() - stopped, loader->transform().forward()),
              -2);
}

TEST_F(LoaderDrivingTest, EnginePitchFollowsSpeedAndNeverDropsBelowItsMinimum) {
    place(0);
    seconds(4);
    EXPECT_NEAR(pitch(), drive->minPitch, 0.01f) << "idle at rest";
    drive->minPitch = 0.4f; // what the bridge sets while the front arm works
    // One step only: a pitch eased up from idle would still be short of the new floor here.
    seconds(kStep);
    EXPECT_GE(pitch(), 0.4f) << "at once, not smoothed";
    drive->minPitch = 0.278f;
    InputControl::setAxisOverride("Vertical", 1);
    // Starts above any pitch expected here so the first sample replaces it. Sampling every step
    // catches a brief dip that a reading at the end would miss.
    float lowest = 10;
    for (int i = 0; i < 300; ++i) {
        seconds(kStep);
        lowest = std::min(lowest, pitch());
    }
    EXPECT_GE(lowest, 0.278f);
    // Above the temporary 0.4 floor as well, so a pitch left over from that setting cannot pass.
    EXPECT_GT(pitch(), 0.45f) << "up with the speed";
    EXPECT_LE(pitch(), drive->maxPitch);
}

TEST_F(LoaderDrivingTest, LoweredStabilisersLiftTheRearWheels) {
    place(0);
    auto* rear = loader->getComponentInChildren<RearArron>();
    ASSERT_TRUE(rear);
    // Checked first, because a wheel that never touched the ground would pass the lifted check
    // below without any lifting.
    for (const Ref<WheelCollider>& w : drive->WColBack) {
        ASSERT_TRUE(w->isGrounded());
    }
    // The button call latches: the feet keep moving over the following steps until the matching
    // stop call.
    rear->arkakaldirbuton();
    seconds(4);
    for (const Ref<WheelCollider>& w : drive->WColBack) {
        EXPECT_FALSE(w->isGrounded()) << "the rear stands on its feet";
    }
    // The front axle must stay down, which tells a raised rear from a loader lifted off the ground
    // as a whole.
    for (const Ref<WheelCollider>& w : drive->WColForward) {
        EXPECT_TRUE(w->isGrounded());
    }
    // The stop comes before the opposite button, so the two directions are not held at once.
    rear->arkakaldirbutondur();
    rear->arkaindirbuton();
    seconds(4);
    for (const Ref<WheelCollider>& w : drive->WColBack) {
        EXPECT_TRUE(w->isGrounded()) << "back on its wheels";
    }
}

} // namespace
} // namespace jobsite::game
