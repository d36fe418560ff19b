/*
 * Checks the screen rectangle that a lamp can light on a flat surface, and the split of the window
 * around such a rectangle. The first test projects lamps over a ground quad; the second counts
 * areas and sampled pixels to show that a rectangle and the pieces outside it fill the window
 * without gaps or overlap.
 */
#include "engine/render/LampReach.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace jobsite {
namespace {

constexpr int kW = 640;
constexpr int kH = 360;

// A camera at (0, 10, -20) looking at the origin over a 100 m ground quad.
Mat4 viewProjection() {
    Mat4 view = glm::lookAt(Vec3(0, 10, -20), Vec3(0, 0, 0), Vec3(0, 1, 0));
    return glm::perspective(glm::radians(60.0f), float(kW) / kH, 0.1f, 500.0f) * view;
}

Mat4 ground() {
    return glm::scale(Mat4(1.0f), Vec3(100, 1, 100));
}

TEST(LampReach, BoxesTheLitPatchOfAPlane) {
    Mat4 vp = viewProjection();
    struct Case {
        const char* what;
        Vec4 lamp;
        bool empty;
        bool whole;
    };
    // A lamp is its position, with its reach in w. At height 3 a reach of 5 lights a patch of
    // radius 4 (25 - 9 = 16); at height 6 it falls short. From x = 80 it gets to 75, still past
    // the edge at 50.
    const Case cases[] = {
        {"a lamp over the middle", {0, 3, 0, 5}, false, false},
        {"a lamp too high to reach the ground", {0, 6, 0, 5}, true, false},
        {"a lamp beyond the quad's edge", {80, 3, 0, 5}, true, false},
        {"a lamp whose patch reaches behind the camera", {0, 3, -20, 8}, false, true},
    };
    for (const Case& c : cases) {
        PixelRect r = lampRectOnPlane(vp, kW, kH, ground(), c.lamp);
        EXPECT_EQ(r.empty(), c.empty) << c.what;
        // Points behind the camera have no usable projection, so the whole window is expected.
        if (c.whole) {
            EXPECT_EQ(r.area(), long(kW) * kH) << c.what;
        } else if (!c.empty) {
            EXPECT_LT(r.area(), long(kW) * kH / 4) << c.what;
            // The foot of the lamp projects inside the box.
            Vec4 clip = vp * Vec4(c.lamp.x, 0, c.lamp.z, 1);
            // Clip space to pixels: the origin, which the camera looks at, gives (320, 180).
            float x = (clip.x / clip.w * 0.5f + 0.5f) * kW,
                  y = (clip.y / clip.w * 0.5f + 0.5f) * kH;
            EXPECT_TRUE(x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1) << c.what;
        }
    }
}

TEST(LampReach, OutsideCoversTheRestOfTheWindowOnce) {
    const PixelRect rects[] = {{100, 50, 300, 200}, {0, 0, 640, 100}, {0, 0, 640, 360}, {}};
    for (const PixelRect& r : rects) {
        std::vector<PixelRect> parts = outside(r, kW, kH);
        long area = r.area();
        for (const PixelRect& p : parts) {
            area += p.area();
        }
        EXPECT_EQ(area, long(kW) * kH);
        // Matching areas could hide an overlap balanced by a gap, so sampled pixels are counted
        // too. x1 and y1 are exclusive.
        for (int y = 0; y < kH; y += 7) {
            for (int x = 0; x < kW; x += 7) {
                int hits = (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) ? 1 : 0;
                for (const PixelRect& p : parts) {
                    hits += (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) ? 1 : 0;
                }
                ASSERT_EQ(hits, 1) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace jobsite
