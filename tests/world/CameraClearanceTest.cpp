// The orbit camera is pulled in front of what stands between it and its target, and eases back
// out once the way is clear; the bodies it looks at never pull it in.
#include "engine/audio/AudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Settings.h"
#include "game/crane/KeyController.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/CameraSettings.h"
#include "game/world/Orbit.h"
#include "game/world/ViewBlocker.h"
#include "game/world/ViewClearance.h"
#include "tests/support/PhysicsTest.h"

#include <glm/geometric.hpp>

namespace jobsite::game {
namespace {

class CameraClearanceTest : public PhysicsTest<> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Settings::useInMemory();
        Settings::setInt(cameraSettings::kFollowBehindKey, 0);
        keys = scene().createObject("Keys").addComponent<KeyController>();
        target = &scene().createObject("Target").transform();
        target->setPosition({0, 2, 0});
        cam = scene().createObject("Camera").addComponent<CameraOrbitCar>();
        cam->keyControllerScript = keys;
        cam->craneCam = target;
        cam->freePointer = true;
        // x = 0, y = 0: the camera wants to stand at (0, 2, -6), looking along +z.
    }
    void TearDown() override {
        Settings::useInMemory();
        PhysicsTest::TearDown();
    }
    SceneObject& wall(const char* name) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition({0.5f, 2.5f, -3});
        o.addComponent<BoxCollider>()->setSize({6, 4, 0.3f});
        return o;
    }
    float shown() const { return glm::length(cam->transform().position() - target->position()); }

    KeyController* keys = nullptr;
    Transform* target = nullptr;
    CameraOrbitCar* cam = nullptr;
};

TEST_F(CameraClearanceTest, PulledInFrontOfAWallAtOnceAndOutAgainGently) {
    loop.frames(1, kStep);
    EXPECT_NEAR(shown(), 6, 1e-4f);

    SceneObject& w = wall("Wall");
    loop.frames(1, kStep);
    // The wall's near face is 2.85 m behind the target; the near plane stays in front of it.
    EXPECT_LT(shown(), 2.85f - 0.3f);
    EXPECT_GT(shown(), view::kMinDistance);
    EXPECT_NEAR(glm::dot(glm::normalize(target->position() - cam->transform().position()),
                         cam->transform().forward()),
                1, 1e-5f)
        << "still looking at the target";

    destroy(w);
    loop.frames(1, kStep);
    const float firstClearFrame = shown();
    EXPECT_LT(firstClearFrame, 4) << "no jump back out";
    seconds(3);
    EXPECT_NEAR(shown(), 6, 0.01f);
}

TEST_F(CameraClearanceTest, RisesOverAWallCloseBehindAndComesBackDownOnceClear) {
    SceneObject& w = wall("Wall");
    seconds(2);
    // Over the wall's top (4.5 m) with room to see, the player's own pitch untouched.
    EXPECT_GT(cam->transform().position().y, 4.5f);
    EXPECT_GE(shown(), orbit::kRoomy - 0.01f);
    EXPECT_FLOAT_EQ(cam->y, 0);
    EXPECT_NEAR(glm::dot(glm::normalize(target->position() - cam->transform().position()),
                         cam->transform().forward()),
                1, 1e-5f);

    destroy(w);
    seconds(3);
    EXPECT_NEAR(cam->transform().position().y, 2, 0.01f) << "back at the player's pitch";
    EXPECT_NEAR(shown(), 6, 0.01f);
}

TEST_F(CameraClearanceTest, BodiesAndPostsDoNotPullItInAndViewBlockersDo) {
    SceneObject& crate = wall("Body");
    crate.addComponent<RigidBody>()->setKinematic(true);
    loop.frames(2, kStep);
    EXPECT_NEAR(shown(), 6, 1e-4f) << "the machines and their loads are what it looks at";
    destroy(crate);

    SceneObject& post = scene().createObject("LampPost");
    post.transform().setPosition({0, 1.5f, -3});
    post.addComponent<BoxCollider>()->setSize({0.3f, 3, 0.3f});
    loop.frames(2, kStep);
    EXPECT_NEAR(shown(), 6, 1e-4f) << "no popping in and out behind a post";
    destroy(post);

    SceneObject& crown = scene().createObject("Crown");
    crown.transform().setPosition({0, 2, -4});
    crown.addComponent<ViewBlocker>()->size = {3, 3, 3};
    loop.frames(1, kStep);
    EXPECT_LT(shown(), 2.5f - 0.3f);
    crown.setActive(false);
    seconds(3);
    EXPECT_NEAR(shown(), 6, 0.01f) << "a blocker switched off stops blocking";
}

TEST_F(CameraClearanceTest, TheGroundKeepsALowCameraAboveIt) {
    SceneObject& ground = scene().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->setSize({200, 1, 200});
    cam->y = -30; // 3 m below the target at full distance: under the ground
    loop.frames(1, kStep);
    EXPECT_GT(cam->transform().position().y, 0.1f);
}

// Under a roof over its target (the lift's header at the top stop), the camera stays below the
// roof rather than looking down through it; in the open it climbs back to the player's pitch.
TEST_F(CameraClearanceTest, StaysUnderARoofOverItsTargetAndClimbsBackInTheOpen) {
    cam->y = 30; // 3 m over the target at full distance
    seconds(1);
    EXPECT_NEAR(cam->transform().position().y, 5, 0.01f);

    for (const bool collider : {false, true}) {
        SCOPED_TRACE(collider ? "a roof with a collider" : "a drawn roof (a view blocker)");
        SceneObject& roof = scene().createObject("Roof");
        roof.transform().setPosition({0, 4.6f, 0});
        if (collider) {
            roof.addComponent<BoxCollider>()->setSize({4, 0.4f, 4});
        } else {
            roof.addComponent<ViewBlocker>()->size = {4, 0.4f, 4};
        }
        seconds(2);
        EXPECT_LT(cam->transform().position().y, 4.4f - orbit::kRoofMargin + 0.05f);
        EXPECT_NEAR(glm::dot(glm::normalize(target->position() - cam->transform().position()),
                             cam->transform().forward()),
                    1, 1e-5f);
        EXPECT_FLOAT_EQ(cam->y, 30) << "the player's own pitch is kept";
        destroy(roof);
        seconds(2);
        EXPECT_NEAR(cam->transform().position().y, 5, 0.02f);
    }
}

// A driving view that centres ahead of the machine (a push level's) stops short of a wall ahead
// instead of centring behind it.
TEST_F(CameraClearanceTest, TheViewAheadStopsShortOfAWall) {
    cam->cameraCraneTruck = true;
    cam->truckCam = target;
    cam->lookAhead = 5;
    seconds(1);
    // Level, 6 m behind a centre 5 m ahead of the target (which faces +z).
    EXPECT_NEAR(cam->transform().position().z, -1, 0.01f);

    SceneObject& wall = scene().createObject("WallAhead");
    wall.transform().setPosition({0, 2, 3.15f});
    wall.addComponent<BoxCollider>()->setSize({6, 4, 0.3f});
    seconds(1);
    // The wall's near face is 3 m ahead: the centre keeps a metre from it.
    EXPECT_NEAR(cam->transform().position().z, 2 - 6, 0.05f);
}

} // namespace
} // namespace jobsite::game
