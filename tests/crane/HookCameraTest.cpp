// The hook camera in the yard as shipped: its key and its panel button switch it on and off
// over whichever of the orbit and cab cameras is on, which the camera key still switches; it
// hangs beside the boom head looking down and reads the hook's height above the ground.
#include "game/crane/HookCamera.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Settings.h"
#include "game/crane/CraneController.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/world/CameraSettings.h"
#include "tests/support/ShippedSceneTest.h"

#include <glm/geometric.hpp>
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

TEST_F(HookCameraTest, MarksTheSetDownPointUnderTheHookOnlyWhileOn) {
    auto* mark =
        SceneManager::active().findByPath("/CraneTruck/Superstructure/HookCamera/HookMark");
    ASSERT_TRUE(mark);
    const auto lines = dynamic_cast<SceneObject*>(mark)->getComponents<LineRenderer>();
    ASSERT_EQ(lines.size(), 3u); // ring, cross, plumb line
    for (const LineRenderer* l : lines) {
        EXPECT_FALSE(l->enabled()) << "nothing drawn while the camera is off";
    }
    tap(KeyCode::F2);
    frames(1);
    const Vec3 hook = at<RigidBody>("/CraneTruck/Superstructure/Hook").transform().position();
    for (const LineRenderer* l : lines) {
        ASSERT_TRUE(l->enabled());
    }
    // The cross's middle point lies on the yard's ground straight under the hook.
    const Vec3 centre = lines[1]->positions.at(2);
    EXPECT_NEAR(centre.x, hook.x, 1e-3f);
    EXPECT_NEAR(centre.z, hook.z, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 0.1f);
    EXPECT_EQ(lines[2]->positions.front(), hook) << "the plumb line hangs from the hook";
    tap(KeyCode::F2);
    EXPECT_FALSE(lines[0]->enabled());
}

TEST_F(HookCameraTest, HoldingStillItsPictureDoesNotTurnWithTheSlew) {
    auto& crane = at<CraneController>("/CraneTruck/Superstructure");
    tap(KeyCode::F2);
    struct Row {
        const char* label;
        int holdsStill;
        bool turns;
    };
    for (const Row& r : {Row{"turns with the boom", 0, true}, Row{"holds still", 1, false}}) {
        Settings::setInt(cameraSettings::kHookHoldsStillKey, r.holdsStill);
        frames(1);
        const Vec3 before = hookView().transform().up();
        crane.kabinsagac();
        frames(90);
        crane.kabinsagacdur();
        frames(1);
        const float turned =
            std::acos(std::clamp(glm::dot(before, hookView().transform().up()), -1.0f, 1.0f));
        if (r.turns) {
            EXPECT_GT(turned, 0.1f) << r.label;
        } else {
            EXPECT_LT(turned, 1e-3f) << r.label;
        }
    }
    Settings::deleteKey(cameraSettings::kHookHoldsStillKey);
}

} // namespace
} // namespace jobsite::game
