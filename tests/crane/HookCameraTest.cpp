// The hook camera in the yard as shipped: its key and its panel button switch it on and off
// over whichever of the orbit and cab cameras is on, which the camera key still switches; it
// hangs beside the boom head looking down and reads the hook's height above the ground.
#include "game/crane/HookCamera.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/support/ShippedSceneTest.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class HookCameraTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 30); }
    Camera& hookView() { return at<Camera>("/CraneTruck/Superstructure/HookCamera"); }
};

TEST_F(HookCameraTest, KeyAndButtonSwitchItOverTheOtherCamerasWhoseKeyStillWorks) {
    Camera& orbit = at<Camera>("/MainCamera");
    Camera& cab = at<Camera>("/CabCamera");
    auto& power = at<ONOFFTruckCrane>("/TruckCranePower");
    at<UIButton>("/Controls/CraneEngine").click();
    frames(40);
    ASSERT_EQ(Camera::main(), &orbit);

    tap(KeyCode::F2);
    EXPECT_TRUE(at<HookCamera>("/CraneTruck/Superstructure/HookCamera").on);
    EXPECT_EQ(Camera::main(), &hookView());

    const bool orbitWas = power.onCameraCabine_Bool;
    tap(KeyCode::C); // the cab camera key, as before
    EXPECT_NE(power.onCameraCabine_Bool, orbitWas);
    EXPECT_FALSE(orbit.enabled());
    EXPECT_TRUE(cab.enabled());
    EXPECT_EQ(Camera::main(), &hookView()) << "still drawn over them";

    // The panel's button, shown with the crane panel, switches it off again.
    at<UIButton>("/CranePanel/LoadMoment/HookCamButton").click();
    frames(1);
    EXPECT_FALSE(hookView().enabled());
    EXPECT_EQ(Camera::main(), &cab);
}

TEST_F(HookCameraTest, HangsBesideTheBoomHeadLookingDownAndReadsTheHookHeight) {
    tap(KeyCode::F2);
    frames(2);
    const Transform& eye = hookView().transform();
    const Transform& head =
        at<RigidBody>(
            "/CraneTruck/Superstructure/Turntable/Boom/Section0/Section1/Section2/Section3/Head")
            .transform();
    EXPECT_LT(eye.position().y, head.position().y);
    EXPECT_LT(eye.forward().y, -0.9f) << "looks down";
    EXPECT_GT(eye.up().z, 0.9f) << "the boom, pointing ahead, runs up the picture";

    const float hookY = at<RigidBody>("/CraneTruck/Superstructure/Hook").transform().position().y;
    EXPECT_NEAR(at<HookCamera>("/CraneTruck/Superstructure/HookCamera").hookHeight, hookY, 0.05f)
        << "the yard's ground is at 0";
}

} // namespace
} // namespace jobsite::game
