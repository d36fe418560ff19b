#include "game/world/ViewClearance.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/world/ViewBlocker.h"

#include <algorithm>
#include <array>

namespace jobsite::game::view {
namespace {
constexpr int kMaxSkips = 16;      // bodies stepped through on the way out (a machine's parts)
constexpr float kSkipGap = 0.01f;  // metres past a skipped hit
constexpr float kHalfWidth = 0.3f; // metres: the near plane's half width, and a little more
constexpr float kHalfHeight = 0.2f;
constexpr float kMargin = 0.35f; // metres kept between the near plane and a surface
constexpr float kSlender = 0.6f; // metres: thinner than this both ways, a post or a trunk

// A lamp post, a traffic light's pole or a tree's trunk: the camera would jump in and out as
// it passed behind one, so the view goes through them instead.
bool slender(const Collider& c) {
    const ColliderShape s = c.shape(c.transform().lossyScale());
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const Vec3 size = s.halfExtents * 2.0f;
        const int thin = (size.x < kSlender) + (size.y < kSlender) + (size.z < kSlender);
        return thin >= 2;
    }
    case ColliderShape::Kind::Sphere:
        return 2 * s.radius < kSlender;
    case ColliderShape::Kind::Capsule:
    case ColliderShape::Kind::Cylinder:
        return 2 * s.radius < kSlender;
    case ColliderShape::Kind::None:
        break;
    }
    return false;
}
} // namespace

float firstStaticHit(Vec3 origin, Vec3 direction, float reach) {
    float travelled = 0;
    for (int i = 0; i <= kMaxSkips && travelled < reach; ++i) {
        auto hit = Physics::raycast(origin + direction * travelled, direction, reach - travelled);
        if (!hit) {
            return reach;
        }
        if (!hit->rigidbody && !(hit->collider && slender(*hit->collider))) {
            return travelled + hit->distance;
        }
        travelled += hit->distance + kSkipGap;
    }
    return reach;
}

float clearDistance(Vec3 target, Vec3 back, Vec3 right, Vec3 up, float wanted) {
    if (!(wanted > kMinDistance)) {
        return wanted;
    }
    const float reach = wanted + kMargin;
    const std::array<Vec3, 5> offsets = {
        Vec3(0), right * kHalfWidth + up * kHalfHeight, right * kHalfWidth - up * kHalfHeight,
        -right * kHalfWidth + up * kHalfHeight, -right * kHalfWidth - up * kHalfHeight};
    float free = reach;
    for (const Vec3& offset : offsets) {
        const Vec3 from = target + offset;
        free = std::min(free, firstStaticHit(from, back, free));
        free = std::min(free, ViewBlocker::nearest(from, back, free));
    }
    return std::clamp(free - kMargin, kMinDistance, wanted);
}

} // namespace jobsite::game::view
