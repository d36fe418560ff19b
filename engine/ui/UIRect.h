#pragma once
// The layout box of a UI element, relative to its parent's box (canvas units):
//   anchorMin/anchorMax: corners of the anchor box as fractions of the parent's box (equal
//     anchors pin the element to one point, different ones stretch it with the parent);
//   sizeDelta: size minus the anchor box's size (the plain size when the anchors are equal);
//   pivot: the element's own point (fractions of its size) that is placed, and that it
//     turns and scales about;
//   anchoredPosition: the pivot's offset from the anchor point (the anchors interpolated
//     at the pivot).
// The layout writes the pivot's place into the transform's local x and y. The transform is
// the element's position as the game sees it: moving it (localPosition, position, a
// script's move) moves the element, and the layout takes that move into anchoredPosition.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace jobsite {

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0}; // canvas units
    Vec2 sizeDelta{100, 100};    // canvas units

    // Places the element in the parent's box (x0, y0, x1, y1 in the parent's local units,
    // its origin at the parent's pivot) and returns its own box in its local units.
    Vec4 layout(Vec4 parentRect);
    // The box of the last layout, local units (x0, y0, x1, y1).
    Vec4 rect() const { return rect_; }
    Vec2 size() const { return {rect_.z - rect_.x, rect_.w - rect_.y}; }

    void describe(Describe& d) override;
    void awake() override;

private:
    Vec4 rect_{-50, -50, 50, 50};
    Vec2 placedLocal_{0, 0}; // the local x, y the layout last wrote (or found at awake)
    Vec2 anchorPoint_{0, 0}; // the anchor point of the last layout
    bool placedOnce_ = false;
    bool seen_ = false; // awake or a layout has recorded placedLocal_
};

} // namespace jobsite
