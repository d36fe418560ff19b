#include "game/world/Orbit.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/world/CameraSettings.h"
#include "game/world/PointerPanel.h"
#include "game/world/ViewBlocker.h"
#include "game/world/ViewClearance.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game::orbit {

// With limits of -20 and 80, -370 wraps to -10 and stays, while 800 wraps once to 440 and is then
// cut to 80.
float clampAngle(float angle, float min, float max) {
    if (angle < -360) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
    if (angle < min) {
        return min;
    }
    if (angle > max) {
        return max;
    }
    return angle;
}

TargetPose targetPose(const Transform& target) {
    // The drawn pose: the machine as this frame shows it, not as the last step left it.
    return {target.drawnPosition(), target.drawnRotation()};
}

namespace {

// Yaw of the target's forward, or the current yaw when the target points straight up or down.
float headingOf(Quat rotation, float current) {
    const Vec3 f = rotation * math::kForward;
    if (f.x * f.x + f.z * f.z < 1e-6f) {
        return current;
    }
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

void comeRound(Chase& chase, const Transform& followed, const TargetPose& target, float& yaw,
               bool looked) {
    const float dt = Time::deltaTime();
    const Vec3 moved = target.position - chase.lastTarget;
    const bool seen = chase.target == &followed;
    chase.lastTarget = target.position;
    chase.target = &followed;
    chase.stillSeconds = looked ? 0 : chase.stillSeconds + dt;
    if (!seen || !(dt > 0) || !chase.comeRound || !cameraSettings::followBehind() ||
        chase.stillSeconds < kComeRoundDelay) {
        return;
    }
    const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    if (speed < kComeRoundSpeed) {
        return;
    }
    const float behind = headingOf(target.rotation, yaw);
    yaw += math::deltaAngle(yaw, behind) * (1 - std::exp(-dt / kComeRoundTime));
}

float clearAt(Vec3 target, Quat orientation, float distance) {
    return view::clearDistance(target, orientation * -math::kForward, orientation * math::kRight,
                               orientation * math::kUp, distance);
}

// Degrees above `pitch` that give the camera room, or the most tried when none does: a wall or
// a house close behind the machine is looked over rather than leaving the camera inside it.
float liftNeeded(Vec3 target, float pitch, float yaw, float yMax, float distance) {
    const float roomy = std::min(distance, kRoomy) - 1e-3f; // a free way rounds a hair short
    if (!(roomy > view::kMinDistance) ||
        clearAt(target, math::fromEuler(pitch, yaw, 0), distance) >= roomy) {
        return 0;
    }
    float best = 0;
    float bestClear = -1;
    for (float lift = kLiftStep; pitch + lift - kLiftStep < yMax; lift += kLiftStep) {
        const float tried = std::min(pitch + lift, yMax);
        const float clear = clearAt(target, math::fromEuler(tried, yaw, 0), distance);
        if (clear >= roomy) {
            return tried - pitch;
        }
        if (clear > bestClear) {
            best = tried - pitch;
            bestClear = clear;
        }
    }
    return best;
}

// The highest pitch that keeps the camera under a roof over the target (the lift's header at
// its top stop, a shed): from above it, the roof would fill the picture and hide the machine.
float underRoof(Vec3 target, float distance, float yMax) {
    const float over = std::min(view::firstStaticHit(target, math::kUp, kRoofReach),
                                ViewBlocker::nearest(target, math::kUp, kRoofReach));
    if (over >= kRoofReach || !(distance > 0)) {
        return yMax;
    }
    const float room = std::clamp((over - kRoofMargin) / distance, 0.0f, 1.0f);
    return std::min(yMax, std::asin(room) * math::kRadToDeg);
}

// The camera's orientation and distance this frame: kept under a roof over the target, raised
// when it must be, then pulled in at once, so no frame shows the inside of a wall, and out
// again gently once clear.
float pulledIn(Chase& chase, Vec3 target, const Look& look, float distance, Quat& orientation) {
    const float dt = Time::deltaTime();
    const float ease = chase.shownDistance < 0 ? 1 : 1 - std::exp(-dt / kLiftTime);
    const float roof = underRoof(target, distance, look.yMax);
    chase.roof = chase.roof < 0 ? roof : chase.roof + (roof - chase.roof) * ease;
    const float top = std::min(look.yMax, chase.roof);
    const float base = std::min(look.y, top);
    const float wantedLift = liftNeeded(target, base, look.x, top, distance);
    chase.lift += (wantedLift - chase.lift) * ease;
    if (chase.lift < 0.01f) {
        chase.lift = 0;
    }
    const float pitch = chase.lift > 0 ? std::min(base + chase.lift, top) : base;
    orientation = math::fromEuler(pitch, look.x, 0);
    const float clear = clearAt(target, orientation, distance);
    if (chase.shownDistance < 0 || clear < chase.shownDistance || distance <= 0) {
        chase.shownDistance = clear;
    } else {
        chase.shownDistance += (clear - chase.shownDistance) * (1 - std::exp(-dt / kPullOutTime));
    }
    return chase.shownDistance;
}

} // namespace

void follow(Transform& camera, const Transform& target, Look look, float distance, bool turn,
            Chase* chase) {
    const float gain = cameraSettings::lookGain();
    const float mx = turn ? Input::getAxis("Mouse X") * gain : 0.0f;
    const float my = turn ? Input::getAxis("Mouse Y") * gain : 0.0f;
    const TargetPose pose = targetPose(target);
    Vec3 centre = pose.position;
    if (look.ahead != 0) {
        Vec3 forward = pose.rotation * math::kForward;
        forward.y = 0;
        const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        if (length > 1e-3f) {
            // Never past a wall ahead: the view would centre behind it.
            forward /= length;
            const float free = std::min(view::firstStaticHit(pose.position, forward, look.ahead),
                                        ViewBlocker::nearest(pose.position, forward, look.ahead));
            const float reach = free < look.ahead ? free - kAheadMargin : look.ahead;
            centre += forward * std::max(0.0f, reach);
        }
    }
    look.x += mx * look.xSpeed * 0.02f;
    if (chase) {
        comeRound(*chase, target, pose, look.x, mx != 0 || my != 0);
    }
    const float pitch = look.y - my * look.ySpeed * 0.02f;
    look.y = clampAngle(pitch, look.yMin, look.yMax);
    Quat orientation = math::fromEuler(look.y, look.x, 0);
    const float shown = chase ? pulledIn(*chase, centre, look, distance, orientation) : distance;
    camera.setPositionAndRotation(centre + orientation * Vec3(0, 0, -shown), orientation);
}

void zoom(float& distance) {
    const float scroll = Input::getAxis("Mouse ScrollWheel");
    if (scroll > 0) {
        distance -= 1;
    } else if (scroll < 0) {
        distance += 1;
    }
}

void pointerKey(KeyCode key, float& xSpeed, float& ySpeed, bool pointer) {
    if (Input::getKeyDown(key)) {
        xSpeed = 0;
        ySpeed = 0;
        if (pointer) {
            Input::setCursorLocked(false);
            Input::setCursorVisible(true);
        }
    } else if (Input::getKeyUp(key)) {
        // The shared defaults are restored, not the values from before the press, so a caller's
        // own gains do not survive the key.
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
        if (pointer) {
            Input::setCursorLocked(true);
            Input::setCursorVisible(false);
        }
    }
}

void escapeFrees(bool& freed, KeyCode pointerKey, float& xSpeed, float& ySpeed) {
    if (Input::getKeyUp(pointerKey)) {
        freed = false;
    }
    if (Input::getKeyDown(KeyCode::Escape)) {
        freed = true;
        xSpeed = 0;
        ySpeed = 0;
        Input::setCursorLocked(false);
        Input::setCursorVisible(true);
    } else if (freed && Input::getMouseButtonDown(0)) {
        freed = false;
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
        Input::setCursorLocked(true);
        Input::setCursorVisible(false);
    }
}

namespace {
void setCaptured(bool captured) {
    Input::setCursorLocked(captured);
    Input::setCursorVisible(!captured);
}
} // namespace

bool desktopPointer(bool& relock, KeyCode pointerKey) {
    if (Input::getKeyDown(pointerKey)) {
        // The lock must be read before the next line releases it, or the key's release could never
        // restore it.
        relock = Input::cursorLocked();
        setCaptured(false);
    } else if (Input::getKeyUp(pointerKey)) {
        if (relock) {
            setCaptured(true);
        }
        relock = false;
    }
    // Escape during a held pointer key also clears relock, so letting go of the key does not
    // capture again. In the click test, anyOpen is reached only after a click, because it walks
    // the scenes.
    if (Input::getKeyDown(KeyCode::Escape)) {
        relock = false;
        setCaptured(false);
    } else if (!Input::cursorLocked() && Input::getMouseButtonDown(0) && !Input::pointerOverUi() &&
               !PointerPanel::anyOpen() && !Input::getKey(pointerKey)) {
        setCaptured(true);
    }
    return Input::cursorLocked() || Input::getMouseButton(1) || Input::getMouseButton(2);
}

} // namespace jobsite::game::orbit
