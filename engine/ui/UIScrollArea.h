#pragma once
// A viewport that shows part of a larger content child and scrolls it: dragged with the
// pointer (UiSystem hands drags over), or with the wheel. Whatever lies outside the viewport
// is clipped away and not drawn. The content is a direct child with a UIRect, not turned or
// scaled; the viewport's own box (its UIRect) is the visible part.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {

class UIRect;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
const EnumNames& enumNames(ScrollMovement);

class UIScrollArea : public Behaviour {
public:
    Ref<UIRect> content; // empty: the first child with a UIRect
    bool horizontal = false;
    bool vertical = true;
    // Elastic lets a drag pull past the ends, with resistance, and springs back after.
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;         // seconds to spring back
    bool inertia = true;             // keeps gliding after a flick
    float decelerationRate = 0.135f; // fraction of the glide speed left after one second
    float scrollSensitivity = 60;    // canvas units per wheel notch

    UIRect* contentRect() const;
    // The move of the content (local units) that would bring it back inside the viewport
    // if its pivot were at `contentPosition`; zero when it is inside.
    Vec2 boundsOffset(Vec2 contentPosition) const;
    Vec2 velocity() const { return velocity_; } // local units per second
    bool dragging() const { return dragging_; }

    // From UiSystem, in the event phase. dragTo takes the pointer's movement since beginDrag
    // in this element's local units.
    void beginDrag();
    void dragTo(Vec2 totalDeltaLocal);
    void endDrag();
    void scrollBy(Vec2 notches); // y positive away from the player

    // Glide and spring back, in unscaled time so a paused game's menus still scroll.
    void update() override;

    void describe(Describe& d) override;

private:
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 p);
    Vec2 viewSize() const;

    bool dragging_ = false;
    Vec2 dragStart_{0, 0};
    Vec2 previous_{0, 0};
    bool hasPrevious_ = false;
    Vec2 velocity_{0, 0};
};

} // namespace jobsite
