/*
 * Covers how bodies and colliders behave over whole frames: resting heights, drag, kinematic
 * control, child shapes, activation, forces and a change of scene. The tests set up objects
 * through their components, step the frame loop, then read transforms and velocities back.
 * Expected numbers come from the geometry or from the 0.02 s step, so changing the step or the
 * ground's height shifts them.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <functional>

namespace jobsite::testing {
namespace {

using RigidBodyTest = PhysicsTest;

struct RestCase {
    const char* label;
    std::function<void(SceneObject&)> addShape;
    // Equals the distance from the origin down to the shape's lowest point, since the ground's top
    // is at y = 0.
    float restHeight; // metres, of the object's origin
};

TEST_F(RigidBodyTest, BodiesComeToRestOnTheGroundAtTheirHeight) {
    const RestCase cases[] = {
        {"box",
         [](SceneObject& o) {
             o.addComponent<BoxCollider>()->setSize({1, 0.6f, 2});
         },
         0.3f},
        {"sphere", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(0.4f); }, 0.4f},
        {"capsule lying along x",
         [](SceneObject& o) {
             auto* c = o.addComponent<CapsuleCollider>();
             c->setRadius(0.25f);
             c->setHeight(1.5f);
             // Lying along x, the capsule rests on its side, so the radius of 0.25 decides the
             // height and not half its length.
             c->setDirection(0);
         },
         0.25f},
        {"upright cylinder",
         [](SceneObject& o) {
             auto* c = o.addComponent<CylinderCollider>();
             c->setRadius(0.5f);
             c->setHeight(0.8f);
         },
         0.4f},
        {"box off centre",
         [](SceneObject& o) {
             auto* c = o.addComponent<BoxCollider>();
             // Raising the centre by half the box's height puts the object's origin on the
             // underside, hence a rest height of 0.
             c->setCenter({0, 0.5f, 0});
             c->setSize({1, 1, 1});
         },
         0.0f},
        {"box on a scaled child",
         [](SceneObject& o) {
             SceneObject& child = o.scene()->createObject("Child", &o.transform());
             child.transform().setLocalPosition({0, -0.2f, 0});
             // The unsized box is 1 m, scaled to 0.5 m high. Its underside is 0.2 + 0.25 = 0.45
             // below the parent's origin, so both the child's offset and its scale must reach the
             // shape.
             child.transform().setLocalScale({2, 0.5f, 2});
             child.addComponent<BoxCollider>();
         },
         0.45f},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the previous case's body and ground; without it the new body would land among the
        // old ones. The ground has to be made again afterwards.
        SceneManager::reset();
        ground();
        SceneObject& o = scene().createObject("Body");
        o.transform().setPosition({0, 2, 0});
        o.addComponent<RigidBody>()->setMass(50);
        c.addShape(o);
        seconds(3);
        EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.01f);
        EXPECT_LT(glm::length(o.getComponent<RigidBody>()->velocity()), 0.01f);
    }
}

TEST_F(RigidBodyTest, DragScalesVelocityEachStep) {
    SceneObject& o = box("Puck", {0, 5, 0}, {1, 1, 1}, 10);
    auto* body = o.getComponent<RigidBody>();
    body->setUseGravity(false);
    body->setDrag(2);
    body->setAngularDrag(0);
    body->setVelocity({10, 0, 0});
    frames(10);
    // Each step multiplies velocity by 1 - 2 * 0.02 = 0.96, giving about 6.65 after ten.
    // Exponential decay would give about 6.70, well outside the tolerance, so this pins the
    // per-step formula.
    EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 - 2 * kStep, 10.0f), 1e-3f);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-5f); // no gravity
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformThenFallsFromRestWhenReleased) {
    ground();
    SceneObject& o = box("Hook", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 200);
    auto* body = o.getComponent<RigidBody>();
    body->setKinematic(true);
    for (int i = 1; i <= 25; ++i) {
        o.transform().setPosition({0.1f * float(i), 5, 0}); // 5 m/s sideways
        frames(1);
        ASSERT_NEAR(o.transform().position().x, 0.1f * float(i), 1e-5f);
        ASSERT_NEAR(o.transform().position().y, 5, 1e-5f);
    }
    // The body was carried at 5 m/s up to this point, and the checks below require that none of it
    // survives the switch to dynamic.
    body->setKinematic(false);
    frames(1);
    // Handed over at rest: one step of gravity, none of the sideways speed.
    EXPECT_NEAR(body->velocity().y, -9.81f * kStep, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);
    seconds(2);
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.01f);
}

TEST_F(RigidBodyTest, KinematicBodyPushesDynamicOnes) {
    ground();
    SceneObject& wall = box("Wall", {0, 1, 0}, {0.5f, 2, 4}, 1);
    wall.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& crate = box("Crate", {1.5f, 0.5f, 0}, {1, 1, 1}, 20);
    // Settling first means the wall must also wake a sleeping body, not just push one already
    // moving.
    seconds(1); // the crate settles and sleeps
    for (int i = 0; i < 50; ++i) {
        wall.transform().setPosition({0.04f * float(i), 1, 0});
        frames(1);
    }
    // The wall stops at x = 1.96 with its face at 2.21. A crate still touching it would be centred
    // near 2.71, so 2.2 leaves room for contact softness yet is well past the start at 1.5.
    EXPECT_GT(crate.transform().position().x, 2.2f);
}

TEST_F(RigidBodyTest, MovingAChildColliderMovesItsShapeInTheBody) {
    // A platform standing on a leg; lowering the leg lifts the platform.
    ground();
    SceneObject& platform = box("Platform", {0, 1.5f, 0}, {2, 1, 2}, 100);
    SceneObject& leg = scene().createObject("Leg", &platform.transform());
    // The leg's underside is 1.5 below the platform's origin, so the platform starts out already
    // standing at y = 1.5.
    leg.transform().setLocalPosition({0, -1, 0});
    leg.addComponent<BoxCollider>()->setSize({0.5f, 1, 0.5f});
    seconds(2);
    ASSERT_NEAR(platform.transform().position().y, 1.5f, 0.01f);
    for (int i = 1; i <= 50; ++i) {
        // Lowered 1 cm a frame so that contact can lift the platform gradually. At the end the
        // leg's centre is at -1.5 and its underside at -2, hence the final height of 2.
        leg.transform().setLocalPosition({0, -1 - 0.01f * float(i), 0});
        frames(1);
    }
    seconds(2);
    EXPECT_NEAR(platform.transform().position().y, 2.0f, 0.02f);
}

TEST_F(RigidBodyTest, InactiveObjectsTakeNoPart) {
    ground();
    SceneObject& o = box("Crate", {0, 3, 0}, {1, 1, 1}, 10);
    o.setActive(false);
    seconds(1);
    // Exact on purpose: an inactive body must not be stepped at all, so not even rounding may
    // touch its height.
    EXPECT_EQ(o.transform().position().y, 3);
    o.setActive(true);
    seconds(2);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f);
    // A collider on an inactive object holds nothing up.
    SceneObject& shelf = scene().createObject("Shelf");
    shelf.transform().setPosition({5, 1, 0});
    shelf.addComponent<BoxCollider>()->setSize({2, 0.2f, 2});
    // If the shelf still counted, its top at 1.1 would stop the crate at 1.6 instead of 0.5.
    shelf.setActive(false);
    SceneObject& crate = box("Second", {5, 2, 0}, {1, 1, 1}, 10);
    seconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f);
}

TEST_F(RigidBodyTest, ForcesAndCentreOfMass) {
    SceneObject& o = box("Block", {0, 10, 0}, {1, 1, 1}, 4);
    auto* body = o.getComponent<RigidBody>();
    body->setUseGravity(false);
    body->setAngularDrag(0);
    body->addForce({8, 0, 0}); // 2 m/s² for one step
    frames(1);
    // A plain force is divided by the mass and acts over the next step: 8 / 4 * 0.02 = 0.04 m/s.
    EXPECT_NEAR(body->velocity().x, 2 * kStep, 1e-5f);
    body->addForce({0, 0, 1}, ForceMode::VelocityChange);
    // Read with no frame in between: a velocity change applies at once and ignores the mass of 4.
    EXPECT_NEAR(body->velocity().z, 1, 1e-5f);
    EXPECT_EQ(body->centerOfMass(), Vec3(0, 0, 0));
    body->setCenterOfMass({0, -0.3f, 0});
    frames(1);
    // The centre set by hand is in local space and must outlast a step, not be worked out again
    // from the collider. The block has not turned, so in the world it lies 0.3 straight below the
    // origin.
    EXPECT_EQ(body->centerOfMass(), Vec3(0, -0.3f, 0));
    EXPECT_NEAR(body->worldCenterOfMass().y, o.transform().position().y - 0.3f, 1e-5f);
}

TEST_F(RigidBodyTest, ABodyKeptAcrossASceneLoadGoesOnInItsNewScene) {
    SceneManager::setBuildOrder({"Next"});
    // The loader reports success without building anything, so the kept crate has no ground to
    // land on in the new scene.
    SceneManager::setLoader([](Scene&) { return true; });
    ground();
    SceneObject& crate = box("Crate", {0, 20, 0}, {1, 1, 1}, 10);
    // Must be marked before the load takes effect, or the crate would go with the old scene and
    // the reference would dangle.
    dontDestroyOnLoad(crate);
    frames(5);
    SceneManager::load("Next"); // the old scene and its world go at the next frame
    frames(1);
    // Measured after the switch, so the drop that follows happens wholly in the new scene. Even
    // from rest a body falls about 0.2 m in ten frames, so the 0.1 m below asks only that the new
    // world is stepping it.
    float y = crate.transform().position().y;
    frames(10);
    EXPECT_LT(crate.transform().position().y, y - 0.1f); // falling on, with no ground now
    EXPECT_NE(crate.getComponent<RigidBody>()->record(), nullptr);
}

} // namespace
} // namespace jobsite::testing
