/*
 * Decides from the opening count and stored answers whether the rating panel is due, and shows it
 * at once or after a quiet spell. Init arms the wait that update times and keeps the count
 * RateLater builds on. Each button stores an answer for the next Init, then hides the panel.
 */
#include "game/kit/RateGame.h"

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"

namespace Velkora::Core {

using jobsite::Input;
using jobsite::Settings;
using jobsite::Time;

void RateGame::Init(int gameOpenCounter) {
    lastCounter_ = gameOpenCounter;
    if (Settings::getInt("isAppRated", 0) != 0) {
        return;
    }
    // With nothing stored and the default of 3, openings 1 and 2 pass silently; a stored -1 fails
    // the test below.
    int askFrom = Settings::getInt("remindRating", firstPromptOpening);
    if (askFrom >= 0 && gameOpenCounter >= askFrom) {
        due_ = true;
        idle_ = 0;
        if (idleSeconds <= 0) {
            due_ = false;
            ratePanel->setActive(true);
        }
    }
}

void RateGame::update() {
    if (!due_) {
        return;
    }
    const bool busy = Input::anyKey() || Input::anyKeyDown() || Input::pointerCaptured() ||
                      Input::getAxisRaw("Mouse X") != 0 || Input::getAxisRaw("Mouse Y") != 0;
    // Input restarts the count from zero, so the quiet time must be unbroken.
    idle_ = busy ? 0 : idle_ + Time::unscaledDeltaTime();
    if (idle_ >= idleSeconds) {
        due_ = false;
        ratePanel->setActive(true);
    }
}

void RateGame::RateNow() {
    Settings::setInt("isAppRated", 1);
    hidePanel();
    if (!jobsite::Application::openURL(storeUrl) && noBrowserNotice) {
        noBrowserNotice->setActive(true);
    }
}

void RateGame::RateLater() {
    // With the defaults, opening 3 stores 3 + 5 = 8. Saturating keeps a huge count from wrapping
    // negative, which Init would take as never.
    Settings::setInt("remindRating",
                     jobsite::math::saturatingAdd(lastCounter_, remindAfterOpenings));
    hidePanel();
}

void RateGame::RateNever() {
    Settings::setInt("remindRating", -1);
    hidePanel();
}

void RateGame::hidePanel() {
    if (ratePanel) {
        ratePanel->setActive(false);
    }
}

void RateGame::describe(jobsite::Describe& d) {
    d.field("ratePanel", ratePanel);
    d.field("firstPromptOpening", firstPromptOpening);
    d.field("remindAfterOpenings", remindAfterOpenings);
    d.field("storeUrl", storeUrl);
    d.field("noBrowserNotice", noBrowserNotice);
    d.field("idleSeconds", idleSeconds);
    d.handler("RateNow", &RateGame::RateNow);
    d.handler("RateLater", &RateGame::RateLater);
    d.handler("RateNever", &RateGame::RateNever);
}

} // namespace Velkora::Core
