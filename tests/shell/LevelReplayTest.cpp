#include "engine/content/Dump.h"
#include "engine/input/InputReplay.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiLayout.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace jobsite::game::test {
namespace {

class LevelReplayTest : public ShellFixture {
protected:
    void TearDown() override {
        InputControl::resetAll();
        ShellFixture::TearDown();
    }
    void key(KeyCode k, bool down) { InputControl::keyEvent(k, down); }
    // The truck's and the camera's poses, the truck's velocities, exactly and as dumps show them.
    struct State {
        std::vector<Vec3> positions;
        std::vector<Quat> rotations;
        std::vector<Vec3> velocities;
        std::vector<std::string> dumps;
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
    State state() {
        State s;
        for (const char* path : {"/Level1/Truck", "/Level1/MainCamera"}) {
            const SceneObject& o = *at(path);
            s.positions.push_back(o.transform().position());
            s.rotations.push_back(o.transform().rotation());
            const auto* body = o.getComponent<RigidBody>();
            s.velocities.push_back(body ? body->velocity() : Vec3{});
            s.velocities.push_back(body ? body->angularVelocity() : Vec3{});
            s.dumps.push_back(dumpObject(o));
        }
        return s;
    }
};

// Level 1 played by the truck, then watched from its finish panel: the replay ends exactly
// where the run ended, and the player's keys do nothing while it plays.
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
    const State ended = state();

    ASSERT_TRUE(UiSystem::clickAt("/Level1/UI/FinishPanel/Box/WatchButton"));
    frames(2);
    EXPECT_TRUE(InputReplay::playing());
    EXPECT_TRUE(active("/Messages/ReplayBanner"));
    EXPECT_FALSE(active("/Level1/UI/FinishPanel"));
    key(KeyCode::S, true); // the player's own keys wait until the replay is over
    while (InputReplay::playing()) {
        frames(1);
    }
    const State replayed = state();
    for (std::size_t i = 0; i < ended.positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed.positions[i], ended.positions[i])
            << glm::length(replayed.positions[i] - ended.positions[i]) << " m apart";
        EXPECT_EQ(replayed.rotations[i], ended.rotations[i]);
    }
    EXPECT_EQ(replayed.velocities, ended.velocities);
    EXPECT_EQ(replayed.dumps, ended.dumps);
    EXPECT_TRUE(active("/Level1/UI/FinishPanel"));
    frames(2);
    EXPECT_FALSE(active("/Messages/ReplayBanner"));
    EXPECT_FALSE(Input::getKey(KeyCode::W)) << "nothing the replay held stays held";
}

} // namespace
} // namespace jobsite::game::test
