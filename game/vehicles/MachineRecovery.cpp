#include "game/vehicles/MachineRecovery.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicles/WheelDrive.h"

#include <cmath>

namespace jobsite::game {

namespace {

float yawOf(Quat rotation) {
    const Vec3 f = rotation * math::kForward;
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

bool standsOnItsWheels(const WheelDrive& drive, const Transform& body) {
    if ((body.rotation() * math::kUp).y < 0.9f) {
        return false;
    }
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

} // namespace

void MachineRecovery::describe(Describe& d) {
    d.field("recoverKey", recoverKey);
    d.field("fallHeight", fallHeight);
    d.field("boundsCenter", boundsCenter);
    d.field("boundsSize", boundsSize);
    d.field("safeInterval", safeInterval);
    d.field("lift", lift);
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
            putBack(safe);
        } else if (sample && standsOnItsWheels(*drive, body)) {
            safe.position = body.position();
            safe.yaw = yawOf(body.rotation());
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
    if (drive && drive->rg) {
        putBack(safeOf(*drive));
    }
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
    safe_.push_back({Ref<WheelDrive>(&drive), body.position(), yawOf(body.rotation())});
    return safe_.back();
}

void MachineRecovery::putBack(const Safe& safe) {
    RigidBody& body = *safe.drive->rg;
    body.transform().setPositionAndRotation(safe.position + Vec3(0, lift, 0),
                                            math::fromEuler(0, safe.yaw, 0));
    body.setVelocity(Vec3(0));
    body.setAngularVelocity(Vec3(0));
    body.wakeUp();
}

bool MachineRecovery::outside(Vec3 p) const {
    if (p.y < fallHeight) {
        return true;
    }
    const Vec3 d = glm::abs(p - boundsCenter);
    for (int axis = 0; axis < 3; ++axis) {
        if (boundsSize[axis] > 0 && d[axis] > boundsSize[axis] / 2) {
            return true;
        }
    }
    return false;
}

} // namespace jobsite::game
