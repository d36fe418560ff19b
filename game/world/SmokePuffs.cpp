/*
 * Keeps one climbed distance per child and derives each puff's position and size from it alone.
 * start spaces the distances evenly; update advances and wraps them.
 */
#include "game/world/SmokePuffs.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace jobsite::game {

void SmokePuffs::describe(Describe& d) {
    d.field("riseSpeed", riseSpeed);
    d.field("height", height);
    d.field("drift", drift);
    d.field("startSize", startSize);
    d.field("endSize", endSize);
}

void SmokePuffs::start() {
    const int n = transform().childCount();
    climbed_.assign(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        // With height 4 and four children the puffs begin at 0, 1, 2 and 3.
        climbed_[static_cast<std::size_t>(i)] =
            height * static_cast<float>(i) / static_cast<float>(n);
    }
}

void SmokePuffs::update() {
    // A zero height would break both the remainder and the division below.
    if (height <= 0) {
        return;
    }
    const float climb = riseSpeed * Time::deltaTime();
    // Children added or removed since start must not push the index past either list.
    const std::size_t n =
        std::min(climbed_.size(), static_cast<std::size_t>(transform().childCount()));
    for (std::size_t i = 0; i < n; ++i) {
        float& c = climbed_[i];
        // The remainder carries the overshoot on: 3.9 plus 0.2 restarts at 0.1.
        c = std::fmod(c + climb, height);
        const float t = c / height;
        Transform& puff = *transform().child(static_cast<int>(i));
        puff.setLocalPosition(Vec3(0, c, 0) + drift * c);
        const float size = startSize + (endSize - startSize) * t;
        puff.setLocalScale(Vec3(size));
    }
}

} // namespace jobsite::game
