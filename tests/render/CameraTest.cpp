/*
 * Checks the camera's projection, the choice of main camera and frustum culling, without opening a
 * window. Each test places cameras in the active scene, which the fixture resets before and after
 * because SceneManager's state is shared by the whole process.
 */
#include "engine/render/Camera.h"

#include "engine/render/Frustum.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::reset(); }
    void TearDown() override { SceneManager::reset(); }

    // The reference is good until the next SceneManager::reset(), which drops the scene that owns
    // the camera.
    Camera& makeCamera(Vec3 position, Vec3 eulerDegrees) {
        SceneObject& o = SceneManager::active().createObject("Camera");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(eulerDegrees);
        return *o.addComponent<Camera>();
    }
};

// The left-handed world reaches OpenGL through the view matrix alone: +x on the right, +y up,
// +z ahead, whichever way the camera turns.
TEST_F(CameraTest, ViewKeepsRightUpAndAhead) {
    struct Row {
        const char* label;
        Vec3 position, euler;
    };
    const Row rows[] = {
        {"at the origin looking along +z", {0, 0, 0}, {0, 0, 0}},
        {"turned to look along +x", {5, 1, -2}, {0, 90, 0}},
        {"pitched down and turned", {0, 10, -10}, {30, 200, 0}},
    };
    const Vec2 viewport{640, 360};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        Camera& cam = makeCamera(r.position, r.euler);
        const Transform& t = cam.transform();
        Vec3 ahead = t.position() + t.forward() * 10.0f;
        // Screen x and y are pixels, with y growing upwards, and z is the distance ahead: 10 m
        // straight ahead lands at (320, 180, 10), the middle of 640 by 360.
        Vec3 centre = cam.worldToScreenPoint(ahead, viewport);
        EXPECT_NEAR(centre.x, 320, 0.01f);
        EXPECT_NEAR(centre.y, 180, 0.01f);
        EXPECT_NEAR(centre.z, 10, 1e-4f);
        EXPECT_GT(cam.worldToScreenPoint(ahead + t.right(), viewport).x, 330);
        EXPECT_GT(cam.worldToScreenPoint(ahead + t.up(), viewport).y, 190);
        EXPECT_LT(cam.worldToScreenPoint(t.position() - t.forward(), viewport).z, 0);
        SceneManager::reset();
    }
}

TEST_F(CameraTest, HighestDepthDrawsAndDisabledCamerasDoNot) {
    Camera& a = makeCamera({0, 0, 0}, {0, 0, 0});
    Camera& b = makeCamera({0, 0, 0}, {0, 0, 0});
    b.depth = 2;
    // main() reflects the state at each call: b wins with depth 2, then a disabled component and
    // an inactive object each drop out, which leaves null.
    EXPECT_EQ(Camera::main(), &b);
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(), &a);
    a.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FrustumCullsSpheresOutsideTheView) {
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam.farClipPlane = 100;
    // The view matrix is part of the product, so spheres are given in world space. The last one
    // below has its centre behind the camera but reaches z = 0.5.
    Frustum f(cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix());
    EXPECT_TRUE(f.intersectsSphere({0, 0, 10}, 1));
    EXPECT_FALSE(f.intersectsSphere({0, 0, -10}, 1));  // behind
    EXPECT_FALSE(f.intersectsSphere({0, 0, 150}, 1));  // beyond the far plane
    EXPECT_FALSE(f.intersectsSphere({50, 0, 10}, 1));  // far to the right
    EXPECT_TRUE(f.intersectsSphere({0, 0, -0.5f}, 1)); // straddles the near plane
}

} // namespace
} // namespace jobsite
