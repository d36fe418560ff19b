#include "engine/input/InputReplay.h"
#include "engine/physics/RigidBody.h"
#include "tests/shell/ShellFixture.h"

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
    Pose pose() {
        return {at("/Truck")->transform().position(), at("/Truck")->transform().rotation()};
    }
};

// Level 1 played by the truck, then watched from its finish panel: the replay ends where the
// run ended, and the player's keys do nothing while it plays.
TEST_F(LevelReplayTest, TheFinishPanelReplaysTheRunJustPlayed) {
    Settings::setInt("LevelAc", 1);
    open("Levels");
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
    EXPECT_EQ(pose(), ended);
    EXPECT_TRUE(active("/Level1/UI/FinishPanel"));
    frames(2);
    EXPECT_FALSE(active("/Messages/ReplayBanner"));
    EXPECT_FALSE(Input::getKey(KeyCode::W)) << "nothing the replay held stays held";
}

} // namespace
} // namespace jobsite::game::test
