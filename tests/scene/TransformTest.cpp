/*
 * Builds small object trees and checks the arithmetic between local and world space: following a
 * parent, changing parents, turning, and finding children by path. The values pin down the axes: y
 * is up, forward is +z, and a yaw of 90 degrees turns +z to +x. The expected positions can be
 * worked out by hand from that.
 */
#include "tests/scene/SceneFixture.h"

namespace jobsite {
namespace {

// Rotations leave small rounding errors, so components are compared within a tolerance and not for
// equality.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = testing::SceneTest;

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    Transform& parent = scene().createObject("Truck").transform();
    Transform& child = scene().createObject("Cab", &parent).transform();
    child.setLocalPosition({0, 1, 2});
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    // The yaw turns the local offset (0, 1, 2) into (2, 1, 0), and the parent's (10, 0, 0) is
    // added.
    expectNear(child.position(), {12, 1, 0}); // +z of the parent now points along +x
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.inverseTransformPoint(child.position()), {0, 0, 0});
    parent.setLocalScale({2, 2, 2});
    // The scale doubles the turned offset to (4, 2, 0) before the parent's position is added.
    expectNear(child.position(), {14, 2, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsWorldPose) {
    Transform& a = scene().createObject("A").transform();
    Transform& b = scene().createObject("B").transform();
    a.setPosition({5, 0, 0});
    a.setEulerAngles({0, 90, 0});
    b.setPosition({5, 0, 3});

    b.setParent(&a, true);
    expectNear(b.position(), {5, 0, 3});
    // In world space b lies 3 along +z from a. The yaw turns a's +x to world -z, so that is -3 on
    // a's x axis.
    expectNear(b.localPosition(), {-3, 0, 0});

    // With false the local values stay and the world pose changes: without a parent, local (-3, 0,
    // 0) is the world position.
    b.setParent(nullptr, false);
    expectNear(b.position(), {-3, 0, 0});
    // b becomes a root again, behind a, which has index 0.
    EXPECT_EQ(scene().rootIndex(b.object()), 1);
}

TEST_F(TransformTest, LookAtAndRotateFollowTheConventions) {
    Transform& t = scene().createObject("Boom").transform();
    t.setPosition({1, 0, 1});
    t.lookAt(Vec3(1, 0, 5));
    expectNear(t.forward(), {0, 0, 1});
    t.rotate(Vec3(0, 90, 0), Space::World); // clockwise seen from above
    expectNear(t.forward(), {1, 0, 0});
    // Self turns about the axes as the first rotation left them; about the world's x axis, the
    // forward direction +x would not move.
    t.rotate(Vec3(90, 0, 0), Space::Self); // pitch about its own right axis (now -z)
    expectNear(t.forward(), {0, -1, 0});
    expectNear(t.transformDirection({0, 0, 1}), t.forward());
}

TEST_F(TransformTest, FindWalksRelativePaths) {
    Transform& root = scene().createObject("Crane").transform();
    Transform& boom = scene().createObject("Boom", &root).transform();
    Transform& arrow = scene().createObject("Arrow 0", &boom).transform();
    // A relative path starts below the object it is asked of, so "Crane" is left out; the scene's
    // path starts with a slash and the root's name. Names may hold spaces, and a missing step
    // gives null.
    EXPECT_EQ(root.find("Boom/Arrow 0"), &arrow);
    EXPECT_EQ(root.find("Boom/Nope"), nullptr);
    EXPECT_EQ(scene().findByPath("/Crane/Boom/Arrow 0"), &arrow.object());
    EXPECT_EQ(arrow.object().path(), "/Crane/Boom/Arrow 0");
}

} // namespace
} // namespace jobsite
