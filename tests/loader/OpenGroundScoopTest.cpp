// Level 4's loader and box as a player meets them after a missed dump: the box on open ground,
// nothing behind it. Arm down, creep in, curl, lift, carry and tip, by keys only: the bucket
// takes the box up instead of shoving it along, holds it while it is carried and lets it go.
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIButton.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::test {
namespace {

class OpenGroundScoopTest : public ShellFixture {
protected:
    void hold(std::initializer_list<KeyCode> keys, double s) {
        for (KeyCode k : keys) {
            InputControl::keyEvent(k, true);
        }
        seconds(s);
        for (KeyCode k : keys) {
            InputControl::keyEvent(k, false);
        }
    }
    void throttle(float axis, double s) {
        ASSERT_TRUE(InputControl::setAxisOverride("Vertical", axis));
        seconds(s);
        InputControl::clearAxisOverride("Vertical");
    }
};

TEST_F(OpenGroundScoopTest, ABoxOnOpenGroundIsScoopedCarriedAndTipped) {
    const struct {
        const char* label;
        float offset; // metres to the loader's right of its line
    } rows[] = {{"straight ahead", 0}, {"half a metre off the line", 0.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Settings::setInt("LevelAc", 4);
        open("Levels");
        seconds(1);
        Transform& loader = at("/Level4/Loader")->transform();
        SceneObject* box = at("/Level4/Cargo1");
        ASSERT_TRUE(box);
        // Some metres short of the wall the level put it at, clear of the bucket coming down.
        box->transform().setPosition(loader.position() + loader.forward() * 6.0f +
                                     loader.right() * row.offset + Vec3(0, 0.41f, 0));
        box->getComponent<RigidBody>()->setVelocity(Vec3(0));
        component<UIButton>("/Level4/Controls/Engine")->click();
        seconds(1);
        const Vec3 placed = box->transform().position();

        hold({KeyCode::Z, KeyCode::Minus}, 1.5); // the bucket's floor on the ground
        throttle(0.4f, 4);
        hold({KeyCode::X, KeyCode::Equals}, 1); // curl
        hold({KeyCode::Z, KeyCode::Equals}, 2); // lift
        seconds(0.5);
        const Vec3 lifted = box->transform().position();
        EXPECT_GT(lifted.y, placed.y + 0.8f) << "up in the bucket";
        EXPECT_LT(glm::distance(Vec2(lifted.x, lifted.z), Vec2(placed.x, placed.z)), 2.5f)
            << "taken where it stood, not shoved away";

        throttle(-0.4f, 3); // carried back
        const Vec3 carried = box->transform().position();
        EXPECT_GT(carried.y, placed.y + 0.8f) << "still in the bucket";
        EXPECT_GT(glm::distance(carried, lifted), 1.5f) << "came along";

        hold({KeyCode::X, KeyCode::Minus}, 2.5); // tip
        seconds(2);
        EXPECT_LT(box->transform().position().y, placed.y + 0.3f) << "tipped out onto the ground";
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace jobsite::game::test
