/*
 * Shows the camera settings as text and changes them from button handlers. Every change goes the
 * same way: read the current value through cameraSettings, store the new one, then refresh the
 * labels from the settings again. No copy is kept here, so the labels show what the settings
 * report.
 */
#include "game/options/CameraOptions.h"

#include "engine/store/Settings.h"
#include "engine/ui/UIText.h"
#include "game/world/CameraSettings.h"

#include <algorithm>

namespace jobsite::game {

namespace cs = cameraSettings;

void CameraOptions::describe(Describe& d) {
    d.field("options", options);
    d.field("cameraPage", cameraPage);
    d.field("followText", followText);
    d.field("sensitivityText", sensitivityText);
    d.field("hookText", hookText);
    d.handler("OpenCamera", &CameraOptions::OpenCamera);
    d.handler("CloseCamera", &CameraOptions::CloseCamera);
    d.handler("ToggleFollowBehind", &CameraOptions::ToggleFollowBehind);
    d.handler("SensitivityUp", &CameraOptions::SensitivityUp);
    d.handler("SensitivityDown", &CameraOptions::SensitivityDown);
    d.handler("ToggleHookHold", &CameraOptions::ToggleHookHold);
}

// Escape shuts the whole options screen; the page must not be what it opens on next time.
void CameraOptions::update() {
    // Also closes the page when `options` is empty, since the page counts as open only within an
    // active options panel.
    if (cameraPage && cameraPage->activeSelf() && !(options && options->activeSelf())) {
        cameraPage->setActive(false);
    }
}

void CameraOptions::OpenCamera() {
    cameraPage->setActive(true);
    // Refreshed on each opening, because the settings may have changed since the labels were last
    // written.
    refresh();
}

void CameraOptions::CloseCamera() {
    cameraPage->setActive(false);
}

void CameraOptions::ToggleFollowBehind() {
    Settings::setInt(cs::kFollowBehindKey, cs::followBehind() ? 0 : 1);
    refresh();
}

void CameraOptions::SensitivityUp() {
    stepSensitivity(cs::kSensitivityStep);
}

void CameraOptions::SensitivityDown() {
    stepSensitivity(-cs::kSensitivityStep);
}

// `percent` is signed and added to the current value. A step that would pass a limit stops on it,
// so further presses that way store the same number again.
void CameraOptions::stepSensitivity(int percent) {
    const int next =
        std::clamp(cs::sensitivityPercent() + percent, cs::kSensitivityMin, cs::kSensitivityMax);
    Settings::setInt(cs::kSensitivityKey, next);
    refresh();
}

void CameraOptions::ToggleHookHold() {
    Settings::setInt(cs::kHookHoldsStillKey, cs::hookHoldsStill() ? 0 : 1);
    refresh();
}

// A label left empty is skipped, and the others are still written.
void CameraOptions::refresh() {
    if (followText) {
        followText->text = cs::followBehind() ? "Follow behind: On" : "Follow behind: Off";
    }
    if (sensitivityText) {
        sensitivityText->text = std::to_string(cs::sensitivityPercent()) + " %";
    }
    if (hookText) {
        hookText->text =
            cs::hookHoldsStill() ? "Hook camera: holds still" : "Hook camera: turns with boom";
    }
}

} // namespace jobsite::game
