#pragma once
// A piece of scenery that is drawn but has no collider (a tree's crown, a roof, the lift's
// header) and that the cameras must not enter: a box in the object's own frame, placed like a
// BoxCollider's. Only the cameras' clearance rays see it; machines pass through as before.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class ViewBlocker : public Behaviour {
public:
    Vec3 size{1, 1, 1};   // metres, in the object's frame (its scale applies)
    Vec3 center{0, 0, 0}; // metres, in the object's frame

    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;
    ~ViewBlocker() override;

    // Distance along `direction` (unit length) from `origin` to the nearest entry into an
    // enabled blocker, or `reach` when none is entered within it. A ray starting inside a
    // blocker does not see that one.
    static float nearest(Vec3 origin, Vec3 direction, float reach);

private:
    void leave();
};

} // namespace jobsite::game
