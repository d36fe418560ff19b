#pragma once
// Which local lights can reach each screen tile, so the lit shader loops over lights only
// where they shine (a lamp's pool of light covers a small part of the screen). CPU side.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace jobsite {

class LightTiles {
public:
    static constexpr int kTilePx = 32;

    // Bit i of a tile's mask: light i (a sphere: xyz centre, w range in metres) may touch a
    // pixel of the tile. Conservative: a sphere that reaches behind the camera covers all.
    void build(const Mat4& viewProjection, int widthPx, int heightPx, const Vec4* lights,
               int lightCount);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<uint32_t>& masks() const { return masks_; } // row by row, bottom first
    uint32_t maskAt(int column, int row) const { return masks_[row * columns_ + column]; }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> masks_;
};

} // namespace jobsite
