// The way back for a machine on its roof or over the edge, in the shipped play scene: the
// recover key rights it where it last stood, and a fall below the ground brings it back alone.
#include "game/vehicles/MachineRecovery.h"

#include "engine/physics/RigidBody.h"
#include "engine/store/Settings.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/support/ShippedSceneTest.h"

#include <glm/geometric.hpp>

namespace jobsite::game {
namespace {

class MachineRecoveryTest : public ShippedSceneTest {
protected:
    void SetUp() override {
        Settings::useInMemory();
        Settings::setInt("LevelAc", 1);
        loadScene("Levels", 60);
        // Level 1 brings its own truck; its engine is off until the player starts it.
        at<ONOFFTruckCrane>("/Level1/TruckCranePower").StartTruck();
        frames(60);
    }
    void TearDown() override {
        ShippedSceneTest::TearDown();
        Settings::useInMemory();
    }
    Transform& truck() { return SceneManager::active().findByPath("/Level1/Truck")->transform(); }
    float uprightness() { return (truck().rotation() * math::kUp).y; }
    void driveForward(int n) {
        InputControl::keyEvent(KeyCode::W, true);
        frames(n);
        InputControl::keyEvent(KeyCode::W, false);
        frames(30);
    }
};

TEST_F(MachineRecoveryTest, TheRecoverKeyRightsAnUpturnedTruckWhereItLastStood) {
    driveForward(90);
    const Vec3 stood = truck().position();
    // On its roof a little further on, as after a roll.
    truck().setPositionAndRotation(stood + Vec3(3, 1.5f, 0), math::fromEuler(0, 40, 180));
    frames(90);
    ASSERT_LT(uprightness(), 0.5f) << "on its side or roof";
    tap(at<MachineRecovery>("/MachineRecovery").recoverKey);
    frames(90);
    EXPECT_GT(uprightness(), 0.98f);
    EXPECT_LT(glm::length(truck().position() - stood), 4.0f);
    EXPECT_LT(glm::length(at<RigidBody>("/Level1/Truck").velocity()), 0.5f);
}

TEST_F(MachineRecoveryTest, FallingOffTheEdgeOrThroughTheGroundBringsTheTruckBack) {
    const Vec3 start = truck().position();
    struct Row {
        const char* label;
        Vec3 at;
    };
    // As if it had got past the town's walls, or through the ground.
    const Row rows[] = {{"past the walls", {200, 5, 0}}, {"below the ground", {10, -12, 10}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        truck().setPosition(r.at);
        LogCapture log;
        frames(150);
        EXPECT_EQ(log.count("/Level1/Truck: off the play area, recovered"), 1);
        EXPECT_LT(glm::length(truck().position() - start), 2.0f);
        EXPECT_GT(uprightness(), 0.98f);
    }
}

} // namespace
} // namespace jobsite::game
