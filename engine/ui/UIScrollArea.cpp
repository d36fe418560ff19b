/*
 * Scrolls by moving the content's transform; no separate scroll offset is kept. beginDrag records
 * a start, dragTo places the content from it, and update measures the speed meanwhile. After
 * endDrag, update glides on with that speed or springs back. boundsOffset is the shared rule for
 * the ends and works from the boxes of the last layout. Wheel steps through scrollBy act at once
 * and cancel a glide.
 */
#include "engine/ui/UIScrollArea.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

#include <cmath>

namespace jobsite {
namespace {

constexpr float kRestSpeed = 1.0f; // units per second below which a glide stops

// How far an elastic drag shows when pulled `overshoot` past the end: less and less per unit.
float rubber(float overshoot, float viewSize) {
    // A view without size shows no stretch, and the division below needs a positive size.
    if (viewSize <= 0) {
        return 0;
    }
    const float a = std::abs(overshoot);
    // Levels off towards viewSize: in a 200-unit view, a pull of 100 past the end shows as about
    // 43.
    return (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize *
           (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped approach to target taking about smoothTime seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    // temp is built from the old velocity, so it has to be computed before this assignment.
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Offset along one axis that brings [c0, c1] to cover [v0, v1]; content smaller than the view
// keeps to the view's start (`alignLow`: left, else top).
float axisOffset(float c0, float c1, float v0, float v1, bool alignLow) {
    if (c1 - c0 < v1 - v0) {
        // Content at -50..50 in a view of -100..100 moves by -50 to meet the left edge, or by 50
        // to meet the top.
        return alignLow ? v0 - c0 : v1 - c1;
    }
    if (c0 > v0) {
        return v0 - c0;
    }
    if (c1 < v1) {
        return v1 - c1;
    }
    return 0;
}

} // namespace

const EnumNames& enumNames(ScrollMovement) {
    static const EnumNames names{{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
    return names;
}

UIRect* UIScrollArea::contentRect() const {
    if (UIRect* r = content.get()) {
        return r;
    }
    for (Transform* child : transform().children()) {
        if (auto* r = child->object().getComponent<UIRect>()) {
            return r;
        }
    }
    return nullptr;
}

Vec2 UIScrollArea::contentPosition() const {
    UIRect* r = contentRect();
    if (!r) {
        return {0, 0};
    }
    const Vec3 p = r->transform().localPosition();
    return {p.x, p.y};
}

void UIScrollArea::setContentPosition(Vec2 p) {
    UIRect* r = contentRect();
    if (!r) {
        return;
    }
    const Vec3 old = r->transform().localPosition();
    if (old.x != p.x || old.y != p.y) {
        r->transform().setLocalPosition({p.x, p.y, old.z});
    }
}

Vec2 UIScrollArea::viewSize() const {
    const UIRect* view = getComponent<UIRect>();
    return view ? view->size() : Vec2(0, 0);
}

Vec2 UIScrollArea::boundsOffset(Vec2 contentPosition) const {
    const UIRect* r = contentRect();
    const UIRect* view = getComponent<UIRect>();
    if (!r || !view) {
        return {0, 0};
    }
    const Vec4 c = r->rect();
    const Vec4 v = view->rect();
    Vec2 o{0, 0};
    if (horizontal) {
        // The content's box is in its own units; adding its position brings it into the
        // viewport's, which holds only while the content is neither turned nor scaled.
        o.x = axisOffset(contentPosition.x + c.x, contentPosition.x + c.z, v.x, v.z, true);
    }
    if (vertical) {
        o.y = axisOffset(contentPosition.y + c.y, contentPosition.y + c.w, v.y, v.w, false);
    }
    return o;
}

void UIScrollArea::beginDrag() {
    dragging_ = true;
    dragStart_ = contentPosition();
    velocity_ = {0, 0};
}

void UIScrollArea::dragTo(Vec2 totalDeltaLocal) {
    if (!dragging_) {
        return;
    }
    // Starts from the recorded position each time because the delta is a total, so repeated calls
    // do not add up.
    Vec2 p = dragStart_;
    if (horizontal) {
        p.x += totalDeltaLocal.x;
    }
    if (vertical) {
        p.y += totalDeltaLocal.y;
    }
    const Vec2 o = boundsOffset(p);
    if (movementType == ScrollMovement::Clamped) {
        p += o;
    } else if (movementType == ScrollMovement::Elastic) {
        const Vec2 size = viewSize();
        // Adding o lands on the end, and subtracting the rubber value leaves the damped part of
        // the pull: o = -100 in a 200-unit view ends about 43 past the end.
        p.x += o.x - rubber(o.x, size.x);
        p.y += o.y - rubber(o.y, size.y);
    }
    setContentPosition(p);
}

void UIScrollArea::endDrag() {
    dragging_ = false;
}

void UIScrollArea::scrollBy(Vec2 notches) {
    Vec2 d{0, 0};
    if (vertical) {
        d.y = -notches.y * scrollSensitivity; // away from the player shows what lies above
        if (horizontal) {
            d.x = -notches.x * scrollSensitivity;
        }
    } else if (horizontal) {
        // With no vertical axis to serve, an ordinary wheel's y scrolls sideways: one notch away
        // from the player moves the content right by scrollSensitivity.
        d.x = (notches.y - notches.x) * scrollSensitivity;
    }
    Vec2 p = contentPosition() + d;
    if (movementType != ScrollMovement::Unrestricted) {
        p += boundsOffset(p);
    }
    velocity_ = {0, 0};
    setContentPosition(p);
}

void UIScrollArea::update() {
    if (!contentRect()) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    Vec2 p = contentPosition();
    // The drag branch divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) {
        return;
    }
    if (dragging_) {
        if (hasPrevious_) {
            const Vec2 measured = (p - previous_) / dt;
            // Blends each sample in, so one uneven frame does not decide the flick: at dt = 0.02 a
            // fifth of the difference is taken, and from 0.1 upwards all of it.
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        }
    } else {
        const Vec2 o = boundsOffset(p);
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && o[axis] != 0) {
                const float target = p[axis] + o[axis];
                p[axis] = smoothDamp(p[axis], target, velocity_[axis], elasticity, dt);
                if (std::abs(p[axis] - target) < 0.01f) {
                    p[axis] = target;
                    velocity_[axis] = 0;
                }
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: two steps of half a
                // second lose as much as one of a second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < kRestSpeed) {
                    velocity_[axis] = 0;
                }
                p[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Checked again after the glide step, which may have passed an end; only the axis that
            // hit it loses its speed.
            const Vec2 back = boundsOffset(p);
            for (int axis = 0; axis < 2; ++axis) {
                if (back[axis] != 0) {
                    p[axis] += back[axis];
                    velocity_[axis] = 0;
                }
            }
        }
        setContentPosition(p);
    }
    // Recorded outside drags too, so the first sample of a drag is measured from the latest
    // position.
    previous_ = p;
    hasPrevious_ = true;
}

void UIScrollArea::describe(Describe& d) {
    d.field("content", content);
    d.field("horizontal", horizontal);
    d.field("vertical", vertical);
    d.field("movementType", movementType);
    d.field("elasticity", elasticity);
    d.field("inertia", inertia);
    d.field("decelerationRate", decelerationRate);
    d.field("scrollSensitivity", scrollSensitivity);
}

} // namespace jobsite
