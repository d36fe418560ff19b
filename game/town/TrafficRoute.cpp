/*
 * Measures a closed lane once in awake, then answers questions about any distance along it from
 * those tables. The queries wrap the distance first and find the piece it falls on, so a car may
 * ask past the end or behind the start. Points moved after awake, or a moved route object, change
 * nothing until awake runs again. Lamp reading for the stop lines is here too.
 */
#include "game/town/TrafficRoute.h"

#include "engine/scene/Transform.h"
#include "game/world/TrafficLightsEU.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The table is flat: six entries per mode, three lamps for each direction. Mode 2, direction 1,
// lamp 0 reads entry 2 * 6 + 1 * 3 + 0 = 15. An index outside the table counts as a dark lamp.
bool lit(const TrafficLightsEU& head, int lamp) {
    const auto& table = head.traffic_lights_status_table;
    const int i =
        head.traffic_lights_mode * 6 + static_cast<int>(head.crossway_direction) * 3 + lamp;
    return i >= 0 && i < static_cast<int>(table.size()) && table[static_cast<std::size_t>(i)] != 0;
}

} // namespace

SignalAspect aspectOf(const TrafficLightsEU& head) {
    const bool red = lit(head, 0), yellow = lit(head, 1), green = lit(head, 2);
    if (red) {
        return SignalAspect::Stop; // red, and red with yellow
    }
    if (yellow && !green && head.traffic_lights_mode < 8) {
        return SignalAspect::StopIfAble;
    }
    // Green, or a head blinking or dark: the crossing is unsignalled and cars go.
    return SignalAspect::Go;
}

void TrafficStop::describe(Describe& d) {
    d.field("point", point);
    d.field("light", light);
}

void TrafficRoute::describe(Describe& d) {
    d.field("points", points);
    d.field("speedLimit", speedLimit);
    d.field("lateralAccel", lateralAccel);
    d.field("stops", stops);
}

// The tables are sized before the early return, so a lane too short to have bends still has an
// entry per point, with no turn and the full speed limit.
void TrafficRoute::awake() {
    const std::size_t n = points.size();
    world_.clear();
    along_.assign(n, 0);
    turn_.assign(n, 0);
    pointSpeed_.assign(n, speedLimit);
    for (const Vec3& p : points) {
        world_.push_back(transform().transformPoint(p));
    }
    length_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        along_[i] = length_;
        // The modulo adds the piece from the last point back to the first. Heights are left out,
        // so distances are measured on the ground plan.
        length_ += glm::length(flat(world_[(i + 1) % n] - world_[i]));
    }
    if (n < 3 || length_ <= 0) {
        return;
    }
    // A point's speed from the bend it makes with its neighbours: v = sqrt(a * r), the radius
    // from the turn and the mean of the two pieces beside it (where a bend meets a straight
    // the lane hardly curves).
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 in = flat(world_[i] - world_[(i + n - 1) % n]);
        const Vec3 out = flat(world_[(i + 1) % n] - world_[i]);
        const float li = glm::length(in), lo = glm::length(out);
        if (li <= 0 || lo <= 0) {
            continue;
        }
        // Rounding can push the dot product just past 1, where acos would return NaN.
        const float c = std::clamp(glm::dot(in / li, out / lo), -1.0f, 1.0f);
        const float angle = std::acos(c);
        turn_[i] = angle * math::kRadToDeg;
        if (angle > 1e-3f) {
            // Arc length over angle: two 10 m pieces meeting at 90 degrees (1.571 rad) give a
            // radius of 6.4 m, and at 1.8 m/s² a speed of about 3.4 m/s.
            const float radius = (li + lo) / 2 / angle;
            pointSpeed_[i] = std::min(speedLimit, std::sqrt(lateralAccel * radius));
        }
    }
}

float TrafficRoute::wrap(float s) const {
    if (length_ <= 0) {
        return 0;
    }
    s = std::fmod(s, length_);
    // fmod keeps the sign of s: on a 100 m lane, -5 stays -5 and becomes 95 here.
    return s < 0 ? s + length_ : s;
}

int TrafficRoute::segmentAt(float s) const {
    // The last point at or before s.
    auto it = std::upper_bound(along_.begin(), along_.end(), s);
    // With points at 0, 10 and 20, s = 10 gives 1: a point belongs to the piece it starts.
    return static_cast<int>(std::max<std::ptrdiff_t>(0, (it - along_.begin()) - 1));
}

Vec3 TrafficRoute::positionAt(float s) const {
    if (world_.empty()) {
        return transform().position();
    }
    s = wrap(s);
    const int i = segmentAt(s);
    const std::size_t a = static_cast<std::size_t>(i), b = (a + 1) % world_.size();
    // The closing piece has no later entry in along_ to end at, so it ends at the lane's length.
    const float piece = (b == 0 ? length_ : along_[b]) - along_[a];
    const float t = piece > 0 ? (s - along_[a]) / piece : 0;
    return world_[a] + (world_[b] - world_[a]) * t;
}

Vec3 TrafficRoute::directionAt(float s) const {
    if (world_.size() < 2) {
        return transform().forward();
    }
    const int i = segmentAt(wrap(s));
    const std::size_t a = static_cast<std::size_t>(i), b = (a + 1) % world_.size();
    const Vec3 d = flat(world_[b] - world_[a]);
    const float l = glm::length(d);
    return l > 0 ? d / l : Vec3(0, 0, 1);
}

float TrafficRoute::allowedSpeed(float s, float braking, float lookahead) const {
    float v = speedLimit;
    if (world_.size() < 3) {
        return v;
    }
    s = wrap(s);
    const std::size_t n = world_.size();
    const std::size_t i = static_cast<std::size_t>(segmentAt(s));
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t j = (i + k) % n;
        float ahead = along_[j] - s;
        if (ahead < 0) {
            ahead += length_;
        }
        if (ahead > lookahead) {
            break;
        }
        // From v² = u² + 2bd: a bend taken at 3 m/s, 8 m ahead, with braking of 2.5 allows sqrt(9
        // + 40) = 7 m/s now. The lowest such limit wins.
        v = std::min(v, std::sqrt(pointSpeed_[j] * pointSpeed_[j] + 2 * braking * ahead));
    }
    return v;
}

float TrafficRoute::stopDistance(const TrafficStop& stop) const {
    if (along_.empty()) {
        return 0;
    }
    const int i = std::clamp(stop.point, 0, static_cast<int>(along_.size()) - 1);
    return along_[static_cast<std::size_t>(i)];
}

bool TrafficRoute::straightAround(float s, float span, float degrees) const {
    for (std::size_t i = 0; i < along_.size(); ++i) {
        float d = std::fabs(along_[i] - wrap(s));
        // The shorter way round the loop: on a 100 m lane, a point at 95 is 10 m from s = 5, not
        // 90.
        d = std::min(d, length_ - d);
        if (d <= span && turn_[i] >= degrees) {
            return false;
        }
    }
    return true;
}

} // namespace jobsite::game
