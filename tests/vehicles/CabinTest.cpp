// The cab's doors and windows: each key swings its own part about its up axis with the door
// sound, a second press swings it back, and the glide closes 3 × the frame time of the rest.
#include "game/vehicles/Cabin.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "tests/vehicles/KeyedSceneTest.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

class CabinTest : public KeyedSceneTest {
protected:
    void SetUp() override {
        KeyedSceneTest::SetUp();
        SceneObject& cab = scene().createObject("Cab");
        sound = cab.addComponent<AudioSource>();
        cabin = cab.addComponent<Cabin>();
        cabin->Door_Left = part(cab, "DoorL");
        cabin->Door_Right = part(cab, "DoorR");
        cabin->Window_Left = part(cab, "WindowL");
        cabin->Window_Right = part(cab, "WindowR");
        cabin->keyLeftDoor = KeyCode::N;
        cabin->keyRightDoor = KeyCode::M;
        cabin->keyLeftWindow = KeyCode::B;
        cabin->keyRightWindow = KeyCode::V;
        cabin->angelFB_LeftDoor = 0;
        cabin->angelFB_RightDoor = -70;
        cabin->angelFB_LeftWindow = 90;
        cabin->angelFB_RightWindow = -35;
        cabin->doorS = AudioClip::fromSamples(std::vector<int16_t>(441, 0), 1, 44100, "door");
        frames(1);
    }
    Transform& part(SceneObject& cab, const char* name) {
        Transform& t = scene().createObject(name, &cab.transform()).transform();
        t.setLocalRotation(math::fromEuler(0, 20, 0)); // a closed pose that is not identity
        return t;
    }

    AudioSource* sound = nullptr;
    Cabin* cabin = nullptr;
};

TEST_F(CabinTest, APartWithNoAngleStillFlipsItsFlagAndPlaysTheDoorSound) {
    const Quat closed = cabin->Door_Left->localRotation();
    tap(KeyCode::N);
    frames(30);
    EXPECT_FALSE(cabin->a);
    EXPECT_LT(math::angleBetween(cabin->Door_Left->localRotation(), closed), 0.1f);
    EXPECT_EQ(sound->playCount(), 1);
    EXPECT_TRUE(cabin->b && cabin->c && cabin->d) << "the other parts keep their state";
}

TEST_F(CabinTest, TwoQuickPressesLeaveThePartClosingWithTwoSounds) {
    const Quat closed = cabin->Door_Right->localRotation();
    tap(KeyCode::M);
    frames(2);
    EXPECT_FALSE(cabin->b);
    EXPECT_NEAR(math::angleBetween(cabin->tRotationRight_Door, closed), 70, 0.1f);
    tap(KeyCode::M);
    EXPECT_TRUE(cabin->b);
    EXPECT_LT(math::angleBetween(cabin->tRotationRight_Door, closed), 0.1f);
    EXPECT_EQ(sound->playCount(), 2);
    frames(200);
    EXPECT_LT(math::angleBetween(cabin->Door_Right->localRotation(), closed), 0.5f);
}

// 0.3 × 10 × 1/60: the press frame already makes 5 % of the turn, by a normalised lerp.
TEST_F(CabinTest, TheGlideMakesThreeTimesTheFrameTimeOfTheRemainingTurn) {
    const Quat closed = cabin->Window_Left->localRotation();
    tap(KeyCode::B);
    const Quat target = closed * math::angleAxis(90, math::kUp);
    EXPECT_LT(math::angleBetween(cabin->tRotationLeft_Window, target), 0.1f);
    const Quat expected = math::nlerp(closed, target, 3.0f / 60.0f);
    EXPECT_LT(math::angleBetween(cabin->Window_Left->localRotation(), expected), 0.1f);
    // The left window opens outward: its back edge (-z) swings to -x.
    frames(300);
    EXPECT_LT((cabin->Window_Left->localRotation() * Vec3(0, 0, -1)).x, -0.9f);
}

} // namespace
} // namespace jobsite::game::testing
