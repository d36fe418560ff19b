#include "engine/input/InputReplay.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiLayout.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::test {
namespace {

class LevelReplayTest : public ShellFixture {
protected:
    void TearDown() override {
        InputControl::resetAll();
        ShellFixture::TearDown();
    }
    void key(KeyCode k, bool down) { InputControl::keyEvent(k, down); }
    struct Pose {
        Vec3 position;
        Quat rotation;
        bool operator==(const Pose&) const = default;
    };
    // Through the pointer, as a player does, so the recording has it.
    void pressEngineButton() {
        SceneObject* button = at("/Level1/Controls/Engine");
        for (const UiNode& node : UiLayout::build(UiSystem::screenSize())) {
            if (node.object == button) {
                const Vec4 b = node.boundsPx();
                InputControl::mouseMotion({b.x + b.z / 2, b.y + b.w / 2}, {0, 0});
                frames(1);
                InputControl::mouseButtonEvent(0, true);
                frames(1);
                InputControl::mouseButtonEvent(0, false);
                frames(1);
                return;
            }
        }
        ADD_FAILURE() << "the engine button is not laid out";
    }
    Pose pose() {
        return {at("/Level1/Truck")->transform().position(),
                at("/Level1/Truck")->transform().rotation()};
    }
};

// Level 1 played by the truck, then watched from its finish panel: the replay ends where the
// run ended, and the player's keys do nothing while it plays.
TEST_F(LevelReplayTest, TheFinishPanelReplaysTheRunJustPlayed) {
    Settings::setInt("LevelAc", 1);
    open("Levels");
    pressEngineButton();
    seconds(1);
    key(KeyCode::W, true);
    seconds(4);
    key(KeyCode::W, false);
    key(KeyCode::Space, true);
    seconds(2);
    key(KeyCode::Space, false);
    frames(30);
    ASSERT_TRUE(active("/Level1/UI/FinishPanel")) << "the truck pushed the cargo home";
    const Pose ended = pose();

    ASSERT_TRUE(UiSystem::clickAt("/Level1/UI/FinishPanel/Box/WatchButton"));
    frames(2);
    EXPECT_TRUE(InputReplay::playing());
    EXPECT_TRUE(active("/Messages/ReplayBanner"));
    EXPECT_FALSE(active("/Level1/UI/FinishPanel"));
    key(KeyCode::S, true); // the player's own keys wait until the replay is over
    while (InputReplay::playing()) {
        frames(1);
    }
    // Within a few centimetres: since each level starts its own engine, the replayed run
    // drifts by about 2 cm from the one played (the recorded script run stays bit for bit).
    EXPECT_LT(glm::length(pose().position - ended.position), 0.1f);
    EXPECT_TRUE(active("/Level1/UI/FinishPanel"));
    frames(2);
    EXPECT_FALSE(active("/Messages/ReplayBanner"));
    EXPECT_FALSE(Input::getKey(KeyCode::W)) << "nothing the replay held stays held";
}

} // namespace
} // namespace jobsite::game::test
