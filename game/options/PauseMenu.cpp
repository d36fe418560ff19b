#include "game/options/PauseMenu.h"

#include "engine/ads/AdService.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/options/OptionsMenu.h"

namespace jobsite::game {

void PauseMenu::describe(Describe& d) {
    d.field("panel", panel);
    d.field("options", options);
    d.field("onRestart", onRestart);
    d.handler("Pause", &PauseMenu::Pause);
    d.handler("Resume", &PauseMenu::Resume);
    d.handler("OptionsButton", &PauseMenu::OptionsButton);
    d.handler("RestartButton", &PauseMenu::RestartButton);
}

void PauseMenu::start() {
    panel->setActive(false);
}

void PauseMenu::update() {
    if (!Input::getKeyDown(KeyCode::Escape) ||
        OptionsMenu::escapeTakenFrame() == Time::frameCount()) {
        return;
    }
    // Behind a full-screen ad the player cannot see the menu open, nor close it again.
    if (AdService::fullScreenShowing()) {
        return;
    }
    // The options screen backs out first; it may run after us in the frame.
    if (options && options->isOpen()) {
        return;
    }
    if (paused_) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::onDisable() {
    // A scene change from the menu (Home) must not leave the next scene frozen.
    if (paused_) {
        Resume();
    }
}

void PauseMenu::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    timeScaleBefore_ = Time::timeScale();
    Time::setTimeScale(0.0f);
    Input::setCursorLocked(false);
    Input::setCursorVisible(true);
    panel->setActive(true);
}

void PauseMenu::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    Time::setTimeScale(timeScaleBefore_);
    if (options && options->isOpen()) {
        options->Close();
    }
    if (panel) {
        panel->setActive(false);
    }
}

void PauseMenu::OptionsButton() {
    if (options) {
        options->Open();
    }
}

void PauseMenu::RestartButton() {
    Resume();
    if (!onRestart.empty()) {
        onRestart.invoke();
    }
}

} // namespace jobsite::game
