/*
 * Runs two clocks over the hint, time on show and time spent turning the view; whichever reaches
 * its limit first stores the seen flag and disables the behaviour.
 */
#include "game/world/PointerHint.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/Settings.h"

#include <algorithm>

namespace jobsite::game {

void PointerHint::describe(Describe& d) {
    d.field("hint", hint);
    d.field("seconds", seconds);
    d.field("lookSeconds", lookSeconds);
    d.field("waitFor", waitFor);
}

void PointerHint::start() {
    const bool seen = Settings::getInt(kSeenKey, 0) != 0;
    hint->setActive(!seen);
    if (seen) {
        // Without this, update would switch the hint on again in the next frame.
        setEnabled(false);
    }
}

void PointerHint::update() {
    const bool waiting = std::any_of(waitFor.begin(), waitFor.end(), [](const auto& panel) {
        return panel && panel->activeInHierarchy();
    });
    hint->setActive(!waiting);
    if (waiting) {
        // Leaving before either clock advances keeps the wait from using up the hint's time.
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    shown_ += dt;
    if (Input::cursorLocked() || Input::getMouseButton(1) || Input::getMouseButton(2)) {
        // Never reset, so three looks of 0.2 s add up to about 0.6 s.
        looked_ += dt;
    }
    if (shown_ >= seconds || looked_ >= lookSeconds) {
        dismiss();
    }
}

void PointerHint::dismiss() {
    Settings::setInt(kSeenKey, 1);
    hint->setActive(false);
    setEnabled(false);
}

} // namespace jobsite::game
