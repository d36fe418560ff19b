/*
 * Turns anchors, pivot and offsets into a box and a transform position. The transform is input as
 * well as output: layout compares its local x and y with what was last recorded, folds any
 * difference into anchoredPosition, and only then places the element.
 */
#include "engine/ui/UIRect.h"

#include "engine/scene/Transform.h"

namespace jobsite {

void UIRect::awake() {
    const Vec3 p = transform().localPosition();
    placedLocal_ = {p.x, p.y};
    seen_ = true;
}

Vec4 UIRect::layout(Vec4 parentRect) {
    const Vec2 parentMin{parentRect.x, parentRect.y};
    const Vec2 parentSize{parentRect.z - parentRect.x, parentRect.w - parentRect.y};
    const Vec2 lo = parentMin + anchorMin * parentSize;
    const Vec2 hi = parentMin + anchorMax * parentSize;
    // In a parent box 0, 0, 200, 100 the default anchors and pivot give the anchor point (100, 50)
    // and, with sizeDelta 100, 100, the box -50, -50, 50, 50.
    const Vec2 anchorPoint = lo + (hi - lo) * pivot;
    const Vec2 size = (hi - lo) + sizeDelta;

    const Vec3 local = transform().localPosition();
    if (seen_ && Vec2(local.x, local.y) != placedLocal_) {
        // Someone moved the transform since the last layout: that position wins, measured
        // from the anchor point it was chosen against.
        const Vec2 from = placedOnce_ ? anchorPoint_ : anchorPoint;
        anchoredPosition = Vec2(local.x, local.y) - from;
    }
    const Vec2 placed = anchorPoint + anchoredPosition;
    if (placed != Vec2(local.x, local.y)) {
        transform().setLocalPosition({placed.x, placed.y, local.z});
    }
    placedLocal_ = placed;
    anchorPoint_ = anchorPoint;
    placedOnce_ = true;
    seen_ = true;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    return rect_;
}

void UIRect::describe(Describe& d) {
    d.field("anchorMin", anchorMin);
    d.field("anchorMax", anchorMax);
    d.field("pivot", pivot);
    d.field("anchoredPosition", anchoredPosition);
    d.field("sizeDelta", sizeDelta);
}

} // namespace jobsite
