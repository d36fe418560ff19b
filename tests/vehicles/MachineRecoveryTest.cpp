// The way back for a machine on its roof or over the edge, in the shipped play scene: the
// recover key rights it where it last stood, and a fall below the ground brings it back alone.
#include "game/vehicles/MachineRecovery.h"

#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Settings.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer.h"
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

// Driven into a wall and held there on the throttle, the truck stands upright on its wheels:
// the recover key takes it back along its way, clear of the wall.
TEST_F(MachineRecoveryTest, AnUprightTruckStuckAgainstAWallIsTakenBackAlongItsWay) {
    driveForward(60);
    const Vec3 ahead = truck().forward();
    SceneObject& wall = SceneManager::active().createObject("Wall");
    wall.transform().setPositionAndRotation(truck().position() + ahead * 9.0f + Vec3(0, 1.5f, 0),
                                            truck().rotation());
    wall.addComponent<BoxCollider>()->setSize({12, 3, 1});
    InputControl::keyEvent(KeyCode::W, true);
    frames(300); // into the wall, and on against it
    const Vec3 stuck = truck().position();
    frames(60);
    ASSERT_LT(glm::distance(truck().position(), stuck), 0.3f) << "held by the wall";
    ASSERT_GT(uprightness(), 0.98f);
    InputControl::keyEvent(KeyCode::W, false);
    tap(at<MachineRecovery>("/MachineRecovery").recoverKey);
    frames(90);
    EXPECT_GT(uprightness(), 0.98f);
    EXPECT_GE(glm::distance(truck().position(), stuck), 3.5f) << "back along its way";
    EXPECT_LT(glm::dot(truck().position() - stuck, ahead), 0) << "on the near side of the wall";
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

// Level 3's rig: the truck backed under the flatbed and coupled, as a player does it.
class TrailerRecoveryTest : public ShippedSceneTest {
protected:
    void SetUp() override {
        Settings::useInMemory();
        Settings::setInt("LevelAc", 3);
        loadScene("Levels", 60);
        // Without its crate, so that towing it about never finishes the level and holds the rig.
        destroy(*SceneManager::active().findByPath("/Level3/Cargo1"));
        at<ONOFFTruckCrane>("/Level3/TruckCranePower").StartTruck();
        frames(60);
        drive(-0.2f, 390);
        frames(60);
        // Backed against the legs the points stand about 0.11 m apart; the last bit by hand.
        Transform& flatbed = body("/Level3/Flatbed");
        flatbed.setPosition(flatbed.position() + trailer().pointTruck->transform().position() -
                            trailer().pointTrailer->transform().position());
        frames(1);
        tap(at<KeyController>("/KeyController").joinTrailer);
        frames(2);
    }
    void TearDown() override {
        ScriptedInput::setAxis("Vertical", 0);
        ShippedSceneTest::TearDown();
        Settings::useInMemory();
    }
    void drive(float throttle, int n) {
        ScriptedInput::setAxis("Vertical", throttle);
        frames(n);
        ScriptedInput::setAxis("Vertical", 0);
    }
    Trailer& trailer() { return at<Trailer>("/Level3/Flatbed"); }
    Transform& body(const char* path) {
        return SceneManager::active().findByPath(path)->transform();
    }
    float couplingGap() {
        return glm::distance(trailer().pointTruck->transform().position(),
                             trailer().pointTrailer->transform().position());
    }
    static float yaw(const Transform& t) {
        const Vec3 f = t.rotation() * math::kForward;
        return std::atan2(f.x, f.z) * math::kRadToDeg;
    }
};

TEST_F(TrailerRecoveryTest, TheTrailerComesAlongStillCoupledBehindTheTruck) {
    ASSERT_FALSE(trailer().key_joinTrailer_Bool) << "coupled";
    ASSERT_LT(couplingGap(), 0.2f);
    auto& recovery = at<MachineRecovery>("/MachineRecovery");
    struct Row {
        const char* label;
        int towFrames; // 0: no place noted since coupling, so it lines up straight behind
    };
    for (const Row& r : {Row{"coupled since it last stood", 0}, Row{"towed and stopped", 300}}) {
        SCOPED_TRACE(r.label);
        recovery.safeInterval = r.towFrames > 0 ? 0.5f : 1e9f;
        if (r.towFrames > 0) {
            drive(0.4f, r.towFrames);
            InputControl::keyEvent(KeyCode::Space, true);
            frames(120);
            InputControl::keyEvent(KeyCode::Space, false);
        }
        const Vec3 stood = body("/Level3/Truck").position();
        // The truck on its roof some way off, the trailer dragged along by the coupling.
        body("/Level3/Truck")
            .setPositionAndRotation(stood + Vec3(4, 1.5f, 2), math::fromEuler(0, 30, 180));
        frames(r.towFrames > 0 ? 60 : 1);
        recovery.Recover();
        frames(120);
        const Transform& truck = body("/Level3/Truck");
        const Transform& flatbed = body("/Level3/Flatbed");
        EXPECT_LT(glm::length(truck.position() - stood), 4.0f);
        EXPECT_GT((truck.rotation() * math::kUp).y, 0.98f);
        EXPECT_GT((flatbed.rotation() * math::kUp).y, 0.98f);
        EXPECT_EQ(trailer().trailerJoint->connectedBody(), &at<RigidBody>("/Level3/Truck"));
        EXPECT_LT(couplingGap(), 0.2f);
        EXPECT_LT(std::abs(yaw(truck) - yaw(flatbed)), 20.0f);
        EXPECT_LT(glm::length(at<RigidBody>("/Level3/Flatbed").velocity()), 0.5f);
    }
    // And it still tows.
    const Vec3 before = body("/Level3/Flatbed").position();
    drive(0.4f, 180);
    EXPECT_GT(glm::distance(body("/Level3/Flatbed").position(), before), 2.0f);
    EXPECT_LT(couplingGap(), 0.2f);
}

} // namespace
} // namespace jobsite::game
