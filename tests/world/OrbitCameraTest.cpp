/*
 * Drives the orbit cameras with synthetic keys, mouse axes and scroll, one frame at a time, and
 * checks their angles, distance, placement and hold on the pointer. In these cameras x is the yaw
 * and y the pitch, both in degrees. Input and Settings are shared by the whole program, so the
 * fixture resets both around each test. The expected turns assume a stored sensitivity of 100
 * unless a test changes it. A second fixture adds a moving truck target to check when the view
 * swings round behind it.
 */
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/GameTypes.h"
#include "game/crane/KeyController.h"
#include "game/world/CamCabine.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/CameraOrbitEx.h"
#include "game/world/CameraSettings.h"
#include "tests/scene/SceneFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class OrbitCameraTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerGameTypes();
        InputControl::resetAll();
        Settings::useInMemory();
        // The rows below count in the orbit's full gain; the player's default is gentler.
        Settings::setInt(cameraSettings::kSensitivityKey, 100);
        // Gives the loop its input phase, so that events and axis overrides set between frames are
        // taken up at the start of the next one.
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        keys = scene().createObject("Keys").addComponent<KeyController>();
        keys->cameraOnMouse = KeyCode::Tab;
        craneTarget = &scene().createObject("CraneTarget").transform();
        craneTarget->setPosition({1, 2, 3});
        truckTarget = &scene().createObject("TruckTarget").transform();
        // About 21 m from the crane's target, so a camera orbiting one target cannot pass the
        // check for the other.
        truckTarget->setPosition({-20, 1, 5});
        cam = scene().createObject("Camera").addComponent<CameraOrbitCar>();
        cam->keyControllerScript = keys;
        cam->craneCam = craneTarget;
        cam->truckCam = truckTarget;
    }
    void TearDown() override {
        InputControl::resetAll();
        Settings::useInMemory();
        SceneTest::TearDown();
    }
    // Sends the change and runs the frame that sees it. A pressed key stays held until this is
    // called again with false.
    void key(KeyCode k, bool down) {
        InputControl::keyEvent(k, down);
        frames(1);
    }
    // The camera sits `distance` behind the look and faces the target.
    void expectLooksAt(const Transform& target, float distance) {
        const Transform& t = cam->transform();
        const Vec3 toTarget = target.position() - t.position();
        EXPECT_NEAR(glm::length(toTarget), distance, 1e-4f);
        // At distance 0 the camera stands on its target and there is no direction to normalize, so
        // only the rotation below is checked.
        if (distance > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(toTarget), t.forward()), 1.0f, 1e-5f);
        }
        EXPECT_LT(math::angleBetween(t.rotation(), math::fromEuler(cam->y, cam->x, 0)), 1e-2f);
    }

    KeyController* keys = nullptr;
    Transform* craneTarget = nullptr;
    Transform* truckTarget = nullptr;
    CameraOrbitCar* cam = nullptr;
};

// The three cameras each have their own clamp, and one table holds them to the same results. The
// angle is wrapped by a single turn before it is limited: 800 becomes 440, not 80. Rows with
// limits of 1000 either way show the wrap alone.
TEST(OrbitClampAngle, WrapsOnceThenLimits) {
    struct Row {
        const char* label;
        float angle, min, max, expected;
    };
    const Row rows[] = {
        {"inside", 10, -30, 85, 10},
        {"above max", 86, -30, 85, 85},
        {"below min", -31, -30, 85, -30},
        {"400 wraps to 40", 400, -30, 85, 40},
        {"-400 wraps to -40, then min", -400, -30, 85, -30},
        {"-400 wraps to -40", -400, -90, 90, -40},
        {"800 wraps only once", 800, -1000, 1000, 440},
        {"360 is not wrapped", 360, -1000, 1000, 360},
    };
    using Clamp = float (*)(float, float, float);
    const Clamp family[] = {&CameraOrbitCar::ClampAngle, &CamCabine::ClampAngle,
                            &CameraOrbitEx::ClampAngle};
    for (Clamp clamp : family) {
        for (const Row& r : rows) {
            EXPECT_FLOAT_EQ(clamp(r.angle, r.min, r.max), r.expected) << r.label;
        }
    }
}

TEST_F(OrbitCameraTest, StartLocksAndHidesThePointer) {
    frames(1);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    expectLooksAt(*craneTarget, 6);
}

TEST_F(OrbitCameraTest, PitchStopsAtItsLimitsAndYawNeverWraps) {
    InputControl::setAxisOverride("Mouse X", 1);  // +5 degrees of yaw a frame
    InputControl::setAxisOverride("Mouse Y", -1); // +2.4 degrees of pitch a frame
    // Yaw adds up to 80 x 5 = 400 and is left unwrapped. Pitch would reach 192 and is held at 85.
    frames(80);
    EXPECT_FLOAT_EQ(cam->x, 400);
    EXPECT_FLOAT_EQ(cam->y, 85);
    expectLooksAt(*craneTarget, 6);

    InputControl::setAxisOverride("Mouse Y", 1);
    // The yaw override is still on, so x goes on to 800. Pitch comes down 2.4 a frame and covers
    // the 115 degrees to -30 in 48 frames, then stays there.
    frames(80);
    EXPECT_FLOAT_EQ(cam->y, -30);
    EXPECT_FLOAT_EQ(cam->x, 800);
    expectLooksAt(*craneTarget, 6);
}

TEST_F(OrbitCameraTest, AStoredPitchOf400BecomesForty) {
    cam->y = 400;
    // No mouse movement is needed: the frame wraps 400 to 40, which is inside the limits.
    frames(1);
    EXPECT_FLOAT_EQ(cam->y, 40);
}

// A scroll of 0.1 brings the camera 1 m nearer each frame. The distance has no stop at zero: seven
// frames lead from 6 to -1, and three frames the other way bring it back to 2.
TEST_F(OrbitCameraTest, FiveScrollFramesZoomFromSixToOneAndOnPastTheTarget) {
    InputControl::setAxisOverride("Mouse ScrollWheel", 0.1f);
    frames(5);
    EXPECT_FLOAT_EQ(cam->distance, 1);
    expectLooksAt(*craneTarget, 2); // the zoom takes effect from the next frame
    frames(2);
    EXPECT_FLOAT_EQ(cam->distance, -1);
    InputControl::setAxisOverride("Mouse ScrollWheel", -0.1f);
    frames(3);
    EXPECT_FLOAT_EQ(cam->distance, 2);
}

TEST_F(OrbitCameraTest, PointerKeyFreezesTheLookAndReleaseRestoresDefaultSpeeds) {
    // Yaw a frame is the speed times 0.02 at full mouse movement, so 100 gives the 2 degrees
    // expected below and the default 250 gives 5.
    cam->xSpeed = 100; // content's own gains are not what the release restores
    cam->ySpeed = 50;
    frames(1);
    InputControl::setAxisOverride("Mouse X", 1);
    InputControl::keyEvent(KeyCode::Tab, true);
    frames(1); // the first frame still turns: the key is read after the orbit step
    const float yawWhileHeld = cam->x;
    EXPECT_FLOAT_EQ(yawWhileHeld, 2);
    EXPECT_EQ(cam->xSpeed, 0);
    EXPECT_EQ(cam->ySpeed, 0);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
    frames(10);
    EXPECT_FLOAT_EQ(cam->x, yawWhileHeld);

    // The release is also read after the orbit step, so this frame still turns by nothing. That is
    // why the yaw has grown by just 5 after one more frame.
    key(KeyCode::Tab, false);
    EXPECT_EQ(cam->xSpeed, 250);
    EXPECT_EQ(cam->ySpeed, 120);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    frames(1);
    EXPECT_FLOAT_EQ(cam->x, yawWhileHeld + 5);
}

TEST_F(OrbitCameraTest, EscapeAlwaysFreesThePointerAndAClickLocksItAgain) {
    // The cab camera sits on the same object, to show that Escape and the click act on both
    // cameras' speeds.
    auto* cab = cam->object().addComponent<CamCabine>();
    cab->keyControllerScript = keys;
    cab->cabina = truckTarget;
    keys->cameraOnMouse = KeyCode::None; // even with no pointer key bound
    frames(1);
    ASSERT_TRUE(Input::cursorLocked());

    key(KeyCode::Escape, true);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
    EXPECT_EQ(cam->xSpeed, 0);
    EXPECT_EQ(cab->xSpeed, 0);
    key(KeyCode::Escape, false);
    frames(5);
    EXPECT_FALSE(Input::cursorLocked()) << "nothing but a click locks it again";

    InputControl::mouseButtonEvent(0, true);
    frames(1);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_EQ(cam->xSpeed, 250);
    EXPECT_EQ(cab->ySpeed, 120);
    // The button has to go up before it can count as a second click, this time with the pointer
    // already locked.
    InputControl::mouseButtonEvent(0, false);
    frames(1);
    InputControl::mouseButtonEvent(0, true);
    frames(1);
    EXPECT_TRUE(Input::cursorLocked()) << "a click with the pointer locked changes nothing";
}

// Switching the flag changes which target is orbited. The angles and the distance belong to the
// camera, so the view carries over to the new target from the next frame.
TEST_F(OrbitCameraTest, TargetFollowsCameraCraneTruckKeepingAnglesAndDistance) {
    cam->x = 30;
    cam->y = 20;
    frames(1);
    expectLooksAt(*craneTarget, 6);
    cam->cameraCraneTruck = true;
    frames(1);
    expectLooksAt(*truckTarget, 6);
    EXPECT_FLOAT_EQ(cam->x, 30);
    EXPECT_FLOAT_EQ(cam->y, 20);
    cam->cameraCraneTruck = false;
    frames(1);
    expectLooksAt(*craneTarget, 6);
}

TEST_F(OrbitCameraTest, WithoutATargetZoomAndPointerKeyStillWork) {
    // Without a target the orbit step is skipped: the camera keeps its place and the mouse adds no
    // yaw. Scroll still takes the distance from 6 to 5, and Tab still frees the pointer.
    cam->craneCam = nullptr;
    cam->transform().setPosition({7, 7, 7});
    InputControl::setAxisOverride("Mouse X", 1);
    InputControl::setAxisOverride("Mouse ScrollWheel", 0.1f);
    key(KeyCode::Tab, true);
    EXPECT_EQ(cam->transform().position(), Vec3(7, 7, 7));
    EXPECT_EQ(cam->x, 0);
    EXPECT_FLOAT_EQ(cam->distance, 5);
    EXPECT_FALSE(Input::cursorLocked());
}

TEST_F(OrbitCameraTest, CabCameraHasNoZoomAndOrbitExLeavesThePointerAlone) {
    auto* cab = scene().createObject("Cab").addComponent<CamCabine>();
    cab->keyControllerScript = keys;
    cab->cabina = truckTarget;
    auto* ex = scene().createObject("Ex").addComponent<CameraOrbitEx>();
    ex->target_Car = craneTarget;
    Input::setCursorLocked(false);
    InputControl::setAxisOverride("Mouse ScrollWheel", 0.1f);
    InputControl::setAxisOverride("Mouse X", 1);
    frames(1);
    // Both keep their starting distances although the wheel is turning.
    EXPECT_FLOAT_EQ(cab->distance, 6);
    EXPECT_FLOAT_EQ(ex->distance, 5);
    EXPECT_NEAR(glm::length(cab->transform().position() - truckTarget->position()), 6, 1e-4f);

    cam->object().setActive(false); // only the orbit camera locks at start
    Input::setCursorLocked(false);
    // The orbit-only camera freezes on right shift rather than the bound pointer key.
    key(KeyCode::RightShift, true);
    // Read after the frame of the key press, so a last turn in that frame does not count against
    // the freeze.
    const float yaw = ex->x;
    frames(3);
    EXPECT_EQ(ex->xSpeed, 0);
    EXPECT_FLOAT_EQ(ex->x, yaw);
    key(KeyCode::RightShift, false);
    EXPECT_EQ(ex->xSpeed, 250);
    EXPECT_EQ(ex->ySpeed, 120);
    // The pointer was unlocked by hand above, and neither holding nor releasing the key has locked
    // it again.
    EXPECT_FALSE(Input::cursorLocked());
}

// The setting is read afresh as the camera turns, so a new value takes effect in the next frame.
// The yaw is 5 degrees times the percentage: nothing stored acts as 50, 0 is raised to 10, and 900
// is cut to 200.
TEST_F(OrbitCameraTest, SensitivityScalesTheLookAndDefaultsToHalfTheFullGain) {
    struct Row {
        const char* label;
        int stored; // -1: nothing stored
        float yawPerFrame;
    };
    const Row rows[] = {
        {"full gain", 100, 5},        {"player's default", -1, 2.5f}, {"gentlest", 10, 0.5f},
        {"below the least", 0, 0.5f}, {"above the most", 900, 10},
    };
    InputControl::setAxisOverride("Mouse X", 1);
    for (const Row& r : rows) {
        if (r.stored < 0) {
            // SetUp has stored 100, so the key must be deleted for the default to show.
            Settings::deleteKey(cameraSettings::kSensitivityKey);
        } else {
            Settings::setInt(cameraSettings::kSensitivityKey, r.stored);
        }
        // Yaw keeps adding up from row to row, so each row compares the change and not the total.
        const float before = cam->x;
        frames(1);
        EXPECT_FLOAT_EQ(cam->x - before, r.yawPerFrame) << r.label;
    }
}

// The truck target drives along +x (heading 90) with the view first looking along +z.
class OrbitComeRoundTest : public OrbitCameraTest {
protected:
    void SetUp() override {
        OrbitCameraTest::SetUp();
        cam->cameraCraneTruck = true;
        // Facing +x while the yaw starts at 0 leaves the view 90 degrees away from standing behind
        // the truck.
        truckTarget->setRotation(math::fromEuler(0, 90, 0));
    }
    void drive(float seconds) {
        // Adding a half rounds to the nearest whole frame, so a product just under 240 does not
        // lose one. The target moves 8 m a second, a step before each frame.
        const int n = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < n; ++i) {
            truckTarget->setPosition(truckTarget->position() + Vec3(8.0f / 60.0f, 0, 0));
            frames(1);
        }
    }
    float offBehind() const { return std::fabs(math::deltaAngle(cam->x, 90)); }
};

// The first drive ends 0.2 s short of the delay and must leave the yaw untouched; the next three
// seconds cover the rest of the delay and the whole swing of 90 degrees.
TEST_F(OrbitComeRoundTest, ComesRoundBehindAMovingMachineAfterTheDelay) {
    drive(orbit::kComeRoundDelay - 0.2f);
    EXPECT_FLOAT_EQ(cam->x, 0) << "not before the delay";
    drive(3);
    EXPECT_LT(offBehind(), 1.0f);
    expectLooksAt(*truckTarget, 6);
}

TEST_F(OrbitComeRoundTest, StaysWhileThePlayerLooksRoundOrTheMachineStands) {
    // Looking round: a small steady turn, every frame, keeps the orbit as the player has it.
    InputControl::setAxisOverride("Mouse X", -0.01f);
    // Four seconds are 240 frames of -0.05 degrees, -12 in all. Any help from the camera would
    // show as a difference from that sum.
    drive(4);
    EXPECT_NEAR(cam->x, -0.01f * 5 * 240, 1e-3f);
    InputControl::setAxisOverride("Mouse X", 0);

    // A machine at rest is not followed round, however long.
    cam->x = 0;
    // Five seconds without moving the target; its heading alone must not bring the view round.
    frames(300);
    EXPECT_FLOAT_EQ(cam->x, 0);

    // Nor with the player's setting off.
    Settings::setInt(cameraSettings::kFollowBehindKey, 0);
    drive(4);
    EXPECT_FLOAT_EQ(cam->x, 0);
}

// The crane's target gets the same heading and moves faster than the truck did, 0.2 m a frame or
// 12 m a second, for four seconds. The yaw must still be 0, so coming round belongs to the truck
// view.
TEST_F(OrbitComeRoundTest, TheCraneViewIsNotTurned) {
    cam->cameraCraneTruck = false;
    craneTarget->setRotation(math::fromEuler(0, 90, 0));
    const Vec3 start = craneTarget->position();
    for (int i = 0; i < 240; ++i) {
        craneTarget->setPosition(start + Vec3(0.2f * static_cast<float>(i), 0, 0));
        frames(1);
    }
    EXPECT_FLOAT_EQ(cam->x, 0);
}

} // namespace
} // namespace jobsite::game
