#pragma once
// Where local lights can reach a flat surface, in window pixels, so that a big surface (the
// ground, a road) runs the lamp code only inside that rectangle. CPU side.
#include "engine/core/Math.h"

#include <vector>

namespace jobsite {

// Window pixels, bottom-left origin, half-open: [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    // The smallest rectangle holding both.
    PixelRect unite(const PixelRect& o) const;
};

// The part of the screen where a lamp (xyz centre, w range in metres) can light the plane
// primitive drawn with `planeModel` (the unit quad on local y = 0, mesh size included).
// Conservative: the whole window when the lit patch reaches behind the camera; empty when the
// lamp's sphere misses the quad.
PixelRect lampRectOnPlane(const Mat4& viewProjection, int widthPx, int heightPx,
                          const Mat4& planeModel, Vec4 lamp);

// The window outside `r`, as up to four rectangles that do not overlap.
std::vector<PixelRect> outside(const PixelRect& r, int widthPx, int heightPx);

} // namespace jobsite
