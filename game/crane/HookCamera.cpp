#include "game/crane/HookCamera.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"
#include "game/world/CameraSettings.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {
constexpr float kReach = 200;        // m the height ray looks down
constexpr int kMaxSkips = 8;         // moving bodies stepped through on the way down
constexpr float kSkipGap = 0.01f;    // m past a skipped hit
constexpr float kAimDepth = 3;       // m below the camera the view aims at least
constexpr float kMarkRadius = 0.9f;  // m, the ring round the set-down point
constexpr float kMarkLift = 0.04f;   // m above the surface, clear of its own pixels
constexpr float kMarkWidth = 0.09f;  // m
constexpr float kPlumbWidth = 0.03f; // m
constexpr int kRingSegments = 24;

std::shared_ptr<Material> markMaterial(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}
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
    buildMark();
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

// The mark is this camera's own: lines on a child made here, so no content has to carry it.
void HookCamera::buildMark() {
    SceneObject& mark = object().scene()->createObject("HookMark", &transform());
    auto line = [&](Color color, float width) {
        LineRenderer* l = mark.addComponent<LineRenderer>();
        l->material = markMaterial(color);
        l->startWidth = l->endWidth = width;
        l->setEnabled(false);
        return Ref<LineRenderer>(l);
    };
    const Color amber{1.0f, 0.62f, 0.05f, 1};
    ring_ = line(amber, kMarkWidth);
    cross_ = line(amber, kMarkWidth);
    plumb_ = line(Color{1, 1, 1, 1}, kPlumbWidth);
}

void HookCamera::placeMark() {
    std::optional<Vec3> ground = on && hook ? groundBelow(hook->position()) : std::nullopt;
    for (Ref<LineRenderer>* l : {&ring_, &cross_, &plumb_}) {
        if (*l) {
            (*l)->setEnabled(ground.has_value());
        }
    }
    if (!ground || !ring_ || !cross_ || !plumb_) {
        return;
    }
    const Vec3 at = *ground + Vec3(0, kMarkLift, 0);
    const Vec3 up = pictureUp();
    const Vec3 side = glm::cross(math::kUp, up);
    ring_->setPositionCount(kRingSegments + 1);
    for (int i = 0; i <= kRingSegments; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / kRingSegments;
        ring_->setPosition(i, at + (up * std::cos(a) + side * std::sin(a)) * kMarkRadius);
    }
    // One polyline: across, back to the middle, then along.
    const float arm = kMarkRadius * 0.6f;
    cross_->positions = {at - side * arm, at + side * arm, at, at + up * arm, at - up * arm};
    plumb_->positions = {hook->position(), at};
}

void HookCamera::update() {
    if (crane && crane->keyControllerScript &&
        Input::getKeyDown(crane->keyControllerScript->hookCamera)) {
        HookCameraOnOff();
    }
}

std::optional<Vec3> HookCamera::groundBelow(Vec3 from) {
    Vec3 origin = from;
    for (int i = 0; i <= kMaxSkips; ++i) {
        auto hit = Physics::raycast(origin, {0, -1, 0}, kReach);
        if (!hit) {
            return std::nullopt;
        }
        if (!hit->rigidbody || hit->rigidbody->isKinematic()) {
            return hit->point;
        }
        origin = hit->point - Vec3(0, kSkipGap, 0);
    }
    return std::nullopt;
}

float HookCamera::heightAboveGround(Vec3 from, float none) {
    const std::optional<Vec3> ground = groundBelow(from);
    return ground ? from.y - ground->y : none;
}

Vec3 HookCamera::boomAlong() const {
    Vec3 along = boomHead->forward();
    along.y = 0;
    if (glm::length(along) < 1e-4f) {
        along = boomHead->up();
        along.y = 0;
    }
    return glm::normalize(along);
}

Vec3 HookCamera::pictureUp() const {
    // Holding still: the truck's forward, which the slew leaves alone.
    const Transform* chassis = crane ? crane->transform().parent() : nullptr;
    if (cameraSettings::hookHoldsStill() && chassis) {
        Vec3 forward = chassis->forward();
        forward.y = 0;
        if (glm::length(forward) > 1e-4f) {
            return glm::normalize(forward);
        }
    }
    return boomAlong();
}

void HookCamera::lateUpdate() {
    if (hook) {
        hookHeight = heightAboveGround(hook->position());
    }
    if (!boomHead) {
        placeMark();
        return;
    }
    // Up in the picture is along the boom, away from the cab, whatever its luff (or the
    // truck's forward while it holds still).
    const Vec3 up = pictureUp();
    // Beside the boom head, clear of the rope's falls: on the picture's right, so holding
    // still the eye keeps its side of the rope as well as its heading.
    const Vec3 right = glm::cross(math::kUp, up); // left-handed: up x forward is right
    const Vec3 eye = boomHead->position() - Vec3(0, below, 0) + right * aside;
    // Aimed down the rope: at the hook, or at the rope a few metres down while the hook is
    // still close under the head, so rope and hook stay in the picture.
    Vec3 target = hook ? hook->position() : boomHead->position();
    target = {boomHead->position().x, std::min(target.y, eye.y - kAimDepth),
              boomHead->position().z};
    transform().setPositionAndRotation(eye, math::lookRotation(glm::normalize(target - eye), up));
    placeMark();
}

} // namespace jobsite::game
