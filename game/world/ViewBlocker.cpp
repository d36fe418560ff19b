#include "game/world/ViewBlocker.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jobsite::game {
namespace {

// Kept by enable and disable rather than found each frame: the cameras ask every frame, and a
// walk over the town's objects would cost more than the rays.
std::vector<const ViewBlocker*>& live() {
    static std::vector<const ViewBlocker*> blockers;
    return blockers;
}

// Entry distance of origin + t * direction into the box of half size `half` at the origin,
// all in the box's frame; nothing when it misses, starts inside or enters beyond `reach`.
bool entry(Vec3 origin, Vec3 direction, Vec3 half, float reach, float& t) {
    float enter = -1e30f;
    float leave = 1e30f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < 1e-9f) {
            if (origin[i] < -half[i] || origin[i] > half[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-half[i] - origin[i]) / direction[i];
        float t2 = (half[i] - origin[i]) / direction[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    if (enter > leave || enter < 0 || enter > reach) {
        return false;
    }
    t = enter;
    return true;
}

} // namespace

void ViewBlocker::describe(Describe& d) {
    d.field("size", size);
    d.field("center", center);
}

void ViewBlocker::onEnable() {
    auto& all = live();
    if (std::find(all.begin(), all.end(), this) == all.end()) {
        all.push_back(this);
    }
}

void ViewBlocker::onDisable() {
    leave();
}

ViewBlocker::~ViewBlocker() {
    leave();
}

void ViewBlocker::leave() {
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float ViewBlocker::nearest(Vec3 origin, Vec3 direction, float reach) {
    float best = reach;
    for (const ViewBlocker* blocker : live()) {
        const Transform& t = blocker->transform();
        const Vec3 scale = t.lossyScale();
        if (std::fabs(scale.x * scale.y * scale.z) < 1e-9f) {
            continue; // squashed flat: nothing to enter
        }
        const Quat toLocal = glm::inverse(t.rotation());
        // Scaled into the frame where the box is `size` at `center`; distances along the ray
        // stay world metres since the direction is not normalised there.
        const Vec3 o = toLocal * (origin - t.position()) / scale - blocker->center;
        const Vec3 d = toLocal * direction / scale;
        float hit = 0;
        if (entry(o, d, blocker->size * 0.5f, best, hit)) {
            best = hit;
        }
    }
    return best;
}

} // namespace jobsite::game
