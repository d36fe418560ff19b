/*
 * Each physics step settles the speed first, then the view angles, then the position, so a turn
 * already steers the movement made in the same step. Pitch is kept in rotY, while yaw is read back
 * from the transform.
 */
#include "game/world/FreeflightCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {

namespace {
constexpr float kSpeedStep = 2;      // units per second per keypad press
constexpr float kPitchLimit = 89.5f; // degrees, short of straight up or down
} // namespace

void FreeflightCamera::describe(Describe& d) {
    d.field("speedNormal", speedNormal);
    d.field("speedFast", speedFast);
    d.field("mouseSensitivityX", mouseSensitivityX);
    d.field("mouseSensitivityY", mouseSensitivityY);
    d.field("rotY", rotY);
}

void FreeflightCamera::start() {
    // The body is optional. Where there is one, its rotation is frozen so that contacts cannot
    // turn the camera against the angles written in fixedUpdate.
    if (RigidBody* body = getComponent<RigidBody>()) {
        body->setFreezeRotation(true);
    }
}

void FreeflightCamera::fixedUpdate() {
    if (Input::getKeyDown(KeyCode::Keypad8)) {
        speedNormal += kSpeedStep;
    }
    if (Input::getKeyDown(KeyCode::Keypad5)) {
        speedNormal -= kSpeedStep;
        if (speedNormal < 0) {
            speedNormal = 0;
        }
    }

    Transform& t = transform();
    if (Input::getMouseButton(1)) {
        const Vec3 euler = t.localEulerAngles();
        // Pitch is limited on the running sum, not on the angle read back: with rotY at 88, an
        // axis of 1 and a gain of 5, the sum 93 becomes 89.5.
        rotY = math::clamp(rotY + Input::getAxis("Mouse Y") * mouseSensitivityY, -kPitchLimit,
                           kPitchLimit);
        t.setLocalEulerAngles({-rotY, euler.y + Input::getAxis("Mouse X") * mouseSensitivityX, 0});
    }

    const float speed = Input::getKey(KeyCode::LeftShift) ? speedFast : speedNormal;
    const float step = Time::fixedDeltaTime();
    const float v = Input::getAxis("Vertical");
    if (v != 0) {
        // The local rotation carries the forward step into the parent's space; at speed 10, full
        // axis and a 0.02 s step that is 0.2 units.
        t.setLocalPosition(t.localPosition() + t.localRotation() * Vec3(0, 0, v * speed * step));
    }
    const float h = Input::getAxis("Horizontal");
    if (h != 0) {
        t.setLocalPosition(t.localPosition() + t.localRotation() * Vec3(h * speed * step, 0, 0));
    }
}

} // namespace jobsite::game
