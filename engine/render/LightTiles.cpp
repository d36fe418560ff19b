/*
 * Sorts lights into square screen tiles, leaving in each tile a mask with bit i set when light i
 * may reach it. build starts from cleared masks, bounds each light's sphere on screen and marks
 * the tiles under that rectangle, so it must run again when the camera, window or lights change.
 */
#include "engine/render/LightTiles.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

void LightTiles::build(const Mat4& viewProjection, int widthPx, int heightPx, const Vec4* lights,
                       int lightCount) {
    // Rounds up, so a partly filled tile at the edge still counts.
    columns_ = std::max(1, (widthPx + kTilePx - 1) / kTilePx);
    rows_ = std::max(1, (heightPx + kTilePx - 1) / kTilePx);
    masks_.assign(static_cast<std::size_t>(columns_) * rows_, 0u);
    // A mask has 32 bits, so later lights get no tile.
    for (int i = 0; i < std::min(lightCount, 32); ++i) {
        Vec3 c(lights[i]);
        float r = lights[i].w;
        // The screen rectangle of the sphere's bounding box corners.
        Vec2 lo(1e9f), hi(-1e9f);
        bool whole = false;
        bool anyInFront = false;
        for (int k = 0; k < 8; ++k) {
            // The box encloses the sphere, so its projection may mark too many tiles but not too
            // few.
            Vec3 corner = c + Vec3(k & 1 ? r : -r, k & 2 ? r : -r, k & 4 ? r : -r);
            Vec4 clip = viewProjection * Vec4(corner, 1);
            if (clip.w <= 1e-4f) {
                whole = true; // a corner behind the eye: projection breaks down
                continue;
            }
            anyInFront = true;
            Vec2 ndc = Vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        if (!anyInFront) {
            continue; // wholly behind the camera
        }
        if (whole) {
            lo = Vec2(-1);
            hi = Vec2(1);
        }
        // Without this test the clamping below would pull an offscreen light into the edge tiles.
        if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1) {
            continue;
        }
        auto toColumn = [&](float ndc) {
            return std::clamp(static_cast<int>((ndc * 0.5f + 0.5f) * widthPx) / kTilePx, 0,
                              columns_ - 1);
        };
        auto toRow = [&](float ndc) {
            return std::clamp(static_cast<int>((ndc * 0.5f + 0.5f) * heightPx) / kTilePx, 0,
                              rows_ - 1);
        };
        uint32_t bit = 1u << i;
        for (int y = toRow(lo.y); y <= toRow(hi.y); ++y) {
            for (int x = toColumn(lo.x); x <= toColumn(hi.x); ++x) {
                masks_[static_cast<std::size_t>(y) * columns_ + x] |= bit;
            }
        }
    }
}

} // namespace jobsite
