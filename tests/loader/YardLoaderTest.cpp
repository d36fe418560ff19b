// The loader in the practice yard: its engine button starts it with the orbit camera on it, one
// machine drives at a time, and its panel's buttons work both ends.
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UIButton.h"
#include "game/crane/InputManager.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/LoaderDrive.h"
#include "game/loader/LoaderPower.h"
#include "game/loader/LoaderVehicle.h"
#include "game/loader/RearArron.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/world/CameraOrbitCar.h"
#include "tests/support/ShippedSceneTest.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class YardLoaderTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 30); }
    // The frame after the click gives the components an update before the caller checks them.
    void click(const char* button) {
        at<UIButton>(button).click();
        frames(1);
    }
};

TEST_F(YardLoaderTest, TheEngineButtonStartsTheLoaderAndOneMachineDrivesAtATime) {
    auto& drive = at<LoaderDrive>("/Loader");
    auto& truck = at<CarControllerTruck>("/Truck");
    auto& orbit = at<CameraOrbitCar>("/MainCamera");
    auto& engine = at<AudioSource>("/Loader/EngineSound");
    // Kept before anything starts, because starting the loader puts its own CamTarget here; the
    // last check needs the old pointer to tell that the camera came back to the truck.
    Transform* truckTarget = orbit.truckCam.get();
    EXPECT_FALSE(drive.enabled());

    click("/Controls/TruckEngine");
    ASSERT_TRUE(truck.enabled());
    click("/LoaderPanel/Engine");
    EXPECT_TRUE(drive.enabled());
    EXPECT_FALSE(truck.enabled()) << "starting the loader stops the truck";
    EXPECT_EQ(orbit.truckCam.get(), &at<Transform>("/Loader/CamTarget"));
    EXPECT_TRUE(orbit.cameraCraneTruck);
    // Long enough for the start clip to end, so what is playing afterwards has to be the running
    // sound.
    frames(40);
    EXPECT_TRUE(engine.isPlaying()) << "running sound after the start clip";

    click("/Controls/TruckEngine");
    frames(1);
    EXPECT_TRUE(truck.enabled());
    EXPECT_FALSE(drive.enabled()) << "a truck started meanwhile stops the loader";
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(orbit.truckCam.get(), truckTarget) << "and takes the camera back";
}

TEST_F(YardLoaderTest, SwitchedOffAtSpeedTheLoaderBrakesInsteadOfRunningOn) {
    auto& drive = at<LoaderDrive>("/Loader");
    click("/LoaderPanel/Engine");
    // The override stays at 1 across the switching off below. With the throttle let go first, a
    // loader that still obeyed it would pass too.
    InputControl::setAxisOverride("Vertical", 1);
    frames(120);
    click("/LoaderPanel/Engine"); // off with the throttle still down
    ASSERT_FALSE(drive.enabled());
    frames(240);
    InputControl::clearAxisOverride("Vertical");
    // A limit rather than zero, as a simulated body at rest may keep a trace of speed.
    EXPECT_LT(glm::length(at<RigidBody>("/Loader").velocity()), 0.05f);
    // Standing still could also come from drag or level ground, so the rear wheels are asked
    // directly: no drive left on them, and the brake at exactly the loader's own value.
    for (const Ref<WheelCollider>& w : drive.WColBack) {
        EXPECT_EQ(w->motorTorque(), 0);
        EXPECT_EQ(w->brakeTorque(), drive.braking_on_the_go);
    }
}

TEST_F(YardLoaderTest, ThePanelWorksTheFrontArmAndTheRearArm) {
    auto& front = at<FrontArrow>("/Loader/FrontArm");
    auto& rear = at<RearArron>("/Loader/RearFrame");
    const float arm = front.armRot.x;
    // Pressed and released in separate steps, since the arm is worked for as long as the button is
    // held: 20 frames here.
    at<UIButton>("/LoaderPanel/FrontArmUp").press();
    frames(20);
    at<UIButton>("/LoaderPanel/FrontArmUp").release();
    frames(1);
    EXPECT_LT(front.armRot.x, arm) << "ARM UP lowers the arm's angle: the arm rises";
    const float boom = rear.myRotation_Arrow2.x;
    at<UIButton>("/LoaderPanel/RearBoomUp").press();
    frames(20);
    at<UIButton>("/LoaderPanel/RearBoomUp").release();
    frames(1);
    // The boom's angle grows as it goes up, the opposite sense to the front arm's angle above.
    EXPECT_GT(rear.myRotation_Arrow2.x, boom);
}

TEST_F(YardLoaderTest, TheBridgeFindsTheLoaderAndItsHandThrottleRaisesTheEngineFloor) {
    auto& bridge = at<InputManager>("/Controls");
    auto& drive = at<LoaderDrive>("/Loader");
    // Addresses are compared, so a bridge bound to some other object's component of the right type
    // would fail.
    EXPECT_EQ(bridge.frontArrow.get(), &at<FrontArrow>("/Loader/FrontArm"));
    EXPECT_EQ(bridge.drivoVehicle.get(), &at<LoaderVehicle>("/Loader"));
    at<UIButton>("/LoaderPanel/FrontThrottle").press();
    frames(1);
    // The floor is 0.4 while the button is held and must return to 0.278 within a frame of its
    // release, so the throttle does not latch.
    EXPECT_FLOAT_EQ(drive.minPitch, 0.4f);
    at<UIButton>("/LoaderPanel/FrontThrottle").release();
    frames(1);
    EXPECT_FLOAT_EQ(drive.minPitch, 0.278f);
}

} // namespace
} // namespace jobsite::game
