#include "engine/render/LightTiles.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

// Lamps mark only the screen tiles their reach can cover, so the shader skips the rest.
TEST(LightTiles, MarksTheTilesEachLightCanReach) {
    SceneManager::reset();
    SceneObject& o = SceneManager::active().createObject("Camera");
    auto* cam = o.addComponent<Camera>();
    const int w = 640, h = 360;
    Mat4 viewProj = cam->projectionMatrix(static_cast<float>(w) / h) * cam->viewMatrix();
    const Vec4 lights[] = {
        {6, 0, 20, 2},   // ahead, right of centre
        {0, 0, -20, 5},  // behind the camera
        {0, 0, 0.5f, 3}, // around the camera
        {-60, 0, 20, 2}, // far out to the left, off screen
    };
    LightTiles tiles;
    tiles.build(viewProj, w, h, lights, 4);
    ASSERT_EQ(tiles.columns(), w / LightTiles::kTilePx);
    ASSERT_EQ(tiles.rows(), (h + LightTiles::kTilePx - 1) / LightTiles::kTilePx);

    Vec3 p = cam->worldToScreenPoint({6, 0, 20}, {w, h});
    int col = static_cast<int>(p.x) / LightTiles::kTilePx;
    int row = static_cast<int>(p.y) / LightTiles::kTilePx;
    int ahead = 0, behind = 0, around = 0, off = 0;
    for (int y = 0; y < tiles.rows(); ++y) {
        for (int x = 0; x < tiles.columns(); ++x) {
            uint32_t m = tiles.maskAt(x, y);
            ahead += (m & 1u) != 0;
            behind += (m & 2u) != 0;
            around += (m & 4u) != 0;
            off += (m & 8u) != 0;
        }
    }
    EXPECT_TRUE(tiles.maskAt(col, row) & 1u);
    EXPECT_FALSE(tiles.maskAt(0, row) & 1u) << "the left edge is out of its reach";
    EXPECT_GT(ahead, 0);
    EXPECT_LT(ahead, tiles.columns() * tiles.rows() / 4);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(around, tiles.columns() * tiles.rows());
    EXPECT_EQ(off, 0);
    SceneManager::reset();
}

} // namespace
} // namespace jobsite
