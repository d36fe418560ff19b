#include "game/world/Orbit.h"

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/world/PointerPanel.h"

namespace jobsite::game::orbit {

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

void follow(Transform& camera, const Transform& target, Look look, float distance, bool turn) {
    const float mx = turn ? Input::getAxis("Mouse X") : 0.0f;
    const float my = turn ? Input::getAxis("Mouse Y") : 0.0f;
    look.x += mx * look.xSpeed * 0.02f;
    const float pitch = look.y - my * look.ySpeed * 0.02f;
    look.y = clampAngle(pitch, look.yMin, look.yMax);
    const Quat orientation = math::fromEuler(look.y, look.x, 0);
    // The drawn pose: the machine as this frame shows it, not as the last step left it.
    camera.setPositionAndRotation(target.drawnPosition() + orientation * Vec3(0, 0, -distance),
                                  orientation);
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
        relock = Input::cursorLocked();
        setCaptured(false);
    } else if (Input::getKeyUp(pointerKey)) {
        if (relock) {
            setCaptured(true);
        }
        relock = false;
    }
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
