/*
 * Bounds the pixels a lamp can light on a flat quad, and splits the window around such a
 * rectangle. lampRectOnPlane cuts the lamp's sphere with the plane, clips the patch to the quad
 * and projects its corners; unite can merge several results, and outside covers the remainder
 * without overlap.
 */
#include "engine/render/LampReach.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

PixelRect PixelRect::unite(const PixelRect& o) const {
    // An empty rectangle must not take part in the min and max: the default one at (0, 0) would
    // stretch the result to the window's corner.
    if (empty()) {
        return o;
    }
    if (o.empty()) {
        return *this;
    }
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect lampRectOnPlane(const Mat4& viewProjection, int widthPx, int heightPx,
                          const Mat4& planeModel, Vec4 lamp) {
    const PixelRect whole{0, 0, widthPx, heightPx};
    Vec3 axisX(planeModel[0]), axisZ(planeModel[2]), origin(planeModel[3]);
    float lengthX = glm::length(axisX), lengthZ = glm::length(axisZ);
    Vec3 normal = glm::cross(axisZ, axisX);
    float normalLength = glm::length(normal);
    // A quad squashed to a line or point has no normal to divide by and no area to light.
    if (lengthX < 1e-6f || lengthZ < 1e-6f || normalLength < 1e-12f) {
        return {};
    }
    normal /= normalLength;
    Vec3 toLamp = Vec3(lamp) - origin;
    float height = glm::dot(toLamp, normal);
    float range = lamp.w;
    // The sphere misses or just touches the plane; past this test the square root below has a
    // positive argument. Range 5 at height 3 gives a disk of radius 4.
    if (std::abs(height) >= range) {
        return {};
    }
    // The lit patch: the disk where the lamp's sphere cuts the plane, boxed in the quad's axes.
    float disk = std::sqrt(range * range - height * height);
    Vec3 foot = toLamp - normal * height;
    // u and v count in quad widths from its centre, so the edges lie at -0.5 and 0.5. On a 20 m
    // side, a 4 m disk spans 0.2 either way.
    float u = glm::dot(foot, axisX) / (lengthX * lengthX);
    float v = glm::dot(foot, axisZ) / (lengthZ * lengthZ);
    float u0 = std::max(u - disk / lengthX, -0.5f), u1 = std::min(u + disk / lengthX, 0.5f);
    float v0 = std::max(v - disk / lengthZ, -0.5f), v1 = std::min(v + disk / lengthZ, 0.5f);
    if (u0 >= u1 || v0 >= v1) {
        return {};
    }
    Vec2 lo(1e9f), hi(-1e9f);
    // The two low bits of k pick the corner. With every corner in front of the eye, their bounds
    // also hold the whole flat patch.
    for (int k = 0; k < 4; ++k) {
        Vec3 corner = origin + axisX * (k & 1 ? u1 : u0) + axisZ * (k & 2 ? v1 : v0);
        Vec4 clip = viewProjection * Vec4(corner, 1);
        if (clip.w <= 1e-4f) {
            return whole; // the patch reaches behind the eye, where projection breaks down
        }
        Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    auto toPx = [](float ndc, int size) {
        return static_cast<int>(std::clamp((ndc * 0.5f + 0.5f) * static_cast<float>(size), 0.0f,
                                           static_cast<float>(size)));
    };
    // A pixel of margin each side: a pixel's centre is what the raster tests.
    PixelRect r{toPx(lo.x, widthPx) - 1, toPx(lo.y, heightPx) - 1, toPx(hi.x, widthPx) + 2,
                toPx(hi.y, heightPx) + 2};
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, widthPx);
    r.y1 = std::min(r.y1, heightPx);
    return r.empty() ? PixelRect{} : r;
}

std::vector<PixelRect> outside(const PixelRect& r, int widthPx, int heightPx) {
    if (r.empty()) {
        return {{0, 0, widthPx, heightPx}};
    }
    // Below and above take the full window width, while left and right fill only the rows of r,
    // which keeps the parts from overlapping. Those with no area, where r touches the window's
    // edge, are dropped.
    std::vector<PixelRect> parts{
        {0, 0, widthPx, r.y0},        // below
        {0, r.y1, widthPx, heightPx}, // above
        {0, r.y0, r.x0, r.y1},        // left
        {r.x1, r.y0, widthPx, r.y1},  // right
    };
    std::erase_if(parts, [](const PixelRect& p) { return p.empty(); });
    return parts;
}

} // namespace jobsite
