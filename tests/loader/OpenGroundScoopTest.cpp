// Level 4's loader and box as a player meets them after a missed dump: the box on open ground,
// nothing behind it. Arm down, creep in, curl, lift, carry and tip, by keys only: the bucket
// takes the box up instead of shoving it along, holds it while it is carried and lets it go.
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "game/loader/BucketScoop.h"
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
    void scoopTheBoxAhead() {
        Settings::setInt("LevelAc", 4);
        open("Levels");
        seconds(1);
        Transform& loader = at("/Level4/Loader")->transform();
        SceneObject* box = at("/Level4/Cargo1");
        ASSERT_TRUE(box);
        box->transform().setPosition(loader.position() + loader.forward() * 6.0f +
                                     Vec3(0, 0.41f, 0));
        component<UIButton>("/Level4/Controls/Engine")->click();
        seconds(1);
        hold({KeyCode::Z, KeyCode::Minus}, 1.5);
        throttle(0.4f, 4);
        hold({KeyCode::X, KeyCode::Equals}, 1);
        hold({KeyCode::Z, KeyCode::Equals}, 2);
        seconds(0.5);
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

// Carried flat out over the site's ground, turning, the box bounces in the bucket; it must not
// count as it comes over the skip in the raised bucket, bouncing clear of the floor or not.
TEST_F(OpenGroundScoopTest, ABoxBouncingInTheBucketOverTheSkipDoesNotCount) {
    Settings::setInt("LevelAc", 4);
    open("Levels");
    seconds(1);
    component<UIButton>("/Level4/Controls/Engine")->click();
    seconds(1);
    hold({KeyCode::Z, KeyCode::Minus}, 1.5);
    throttle(0.4f, 5);
    InputControl::keyEvent(KeyCode::Space, true);
    hold({KeyCode::X, KeyCode::Equals}, 1);
    hold({KeyCode::Z, KeyCode::Equals}, 2);
    InputControl::keyEvent(KeyCode::Space, false);
    throttle(-0.4f, 3);
    ASSERT_TRUE(InputControl::setAxisOverride("Horizontal", 1));
    throttle(-0.4f, 3);
    InputControl::clearAxisOverride("Horizontal");
    hold({KeyCode::Space}, 1);
    // Toward the skip at full throttle, one way and the other, and a hard stop by it.
    ASSERT_TRUE(InputControl::setAxisOverride("Horizontal", 1));
    throttle(1, 1.5);
    ASSERT_TRUE(InputControl::setAxisOverride("Horizontal", -1));
    throttle(1, 1.5);
    InputControl::clearAxisOverride("Horizontal");
    throttle(1, 1);
    hold({KeyCode::Space}, 1.5);
    EXPECT_FALSE(active("/Level4/UI/FinishPanel"));
    SceneObject* box = dynamic_cast<SceneObject*>(findByPath("/Level4/Cargo1"));
    ASSERT_TRUE(box) << "taken in by the zone from the bucket";
    EXPECT_GT(box->transform().position().y, 1.5f) << "still up by the bucket";
}

// The raised bucket held over the skip's zone does not deliver the box in it; tipping it out
// does, once it lies in the zone.
TEST_F(OpenGroundScoopTest, ABoxInTheRaisedBucketCountsOnlyOnceTippedOutInTheZone) {
    scoopTheBoxAhead();
    SceneObject* box = at("/Level4/Cargo1");
    ASSERT_TRUE(box);
    ASSERT_GT(box->transform().position().y, 1.0f) << "up in the bucket";
    const auto* scoop = findFirst<BucketScoop>();
    ASSERT_TRUE(scoop && scoop->holds(*box));

    // The zone brought round the bucket, as a player drives it over the skip.
    SceneObject* zone = at("/Level4/Zone1");
    const Vec3 bucket = scoop->transform().position();
    zone->transform().setPosition(Vec3(bucket.x, bucket.y - 1.46f, bucket.z));
    seconds(2);
    EXPECT_FALSE(active("/Level4/UI/FinishPanel")) << "still in the bucket over the zone";
    EXPECT_EQ(Settings::getInt("sayi", 0), 0);
    ASSERT_TRUE(at("/Level4/Cargo1"));

    hold({KeyCode::X, KeyCode::Minus}, 2.5); // tip
    seconds(2);
    EXPECT_TRUE(active("/Level4/UI/FinishPanel")) << "tipped out, at rest in the zone";
    EXPECT_EQ(findByPath("/Level4/Cargo1"), nullptr) << "taken in by the zone";
}

} // namespace
} // namespace jobsite::game::test
