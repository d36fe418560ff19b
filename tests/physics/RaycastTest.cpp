/*
 * Casts rays at a small fixed scene and checks what they hit, how far away and with which surface
 * normal. The first test runs a table of rays past a trigger volume, a crate, the ground and a
 * collider on a child object. The second casts without stepping a frame, so queries must follow
 * scene changes at once.
 */
#include "PhysicsFixture.h"

#include <optional>

namespace jobsite::testing {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, HitsTheNearestColliderAndIgnoresTriggers) {
    ground();
    SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1}, 10);
    // Kinematic, so the frame run before the rays leaves it at y = 3, where the expected distances
    // need it.
    crate.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& zone = scene().createObject("Zone");
    zone.transform().setPosition({0, 8, 0});
    auto* volume = zone.addComponent<BoxCollider>();
    volume->setSize({4, 4, 4});
    volume->setTrigger(true);
    SceneObject& truck = scene().createObject("Truck");
    truck.transform().setPosition({10, 2, 0});
    truck.addComponent<RigidBody>()->setKinematic(true);
    SceneObject& bed = scene().createObject("Bed", &truck.transform());
    bed.transform().setLocalPosition({0, 0, 3});
    bed.addComponent<BoxCollider>()->setSize({2, 1, 2});

    struct Ray {
        const char* label;
        Vec3 origin, direction;
        float maxDistance;
        // This field also picks the branch in the loop: when it is null, distance and normal are
        // not read.
        const char* hitName; // null: no hit
        float distance;
        Vec3 normal;
    };
    // Distances are in metres whatever the direction's length: from y = 20 to the crate's top at
    // 3.5 is 16.5, though the direction is 2 long. A limit of 16 therefore falls just short. The
    // bed's near face is at z = 3 - 1 = 2, which is 12 from z = -10, and the slab's underside at y
    // = -1 is 2 above -3.
    const Ray rays[] = {
        {"down through the trigger onto the crate",
         {0, 20, 0},
         {0, -2, 0},
         100,
         "Crate",
         16.5f,
         {0, 1, 0}},
        {"too short to reach", {0, 20, 0}, {0, -1, 0}, 16, nullptr, 0, {}},
        {"beside the crate onto the ground",
         {3, 20, 0},
         {0, -1, 0},
         Physics::kInfinity,
         "Ground",
         20,
         {0, 1, 0}},
        {"sideways into a child collider", {10, 2, -10}, {0, 0, 1}, 50, "Bed", 12, {0, 0, -1}},
        {"up from below onto the slab", {0, -3, 0}, {0, 1, 0}, 100, "Ground", 2, {0, -1, 0}},
        {"zero direction", {0, 20, 0}, {0, 0, 0}, 100, nullptr, 0, {}},
    };
    frames(1);
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.label);
        std::optional<RaycastHit> hit = Physics::raycast(r.origin, r.direction, r.maxDistance);
        // Leaving here also keeps the zero direction away from the normalize below, which would
        // divide by zero.
        if (!r.hitName) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        ASSERT_NE(hit->collider, nullptr);
        EXPECT_EQ(hit->collider->object().name(), r.hitName);
        EXPECT_NEAR(hit->distance, r.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit->normal - r.normal), 0, 1e-3f);
        EXPECT_NEAR(glm::length(hit->point - (r.origin + glm::normalize(r.direction) * r.distance)),
                    0, 1e-3f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({10, 2, -10}, {0, 0, 1}, hit));
    // The bed has a collider but no body of its own, so the hit must report the body on its
    // parent.
    EXPECT_EQ(hit.rigidbody, truck.getComponent<RigidBody>());
}

TEST_F(RaycastTest, SeesCollidersAddedThisFrame) {
    SceneObject& post = scene().createObject("Post");
    post.transform().setPosition({0, 1, 5});
    post.addComponent<BoxCollider>();
    auto hit = Physics::raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    // No size was set, so the box's own 1 m extent puts the near face at z = 5 - 0.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    post.setActive(false);
    // No frame runs after the deactivation either; the collider has to drop out of queries
    // immediately.
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}).has_value());
}

} // namespace
} // namespace jobsite::testing
