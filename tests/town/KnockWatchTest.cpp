// Knocks in the town: a machine driven into the wall is heard, louder the harder it hits, and
// leaves a scuff on the wall; a machine set somewhere else is not a knock.
#include "game/town/KnockWatch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/store/Settings.h"
#include "tests/support/ShippedSceneTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace jobsite::game {
namespace {

class KnockWatchTest : public ShippedSceneTest {
protected:
    void SetUp() override {
        Application::setTraffic(false);    // the street to the truck alone
        Settings::setInt("AracSecimi", 1); // free ride with the truck
        loadScene("FreeRide", 2, {"calisan"});
        watch = &at<KnockWatch>("/Town/Knocks");
        truck = SceneManager::active().findByPath("/Truck");
        ASSERT_TRUE(truck);
        body = truck->getComponent<RigidBody>();
    }
    void TearDown() override {
        Application::setTraffic(true);
        ShippedSceneTest::TearDown();
    }
    // The truck rolling east at `speed` m/s, its nose a few metres short of the town's wall.
    void rollAtTheWall(float speed) {
        truck->transform().setRotation(math::fromEuler(0, 90, 0));
        moveObject(*truck, {142, 0.3f, -65});
        frames(30);
        body->setVelocity({speed, 0, 0});
    }

    KnockWatch* watch = nullptr;
    SceneObject* truck = nullptr;
    RigidBody* body = nullptr;
};

TEST_F(KnockWatchTest, AHarderBlowIsALouderKnockAndLeavesAScuff) {
    std::vector<float> volumes;
    for (float speed : {3.0f, 6.0f, 10.0f}) {
        const int knocks = watch->knocks;
        const int plays = watch->source->playCount();
        rollAtTheWall(speed);
        frames(90);
        EXPECT_GT(watch->knocks, knocks) << speed << " m/s";
        EXPECT_GT(watch->source->playCount(), plays) << speed << " m/s";
        volumes.push_back(watch->lastVolume);
    }
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_GT(volumes[0], 0.0f);
    EXPECT_LT(volumes[0], volumes[1]);
    EXPECT_LT(volumes[1], volumes[2]);

    // The scuff sits on the wall's face, turned to face the truck.
    int onTheWall = 0, elsewhere = 0;
    for (const auto& mark : watch->marks) {
        if (mark->object().activeSelf()) {
            const Vec3 p = mark->position();
            const bool ok = p.x > 149 && p.x < 150 && mark->forward().x < -0.9f;
            ++(ok ? onTheWall : elsewhere);
        }
    }
    EXPECT_GE(onTheWall, 1);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(KnockWatchTest, AKnockShakesTheOrbitViewBriefly) {
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    rollAtTheWall(8);
    float most = 0;
    for (int i = 0; i < 60 && watch->knocks == 0; ++i) {
        frames(1);
    }
    ASSERT_GT(watch->knocks, 0);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        most = std::max(most, glm::length(camera->viewOffset));
    }
    EXPECT_GT(most, 0.01f);
    EXPECT_LE(most, watch->shake);
    frames(60);
    EXPECT_EQ(camera->viewOffset, Vec3(0));
}

TEST_F(KnockWatchTest, AMachineSetSomewhereElseIsNoKnock) {
    truck->transform().setRotation(math::fromEuler(0, 90, 0));
    moveObject(*truck, {0, 0.3f, -42});
    frames(30);
    body->setVelocity({6, 0, 0});
    frames(10);
    const int knocks = watch->knocks;
    moveObject(*truck, {-100, 0.3f, 0}); // the way a recovery or a script sets it down
    frames(30);
    EXPECT_EQ(watch->knocks, knocks);
}

TEST_F(KnockWatchTest, VolumeRisesWithTheBlowFromNothingToFull) {
    EXPECT_EQ(watch->volumeFor(watch->minBlow * 0.9f), 0.0f);
    float last = 0;
    for (float blow = watch->minBlow; blow <= watch->fullBlow; blow += 0.5f) {
        const float v = watch->volumeFor(blow);
        EXPECT_GE(v, last) << blow;
        last = v;
    }
    EXPECT_FLOAT_EQ(watch->volumeFor(watch->fullBlow * 2), 1.0f);
}

} // namespace
} // namespace jobsite::game
