// The crane truck in the yard as shipped: it stands on its wheels, and outriggers set up with
// the on-screen buttons lift it off them onto its four pads; the engine button, the power key
// and the hook key then bring the crane to life and park it again.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameTypes.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "tests/support/ShippedSceneTest.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class YardCraneTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 60); }
    // An on-screen hold button, pressed for n frames.
    void hold(const char* button, int n) {
        at<UIButton>(button).press();
        frames(n);
        at<UIButton>(button).release();
    }
    int groundedWheels() {
        int n = 0;
        for (const char* w : {"W1L", "W1R", "W2L", "W2R", "W3L", "W3R", "W4L", "W4R"}) {
            n += at<WheelCollider>((std::string("/CraneTruck/WheelColliders/") + w).c_str())
                     .isGrounded();
        }
        return n;
    }
};

TEST_F(YardCraneTest, LoweredOutriggersLiftTheTruckOffItsWheels) {
    const float restY = at<RigidBody>("/CraneTruck").transform().position().y;
    EXPECT_EQ(groundedWheels(), 8);

    hold("/Controls/BeamsOut", 260); // the beams run 2 m at 0.5 m/s
    hold("/Controls/LegsDown", 210);
    frames(60);
    EXPECT_EQ(groundedWheels(), 0);
    EXPECT_GT(at<RigidBody>("/CraneTruck").transform().position().y, restY + 0.2f);
    EXPECT_LT(glm::length(at<RigidBody>("/CraneTruck").velocity()), 0.01f) << "standing still";

    hold("/Controls/LegsUp", 240);
    frames(60);
    EXPECT_EQ(groundedWheels(), 8) << "back on its wheels";
}

TEST_F(YardCraneTest, PowerAndHookKeysBringTheCraneToLifeAndParkItAgain) {
    CraneController& crane = at<CraneController>("/CraneTruck/Superstructure");
    at<UIButton>("/Controls/CraneEngine").click();
    frames(40);
    tap(KeyCode::K); // crane power
    EXPECT_TRUE(crane.onOffCrane_Bool);
    tap(KeyCode::O); // release the hook
    EXPECT_FALSE(crane.onHook_Bool);
    EXPECT_FALSE(at<RigidBody>("/CraneTruck/Superstructure/Hook").isKinematic());
    tap(KeyCode::K);
    EXPECT_TRUE(crane.onOffCrane_Bool) << "no power change with the hook out";
    tap(KeyCode::O); // the readouts all show 0: the hook parks
    EXPECT_TRUE(crane.onHook_Bool);
    EXPECT_TRUE(at<RigidBody>("/CraneTruck/Superstructure/Hook").isKinematic());
    EXPECT_EQ(at<InfoPanelCrane>("/CranePanel").textStartCrane->text, "D");
}

TEST_F(YardCraneTest, AllFourFallsOfTheHookRopeShow) {
    for (const char* fall : {"Fall1", "Fall2", "Fall3", "Fall4"}) {
        SCOPED_TRACE(fall);
        const auto& line =
            at<LineRenderer>((std::string("/CraneTruck/Superstructure/Cables/") + fall).c_str());
        const float width = line.startWidth * line.widthMultiplier; // metres, as drawn
        EXPECT_GT(width, 0.02f);
        EXPECT_LT(width, 0.05f);
    }
}

// The yard's crate worked with the on-screen controls alone: reach, hook, lift, let go.
TEST_F(YardCraneTest, TheControlPanelHooksAndLiftsTheCrate) {
    at<UIButton>("/Controls/CraneEngine").click();
    at<UIButton>("/Controls/HookRelease").click();
    hold("/Controls/Extend", 318); // the hook over the crate, 3.2 m further out
    hold("/Controls/HookDown", 36);
    frames(60);
    auto* connect = dynamic_cast<SceneObject*>(findByPath("/Controls/ConnectButton"));
    ASSERT_TRUE(connect && connect->activeSelf()) << "shown by the crate under the hook";
    at<UIButton>("/Controls/ConnectButton").click();
    frames(1);
    RigidBody& crate = at<RigidBody>("/CraneCrate");
    EXPECT_EQ(crate.object().getComponents<FixedJoint>().size(), 1u);
    const float rest = crate.transform().position().y;
    hold("/Controls/HookUp", 36);
    frames(60);
    EXPECT_GT(crate.transform().position().y, rest + 0.5f);
    at<UIButton>("/Controls/Disconnect").click();
    frames(120);
    EXPECT_NEAR(crate.transform().position().y, rest, 0.05f) << "back on the ground";
}

} // namespace
} // namespace jobsite::game
