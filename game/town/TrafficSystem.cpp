#include "game/town/TrafficSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIText.h"
#include "game/town/TrafficCar.h"
#include "game/town/TrafficRoute.h"
#include "game/vehicles/WheelDrive.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {

// Metres above the road a car looks ahead at, closer than the thinnest frame or deck a
// machine stands on (a lorry's is half a metre, a trailer's a fifth at 1.5 m); its corners
// look at the first only.
constexpr float kLookHeights[] = {1.0f, 0.45f, 0.75f, 1.3f, 1.55f};
constexpr float kSensorHeight = 1.0f; // the one height it looks sideways at
constexpr float kLookFor = 80;        // metres ahead a stop line is heeded

Vec3 leftOf(Vec3 dir) {
    return {-dir.z, 0, dir.x};
}

// The traffic car a body belongs to, if any.
const TrafficCar* carOf(const RigidBody* body) {
    return body ? body->object().getComponent<TrafficCar>() : nullptr;
}

// The body met on the way from `from` to `to`, with how far along (metres); the town's fixed
// parts are no bodies, so a look past a wall's edge finds nothing.
const RigidBody* bodyBetween(Vec3 from, Vec3 to, float& distance) {
    const Vec3 ray = to - from;
    const float length = glm::length(ray);
    RaycastHit hit;
    if (length <= 0 || !Physics::raycast(from, ray / length, hit, length)) {
        return nullptr;
    }
    distance = hit.distance;
    return hit.rigidbody;
}

// Something standing in the way that is not one of the town's cars.
bool strangerBetween(Vec3 from, Vec3 to) {
    float distance = 0;
    const RigidBody* body = bodyBetween(from, to, distance);
    return body && !carOf(body);
}

uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

void TrafficSystem::describe(Describe& d) {
    d.field("routes", routes);
    d.field("cars", cars);
    d.field("carsPerQuality", carsPerQuality);
    d.field("spacing", spacing);
    d.field("machineClear", machineClear);
    d.field("zoneMargin", zoneMargin);
    d.field("minGap", minGap);
    d.field("headway", headway);
    d.field("passAfter", passAfter);
    d.field("passSpeed", passSpeed);
    d.field("laneWidth", laneWidth);
    d.field("relocateAfter", relocateAfter);
    d.field("noticePanel", noticePanel);
    d.field("notice", notice);
    d.field("noticeSeconds", noticeSeconds);
    d.field("driving", driving);
    d.field("redLightsRun", redLightsRun);
}

void TrafficSystem::start() {
    // Its own generator, from the run's seed: placing cars draws nothing from the game's.
    rng_ = Random::lastSeed() ^ 0x7472616666696300ull;
    closed_.assign(routes.size(), false);
    for (auto& car : cars) {
        if (car) {
            car->object().setActive(false);
            car->holding = "parked";
        }
    }
    driving = 0;
    if (noticePanel) {
        noticePanel->setActive(false);
    }
}

float TrafficSystem::draw() {
    return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1ull << 24);
}

int TrafficSystem::wanted() const {
    if (!Application::traffic() || carsPerQuality.empty()) {
        return 0;
    }
    const int level =
        std::clamp(Application::qualityLevel(), 0, static_cast<int>(carsPerQuality.size()) - 1);
    return std::clamp(carsPerQuality[static_cast<std::size_t>(level)], 0,
                      static_cast<int>(cars.size()));
}

void TrafficSystem::keepClear(Vec3 centre, float radius) {
    zones_.push_back({centre, radius + zoneMargin});
}

void TrafficSystem::closeLanesThroughZones() {
    for (const Zone& zone : zones_) {
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const TrafficRoute* route = routes[i].get();
            if (!route || closed_[i]) {
                continue;
            }
            for (float s = 0; s < route->length(); s += 2) {
                const Vec3 p = route->positionAt(s);
                const float dx = p.x - zone.centre.x, dz = p.z - zone.centre.z;
                if (dx * dx + dz * dz <= zone.radius * zone.radius) {
                    closed_[i] = true;
                    break;
                }
            }
        }
    }
}

bool TrafficSystem::placeOne(TrafficCar& car, int routeIndex) {
    TrafficRoute* route = routes[static_cast<std::size_t>(routeIndex)].get();
    if (!route || route->length() <= 0) {
        return false;
    }
    std::vector<Vec3> machines;
    for (WheelDrive* drive : findAll<WheelDrive>()) {
        machines.push_back(drive->transform().position());
    }
    for (int attempt = 0; attempt < 24; ++attempt) {
        const float at = draw() * route->length();
        bool clear = true;
        for (auto& other : cars) {
            if (other && other.get() != &car && other->object().activeSelf() &&
                other->route.get() == route) {
                float d = std::fabs(route->wrap(other->distance - at));
                d = std::min(d, route->length() - d);
                clear = clear && d >= spacing;
            }
        }
        const Vec3 p = route->positionAt(at);
        for (const Vec3& m : machines) {
            const float dx = m.x - p.x, dz = m.z - p.z;
            clear = clear && dx * dx + dz * dz >= machineClear * machineClear;
        }
        if (clear) {
            car.place(*route, at);
            car.object().setActive(true);
            return true;
        }
    }
    return false;
}

void TrafficSystem::arrange(int want) {
    std::vector<int> open;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (!closed_[i]) {
            open.push_back(static_cast<int>(i));
        }
    }
    if (open.empty()) {
        want = 0;
    }
    int on = 0;
    for (auto& car : cars) {
        if (!car) {
            continue;
        }
        if (car->object().activeSelf()) {
            if (on >= want) {
                car->object().setActive(false);
                car->holding = "parked";
            } else {
                ++on;
            }
        }
    }
    for (std::size_t i = 0; i < cars.size() && on < want; ++i) {
        TrafficCar* car = cars[i].get();
        if (car && !car->object().activeSelf() &&
            placeOne(*car, open[static_cast<std::size_t>(on) % open.size()])) {
            ++on;
        }
    }
    driving = on;
}

void TrafficSystem::fixedUpdate() {
    if (!zonesChecked_) {
        // Levels name their zones as they start, before this first step.
        zonesChecked_ = true;
        closeLanesThroughZones();
    }
    const int want = wanted();
    if (want != driving) {
        arrange(want);
    }
    const float dt = Time::fixedDeltaTime();
    for (auto& car : cars) {
        if (car && car->object().activeInHierarchy()) {
            drive(*car, dt);
        }
    }
}

TrafficSystem::Hit TrafficSystem::lookAhead(const TrafficCar& car, float lateral,
                                            float reach) const {
    // Along the lane piece by piece, so that no look cuts a corner across the other lane:
    // the whole width close by, the middle further on.
    constexpr float kPiece = 8;
    Hit best;
    const TrafficRoute& route = *car.route;
    const float span = car.width / 2 + 0.25f;  // a hand's breadth beyond its flanks
    const float front = car.length / 2 + 0.3f; // clear of its own body
    auto at = [&](float ahead, float side) {
        const float s = car.distance + front + ahead;
        return route.positionAt(s) + leftOf(route.directionAt(s)) * (lateral + side);
    };
    for (float done = 0; done < reach && !best.found; done += kPiece) {
        const float piece = std::min(kPiece, reach - done);
        const bool near = done < 2 * kPiece;
        for (float side : {0.0f, -span, span}) {
            for (float height : kLookHeights) {
                if (side != 0 && (!near || height != kSensorHeight)) {
                    break;
                }
                const Vec3 lift(0, height, 0);
                const Vec3 from = at(done, side) + lift;
                const Vec3 to = at(done + piece, side) + lift;
                float along = 0;
                const RigidBody* body = bodyBetween(from, to, along);
                if (!body) {
                    continue; // the town itself: its lanes run clear of walls
                }
                const TrafficCar* other = carOf(body);
                if (other && other->route.get() == car.route.get()) {
                    continue; // the car ahead on this lane is kept to by distance
                }
                const float d = done + along * piece / glm::length(to - from) + 0.3f;
                if (d < best.distance) {
                    best.distance = d;
                    best.found = true;
                }
            }
        }
    }
    return best;
}

bool TrafficSystem::otherLaneClear(const TrafficCar& car, float ahead) const {
    if (lookAhead(car, laneWidth, ahead).found) {
        return false;
    }
    const TrafficRoute& route = *car.route;
    const Vec3 here = route.positionAt(car.distance);
    const Vec3 dir = route.directionAt(car.distance);
    const Vec3 left = leftOf(dir);
    for (const auto& other : cars) {
        if (!other || other.get() == &car || !other->object().activeInHierarchy()) {
            continue;
        }
        const Vec3 d = other->transform().position() - here;
        const float along = glm::dot(d, dir), across = glm::dot(d, left);
        // Oncoming cars need the way twice: theirs and ours.
        if (along > -10 && along < ahead * 2 && std::fabs(across - laneWidth) < 2.5f) {
            return false;
        }
    }
    return true;
}

bool TrafficSystem::bodyBeside(const TrafficCar& car) const {
    const TrafficRoute& route = *car.route;
    const Vec3 dir = route.directionAt(car.distance);
    const Vec3 right = -leftOf(dir);
    const Vec3 centre =
        route.positionAt(car.distance) + leftOf(dir) * car.lateral + Vec3(0, kSensorHeight, 0);
    for (float along : {-car.length / 2, 0.0f, car.length / 2}) {
        const Vec3 from = centre + dir * along + right * (car.width / 2 + 0.1f);
        if (strangerBetween(from, from + right * laneWidth)) {
            return true;
        }
    }
    return false;
}

bool TrafficSystem::bodyInLaneAlongside(const TrafficCar& car) const {
    // Both ways along its own lane from behind its tail to past its nose: a ray that starts
    // inside a body does not see it, the one coming the other way does.
    const TrafficRoute& route = *car.route;
    const Vec3 tail = route.positionAt(car.distance - car.length / 2 - 1);
    const Vec3 nose = route.positionAt(car.distance + car.length / 2 + 3);
    for (float height : kLookHeights) {
        const Vec3 lift(0, height, 0);
        if (strangerBetween(tail + lift, nose + lift) ||
            strangerBetween(nose + lift, tail + lift)) {
            return true;
        }
    }
    return false;
}

void TrafficSystem::drive(TrafficCar& car, float dt) {
    if (!car.route || car.route->length() <= 0) {
        return;
    }
    TrafficRoute& route = *car.route;
    const float v = car.speed;
    const bool passing = car.holding == "passing";
    float v0 = std::min(car.cruiseSpeed, route.allowedSpeed(car.distance, car.braking, 60));
    if (passing || car.lateral > 0.05f) {
        // A crawl while it moves across, then the pass at walking pace.
        const bool across = std::fabs(car.lateral - (passing ? laneWidth : 0)) > 0.3f;
        v0 = std::min(v0, across ? 1.0f : passSpeed);
    }

    float gap = 1e9f, closing = 0;
    std::string holding = "free";
    for (const auto& other : cars) {
        if (!other || other.get() == &car || other->route.get() != &route ||
            !other->object().activeInHierarchy()) {
            continue;
        }
        const float ahead = route.wrap(other->distance - car.distance);
        const float g = ahead - (car.length + other->length) / 2;
        if (ahead > 0 && g < gap) {
            gap = g;
            closing = v - other->speed;
            holding = "car";
        }
    }
    for (const TrafficStop& stop : route.stops) {
        if (!stop.light) {
            continue;
        }
        const float toLine = route.wrap(route.stopDistance(stop) - car.distance) - car.length / 2;
        if (toLine < 0 || toLine > kLookFor) {
            continue; // its nose is over the line already, or the line is far
        }
        const SignalAspect aspect = aspectOf(*stop.light);
        // Yellow: stop when that asks no more than the car's usual braking.
        const bool stopHere = aspect == SignalAspect::Stop || (aspect == SignalAspect::StopIfAble &&
                                                               v * v <= 2 * car.braking * toLine);
        // The line stands for a car standing just past it: the nose stops half a metre short.
        const float asGap = toLine - 0.5f + minGap;
        if (stopHere && asGap < gap) {
            gap = std::max(0.0f, asGap);
            closing = v;
            holding = "light";
        }
    }
    const float reach = std::min(40.0f, minGap + v * headway + v * v / (2 * car.braking) + 8);
    const Hit body = lookAhead(car, car.lateral, reach);
    if (body.found && body.distance < gap) {
        gap = body.distance;
        closing = v;
        holding = "obstacle";
    }

    // The intelligent driver model's acceleration.
    const float a = car.acceleration, b = car.braking;
    float accel = a * (1 - std::pow(v / std::max(v0, 0.1f), 4.0f));
    if (gap < 1e8f) {
        const float wantedGap =
            minGap + std::max(0.0f, v * headway + v * closing / (2 * std::sqrt(a * b)));
        const float ratio = wantedGap / std::max(gap, 0.05f);
        accel -= a * ratio * ratio;
    }
    accel = std::clamp(accel, -3 * b, a);
    float nv = std::max(0.0f, v + accel * dt);
    // The model only nears its stopping gap; a car that has reached it stands.
    if (gap <= minGap + 0.2f && nv < 1.0f) {
        nv = 0;
    }
    car.speed = nv;
    car.distance = route.wrap(car.distance + nv * dt);

    // Held by something standing that is not traffic: wait, then go round, then leave.
    if (holding == "obstacle" && nv < 0.3f) {
        car.waited += dt;
    } else if (holding != "obstacle") {
        car.waited = 0;
    }
    float wantLateral = 0;
    if (passing) {
        wantLateral = laneWidth;
        // Back into its lane once nothing stands ahead in it or beside the car any more.
        if (car.lateral >= laneWidth - 0.05f && !bodyBeside(car) && !bodyInLaneAlongside(car)) {
            holding = "free";
            car.waited = 0;
            wantLateral = 0;
        } else {
            holding = "passing";
        }
    } else if (car.waited > passAfter && route.straightAround(car.distance, 30, 15) &&
               otherLaneClear(car, 30)) {
        holding = "passing";
        wantLateral = laneWidth;
    }
    car.lateral = math::moveTowards(car.lateral, wantLateral, 1.5f * dt);
    car.holding = holding;
    if (car.waited > relocateAfter) {
        // Nothing gives way: it leaves for another part of the town.
        const int index = static_cast<int>(
            std::find_if(routes.begin(), routes.end(),
                         [&](const Ref<TrafficRoute>& r) { return r.get() == &route; }) -
            routes.begin());
        car.object().setActive(false);
        if (!placeOne(car, index)) {
            car.holding = "parked";
            --driving;
        }
        return;
    }
    car.applyPose();
}

void TrafficSystem::redLightRun(SceneObject& machine, const std::string& crossing) {
    // A machine is several colliders: it runs a light once however many of them go in.
    const float now = Time::time();
    if (&machine == lastRunner_ && now - lastRunTime_ < 5) {
        return;
    }
    lastRunner_ = &machine;
    lastRunTime_ = now;
    ++redLightsRun;
    logLine("traffic: " + machine.path() + " ran a red light at " + crossing);
    if (notice) {
        notice->text = "Red light! Wait for green at the crossing.";
    }
    if (noticePanel) {
        noticePanel->setActive(true);
        noticeLeft_ = noticeSeconds;
    }
}

void TrafficSystem::update() {
    if (noticeLeft_ > 0) {
        noticeLeft_ -= Time::unscaledDeltaTime();
        if (noticeLeft_ <= 0 && noticePanel) {
            noticePanel->setActive(false);
        }
    }
}

} // namespace jobsite::game
