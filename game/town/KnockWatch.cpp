#include "game/town/KnockWatch.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicles/WheelDrive.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/CameraOrbitEx.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace jobsite::game {
namespace {

constexpr float kRefreshSeconds = 1; // how often the watched bodies are looked for again
constexpr float kJump = 0.5f;        // metres beyond its own motion that mean a body was set

} // namespace

void KnockWatch::describe(Describe& d) {
    d.field("source", source);
    d.field("machineKnock", machineKnock);
    d.field("cargoKnock", cargoKnock);
    d.field("marks", marks);
    d.field("cargoTags", cargoTags);
    d.field("minBlow", minBlow);
    d.field("fullBlow", fullBlow);
    d.field("markBlow", markBlow);
    d.field("quietAfter", quietAfter);
    d.field("shake", shake);
    d.field("shakeSeconds", shakeSeconds);
    d.field("knocks", knocks);
    d.field("lastVolume", lastVolume);
}

float KnockWatch::volumeFor(float blow) const {
    if (blow < minBlow || fullBlow <= minBlow) {
        return 0;
    }
    // From a tap to a crash: a fifth at the smallest blow, full at fullBlow.
    return std::clamp(0.2f + 0.8f * (blow - minBlow) / (fullBlow - minBlow), 0.0f, 1.0f);
}

void KnockWatch::start() {
    for (auto& mark : marks) {
        if (mark) {
            mark->object().setActive(false);
        }
    }
    refresh();
}

void KnockWatch::refresh() {
    // Bodies come and go (the garage swaps machines, levels switch their cargo on): the list
    // is made again now and then, keeping what each body was doing.
    std::vector<Watched> next;
    auto keep = [&](RigidBody* body, bool machine) {
        if (!body || body->isKinematic()) {
            return;
        }
        auto same = [body](const Watched& w) { return w.body.get() == body; };
        if (std::any_of(next.begin(), next.end(), same)) {
            return;
        }
        const auto old = std::find_if(watched_.begin(), watched_.end(), same);
        next.push_back(old != watched_.end()
                           ? *old
                           : Watched{Ref<RigidBody>(body), machine, body->velocity(),
                                     body->transform().position(), 0});
    };
    for (WheelDrive* drive : findAll<WheelDrive>()) {
        keep(drive->rg.get(), true);
    }
    for (const std::string& tag : cargoTags) {
        for (SceneObject* o : findAllWithTag(tag)) {
            keep(o->getComponent<RigidBody>(), false);
        }
    }
    watched_ = std::move(next);
}

void KnockWatch::fixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    refreshIn_ -= dt;
    if (refreshIn_ <= 0) {
        refreshIn_ = kRefreshSeconds;
        refresh();
    }
    for (Watched& w : watched_) {
        if (!w.body || !w.body->object().activeInHierarchy()) {
            continue;
        }
        // fixedUpdate comes before the step: what changed is the last step's doing.
        const Vec3 v = w.body->velocity();
        const Vec3 p = w.body->transform().position();
        const Vec3 before = w.velocity;
        const float moved = glm::length(p - w.position);
        const bool set = moved > glm::length(before) * dt * 2 + kJump;
        w.velocity = v;
        w.position = p;
        w.quietFor = std::max(0.0f, w.quietFor - dt);
        if (set || w.quietFor > 0) {
            continue;
        }
        const float blow = glm::length(before - v);
        if (blow >= minBlow) {
            knock(w, before, blow);
        }
    }
}

void KnockWatch::lateUpdate() {
    // The orbit view shakes; a view from the cab or down the rope holds still.
    Camera* camera = Camera::main();
    const bool orbit = camera && (camera->object().getComponent<CameraOrbitCar>() ||
                                  camera->object().getComponent<CameraOrbitEx>());
    if (shaken_ && (shaken_ != camera || shakeLeft_ <= 0)) {
        for (Camera* c : Camera::allCameras()) {
            if (c == shaken_) {
                c->viewOffset = Vec3(0);
            }
        }
        shaken_ = nullptr;
    }
    if (shakeLeft_ <= 0) {
        return;
    }
    shakeLeft_ = std::max(0.0f, shakeLeft_ - Time::deltaTime());
    if (!orbit || shakeLeft_ <= 0) {
        return;
    }
    // A quick wobble that dies away: two unrelated rates, so it never reads as a sway.
    const float t = shakeSeconds - shakeLeft_;
    const float fade = shakeLeft_ / shakeSeconds;
    const float a = shakeAmount_ * fade * fade;
    const Transform& eye = camera->transform();
    camera->viewOffset = (eye.right() * std::sin(t * 97.0f) + eye.up() * std::sin(t * 71.0f)) * a;
    shaken_ = camera;
}

void KnockWatch::knock(Watched& w, Vec3 before, float blow) {
    w.quietFor = quietAfter;
    ++knocks;
    lastVolume = volumeFor(blow);
    if (source) {
        source->transform().setPosition(w.body->worldCenterOfMass());
        const auto& clip = w.machine ? machineKnock : cargoKnock;
        if (clip) {
            source->playOneShot(clip, lastVolume);
        }
    }
    if (w.machine) {
        shakeAmount_ = std::max(shakeLeft_ > 0 ? shakeAmount_ : 0.0f, shake * lastVolume);
        shakeLeft_ = shakeSeconds;
        if (blow >= markBlow) {
            scuff(w, before);
        }
    }
}

void KnockWatch::scuff(const Watched& w, Vec3 before) {
    // Where the machine was going: the wall, lamp or house it met lies that way.
    Vec3 dir(before.x, 0, before.z);
    const float speed = glm::length(dir);
    if (speed <= 0 || marks.empty()) {
        return;
    }
    dir /= speed;
    // From its middle out through its own parts to what is beyond them.
    Vec3 from = w.body->worldCenterOfMass();
    float left = 7; // a machine's half length and a little: a scuff is where it touched
    RaycastHit hit;
    bool found = false;
    for (int i = 0; i < 6 && left > 0; ++i) {
        if (!Physics::raycast(from, dir, hit, left)) {
            break;
        }
        if (hit.rigidbody != w.body.get()) {
            found = true;
            break;
        }
        from = hit.point + dir * 0.05f;
        left -= hit.distance + 0.05f;
    }
    if (!found || hit.rigidbody || std::fabs(hit.normal.y) > 0.5f ||
        glm::dot(hit.normal, dir) > -0.5f) {
        return; // nothing fixed and upright ahead: it hit a body or the ground
    }
    Ref<Transform>& mark = marks[nextMark_ % marks.size()];
    ++nextMark_;
    if (!mark) {
        return;
    }
    const Vec3 n = glm::normalize(Vec3(hit.normal.x, 0, hit.normal.z));
    // At bumper height rather than the middle of the machine the look went out from.
    Vec3 at = hit.point + n * 0.015f;
    at.y = std::max(0.45f, at.y - 0.6f);
    mark->setPositionAndRotation(at, math::lookRotation(n));
    mark->object().setActive(true);
}

} // namespace jobsite::game
