#include "game/crane/HookCamera.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {
constexpr float kReach = 200;     // m the height ray looks down
constexpr int kMaxSkips = 8;      // moving bodies stepped through on the way down
constexpr float kSkipGap = 0.01f; // m past a skipped hit
constexpr float kAimDepth = 3;    // m below the camera the view aims at least
} // namespace

void HookCamera::describe(Describe& d) {
    d.field("crane", crane);
    d.field("view", view);
    d.field("boomHead", boomHead);
    d.field("hook", hook);
    d.field("below", below);
    d.field("aside", aside);
    d.field("on", on);
    d.field("hookHeight", hookHeight);
    d.handler("HookCameraOnOff", &HookCamera::HookCameraOnOff);
}

void HookCamera::start() {
    if (view) {
        view->setEnabled(on);
    }
}

void HookCamera::HookCameraOnOff() {
    on = !on;
    if (view) {
        view->setEnabled(on);
    }
}

void HookCamera::update() {
    if (crane && crane->keyControllerScript &&
        Input::getKeyDown(crane->keyControllerScript->hookCamera)) {
        HookCameraOnOff();
    }
}

float HookCamera::heightAboveGround(Vec3 from, float none) {
    Vec3 origin = from;
    for (int i = 0; i <= kMaxSkips; ++i) {
        auto hit = Physics::raycast(origin, {0, -1, 0}, kReach);
        if (!hit) {
            return none;
        }
        if (!hit->rigidbody || hit->rigidbody->isKinematic()) {
            return from.y - hit->point.y;
        }
        origin = hit->point - Vec3(0, kSkipGap, 0);
    }
    return none;
}

void HookCamera::lateUpdate() {
    if (hook) {
        hookHeight = heightAboveGround(hook->position());
    }
    if (!boomHead) {
        return;
    }
    // Up in the picture is along the boom, away from the cab, whatever its luff.
    Vec3 along = boomHead->forward();
    along.y = 0;
    if (glm::length(along) < 1e-4f) {
        along = boomHead->up();
        along.y = 0;
    }
    along = glm::normalize(along);
    const Vec3 right = glm::cross(math::kUp, along); // left-handed: up x forward is right
    const Vec3 eye = boomHead->position() - Vec3(0, below, 0) + right * aside;
    // Aimed down the rope: at the hook, or at the rope a few metres down while the hook is
    // still close under the head, so rope and hook stay in the picture.
    Vec3 target = hook ? hook->position() : boomHead->position();
    target = {boomHead->position().x, std::min(target.y, eye.y - kAimDepth),
              boomHead->position().z};
    transform().setPositionAndRotation(eye,
                                       math::lookRotation(glm::normalize(target - eye), along));
}

} // namespace jobsite::game
