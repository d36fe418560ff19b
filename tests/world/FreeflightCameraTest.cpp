/*
 * Flies a camera by simulated keys, buttons and axes and checks its speed, look angles and travel.
 * Input events are queued between frames and take effect when the loop polls them, so each change
 * is followed by at least one frame. Input state is global, which is why it is reset both before
 * and after each test.
 */
#include "game/world/FreeflightCamera.h"

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class FreeflightCameraTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        InputControl::resetAll();
        Time::setFixedDeltaTime(1.0f / 60.0f); // one physics step a frame
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        SceneObject& o = scene().createObject("Flyer");
        body = o.addComponent<RigidBody>();
        body->setUseGravity(false);
        cam = o.addComponent<FreeflightCamera>();
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneTest::TearDown();
    }
    // The frame after the release lets the key be seen as up; without it a following tap wouldn't
    // count as a new press.
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
        frames(1);
    }
    RigidBody* body = nullptr;
    FreeflightCamera* cam = nullptr;
};

TEST_F(FreeflightCameraTest, KeypadChangesTheSpeedWhichStopsAtZero) {
    frames(1);
    EXPECT_TRUE(body->freezeRotation());
    tap(KeyCode::Keypad8);
    EXPECT_FLOAT_EQ(cam->speedNormal, 12);
    // The speed stands at 12 here. A speed without a floor could end below zero after seven
    // presses, and the exact comparison would show it.
    for (int i = 0; i < 7; ++i) {
        tap(KeyCode::Keypad5);
    }
    EXPECT_FLOAT_EQ(cam->speedNormal, 0);
}

TEST_F(FreeflightCameraTest, RightButtonTurnsWithPitchLimitsAndAxesFlyAlongTheView) {
    InputControl::setAxisOverride("Mouse Y", 10); // 50 degrees of pitch input a step
    InputControl::setAxisOverride("Mouse X", 2);  // 10 degrees of yaw a step
    frames(1);
    EXPECT_EQ(cam->rotY, 0) << "no turn without the right button";
    InputControl::mouseButtonEvent(1, true);
    // Three steps ask for 150 degrees of pitch and are held at 89.5, while yaw adds up freely to
    // 30.
    frames(3);
    EXPECT_FLOAT_EQ(cam->rotY, 89.5f);
    const Vec3 e = cam->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 360 - 89.5f, 1e-3f); // looking up
    EXPECT_NEAR(e.y, 30, 1e-3f);
    InputControl::mouseButtonEvent(1, false);
    InputControl::clearAxisOverride("Mouse X");
    InputControl::clearAxisOverride("Mouse Y");
    // The button and both mouse axes are let go before the heading is set by hand, so no further
    // turn disturbs it.
    frames(1);

    cam->transform().setLocalEulerAngles({0, 90, 0}); // facing +x
    const Vec3 start = cam->transform().localPosition();
    InputControl::setAxisOverride("Vertical", 1);
    InputControl::keyEvent(KeyCode::LeftShift, true);
    frames(60);
    const Vec3 moved = cam->transform().localPosition() - start;
    EXPECT_NEAR(moved.x, 50, 0.1f) << "a second at the fast speed";
    EXPECT_NEAR(moved.z, 0, 1e-3f);
}

} // namespace
} // namespace jobsite::game
