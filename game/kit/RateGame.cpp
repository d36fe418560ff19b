#include "game/kit/RateGame.h"

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/store/Settings.h"

namespace Velkora::Core {

using jobsite::Settings;

void RateGame::Init(int gameOpenCounter) {
    lastCounter_ = gameOpenCounter;
    if (Settings::getInt("isAppRated", 0) != 0) {
        return;
    }
    int askFrom = Settings::getInt("remindRating", firstPromptOpening);
    if (askFrom >= 0 && gameOpenCounter >= askFrom) {
        ratePanel->setActive(true);
    }
}

void RateGame::RateNow() {
    Settings::setInt("isAppRated", 1);
    hidePanel();
    jobsite::Application::openURL(storeUrl);
}

void RateGame::RateLater() {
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
    d.handler("RateNow", &RateGame::RateNow);
    d.handler("RateLater", &RateGame::RateLater);
    d.handler("RateNever", &RateGame::RateNever);
}

} // namespace Velkora::Core
