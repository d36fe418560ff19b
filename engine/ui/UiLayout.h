#pragma once
// Lays out every active canvas of the loaded scenes for a window and lists their elements in
// draw order (canvases by sortingOrder, then depth first; later siblings on top), each with
// its box, its mapping to window pixels and the clip of the scroll areas around it.
// Placing elements writes their transforms' local x and y (see UIRect).
#include "engine/core/Math.h"

#include <vector>

namespace jobsite {

class Canvas;
class SceneObject;

// pixel = origin + ex * x + ey * y, for a point (x, y) in an element's local units.
struct UiAffine {
    Vec2 origin{0, 0};
    Vec2 ex{1, 0};
    Vec2 ey{0, 1};

    Vec2 apply(Vec2 local) const { return origin + ex * local.x + ey * local.y; }
    Vec2 applyVector(Vec2 local) const { return ex * local.x + ey * local.y; }
    // The local point at pixel px / the local vector of a pixel vector; false if degenerate.
    bool unapply(Vec2 px, Vec2& local) const;
    bool unapplyVector(Vec2 px, Vec2& local) const;
};

struct UiNode {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiAffine toPixels;
    Vec4 rect{0, 0, 0, 0};   // x0, y0, x1, y1 in local units
    float pixelsPerUnit = 1; // of the canvas
    bool clipped = false;
    Vec4 clipPx{0, 0, 0, 0}; // x, y, width, height; origin bottom-left

    // The box's corners in pixels, counter-clockwise from the bottom-left.
    void corners(Vec2 (&out)[4]) const;
    // Axis-aligned bounds of the box in pixels: x, y, width, height.
    Vec4 boundsPx() const;
    // The pixel lies inside the box and inside the clip.
    bool contains(Vec2 px) const;
    // The box reaches into the clip (always true when unclipped).
    bool visible() const;
};

class UiLayout {
public:
    static std::vector<UiNode> build(Vec2 screenPx);
    // The canvases that lead a UI (none above them), in draw order.
    static std::vector<Canvas*> rootCanvases();
};

} // namespace jobsite
