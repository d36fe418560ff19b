#include "game/vehicles/MachineRecovery.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicles/Trailer.h"
#include "game/vehicles/WheelDrive.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {

// Heading in degrees from the forward axis seen from above: forward (0, 0, 1) gives 0 and (1, 0,
// 0) gives 90.
float yawOf(Quat rotation) {
    const Vec3 f = rotation * math::kForward;
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

// The trailer's body when it is coupled to `truck`, else null.
RigidBody* towedBy(const Trailer& trailer, const RigidBody& truck) {
    const ConfigurableJoint* joint = trailer.trailerJoint.get();
    if (!joint || joint->connectedBody() != &truck) {
        return nullptr;
    }
    return joint->object().getComponent<RigidBody>();
}

bool standsOnItsWheels(const WheelDrive& drive, const Transform& body) {
    // The y of the rotated up axis is the cosine of the tilt, so 0.9 allows about 25 degrees.
    if ((body.rotation() * math::kUp).y < 0.9f) {
        return false;
    }
    // Stays false for a drive without wheels, which would otherwise pass untested.
    bool any = false;
    for (const auto* side : {&drive.WColForward, &drive.WColBack}) {
        for (const Ref<WheelCollider>& wheel : *side) {
            const WheelCollider* w = wheel.get();
            if (!w || !w->isGrounded()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

// An upright machine is recovered to a safe place at least this far from where it stands
// (metres), found among the places of about the last kEarlierPlaces / 2 seconds.
constexpr float kClearDistance = 4.0f;
constexpr std::size_t kEarlierPlaces = 40;

} // namespace

void MachineRecovery::describe(Describe& d) {
    d.field("recoverKey", recoverKey);
    d.field("fallHeight", fallHeight);
    d.field("boundsCenter", boundsCenter);
    d.field("boundsSize", boundsSize);
    d.field("safeInterval", safeInterval);
    d.field("lift", lift);
    d.field("recoveries", recoveries);
    d.handler("Recover", &MachineRecovery::Recover);
}

void MachineRecovery::fixedUpdate() {
    sinceSample_ += Time::fixedDeltaTime();
    const bool sample = sinceSample_ >= safeInterval;
    if (sample) {
        sinceSample_ = 0;
    }
    // The scene walk twice a second, not every step: a town is thousands of objects.
    if (sample || !scanned_) {
        scanned_ = true;
        machines_.clear();
        for (WheelDrive* drive : findAll<WheelDrive>()) {
            machines_.emplace_back(drive);
        }
        trailers_.clear();
        for (Trailer* trailer : findAll<Trailer>()) {
            trailers_.emplace_back(trailer);
        }
    }
    for (const Ref<WheelDrive>& machine : machines_) {
        WheelDrive* drive = machine.get();
        if (!drive || !drive->rg) {
            continue;
        }
        if (drive->enabled()) {
            lastDriven_ = Ref<WheelDrive>(drive);
        }
        Safe& safe = safeOf(*drive);
        const Transform& body = drive->rg->transform();
        if (outside(body.position())) {
            logLine(drive->object().path() + ": off the play area, recovered");
            putBack(safe, safe.latest);
        } else if (sample && standsOnItsWheels(*drive, body)) {
            safe.latest.position = body.position();
            safe.latest.yaw = yawOf(body.rotation());
            noteTowed(safe.latest, *drive->rg, body);
            if (safe.earlier.size() == kEarlierPlaces) {
                safe.earlier.erase(safe.earlier.begin());
            }
            safe.earlier.push_back(safe.latest);
        }
    }
}

void MachineRecovery::update() {
    if (Input::getKeyDown(recoverKey)) {
        Recover();
    }
}

void MachineRecovery::Recover() {
    WheelDrive* drive = lastDriven_.get();
    if (!drive) {
        for (WheelDrive* d : findAll<WheelDrive>()) {
            if (d->enabled() || !drive) {
                drive = d;
            }
        }
    }
    if (!drive || !drive->rg) {
        return;
    }
    const Safe& safe = safeOf(*drive);
    const Transform& body = drive->rg->transform();
    if (standsOnItsWheels(*drive, body)) {
        // Upright, so the latest safe place is where it stands, stuck: back along the way.
        for (auto place = safe.earlier.rbegin(); place != safe.earlier.rend(); ++place) {
            if (glm::distance(place->position, body.position()) >= kClearDistance) {
                putBack(safe, *place);
                return;
            }
        }
    }
    putBack(safe, safe.latest);
}

MachineRecovery::Safe& MachineRecovery::safeOf(WheelDrive& drive) {
    for (Safe& s : safe_) {
        if (s.drive.get() == &drive) {
            return s;
        }
    }
    // Never seen standing yet: where it is now, upright. A machine placed by content starts on
    // its wheels, so this is its start.
    const Transform& body = drive.rg->transform();
    safe_.push_back({Ref<WheelDrive>(&drive), {body.position(), yawOf(body.rotation()), {}}, {}});
    return safe_.back();
}

void MachineRecovery::noteTowed(Place& place, const RigidBody& truckBody, const Transform& truck) {
    place.towed.clear();
    const Quat toTruck = glm::inverse(truck.rotation());
    for (const Ref<Trailer>& t : trailers_) {
        const Trailer* trailer = t.get();
        const RigidBody* body = trailer ? towedBy(*trailer, truckBody) : nullptr;
        if (!body) {
            continue;
        }
        const Transform& frame = body->transform();
        if ((frame.rotation() * math::kUp).y < 0.9f) {
            continue; // a rig with its trailer on its side is no place to come back to
        }
        place.towed.push_back(
            {t, toTruck * (frame.position() - truck.position()), toTruck * frame.rotation()});
    }
}

void MachineRecovery::putBack(const Safe& safe, const Place& place) {
    ++recoveries;
    RigidBody& body = *safe.drive->rg;
    const Vec3 position = place.position + Vec3(0, lift, 0);
    const Quat rotation = math::fromEuler(0, place.yaw, 0);
    // Where each body goes, worked out before any moves (the straight line-up reads the poses).
    struct Move {
        RigidBody* body;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Move> moves;
    for (const Ref<Trailer>& t : trailers_) {
        Trailer* trailer = t.get();
        RigidBody* towed = trailer ? towedBy(*trailer, body) : nullptr;
        if (!towed) {
            continue;
        }
        Vec3 relPosition{0};
        Quat relRotation{1, 0, 0, 0};
        auto noted = std::find_if(place.towed.begin(), place.towed.end(),
                                  [&](const Towed& w) { return w.trailer.get() == trailer; });
        if (noted != place.towed.end()) {
            relPosition = noted->position;
            relRotation = noted->rotation;
        } else if (trailer->pointTruck && trailer->pointTrailer) {
            // Coupled since the truck last stood: straight behind, kingpin on the coupling.
            const Transform& truck = body.transform();
            const Transform& frame = towed->transform();
            const Vec3 coupling = glm::inverse(truck.rotation()) *
                                  (trailer->pointTruck->transform().position() - truck.position());
            const Vec3 kingpin = glm::inverse(frame.rotation()) *
                                 (trailer->pointTrailer->transform().position() - frame.position());
            relPosition = coupling - kingpin;
        } else {
            // Nothing to line it up by: let it go rather than drag it across the town.
            logLine(trailer->object().path() + ": no coupling points; uncoupled and left");
            trailer->key_joinTrailer_Bool = true;
            trailer->JointTrailerTruckOFF();
            continue;
        }
        moves.push_back({towed, position + rotation * relPosition, rotation * relRotation});
    }
    moves.push_back({&body, position, rotation});
    for (const Move& m : moves) {
        m.body->transform().setPositionAndRotation(m.position, m.rotation);
        m.body->setVelocity(Vec3(0));
        m.body->setAngularVelocity(Vec3(0));
        m.body->wakeUp();
    }
}

bool MachineRecovery::outside(Vec3 p) const {
    if (p.y < fallHeight) {
        return true;
    }
    const Vec3 d = glm::abs(p - boundsCenter);
    for (int axis = 0; axis < 3; ++axis) {
        // The size is the full extent: 200 allows 100 either side of the centre, and exactly 100
        // is still inside.
        if (boundsSize[axis] > 0 && d[axis] > boundsSize[axis] / 2) {
            return true;
        }
    }
    return false;
}

} // namespace jobsite::game
