/*
 * Writes the stored coin count into a text once at start, then waits for the play press, which
 * runs the three loading steps as a named sequence and loads "FreeRide" at the end.
 */
#include "game/shell/FreeRideSistemi.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/shell/LoadingMessages.h"

#include <string>

namespace jobsite::game {

void FreeRideSistemi::start() {
    // Read only here, so a balance that changes while the screen stays open does not reach the
    // text; a missing key shows 0.
    CoinMiktari->text = std::to_string(Settings::getInt("Coins", 0));
}

void FreeRideSistemi::FreeRidePlayButton() {
    startSequence(FreeRideBaslasin(), "FreeRideBaslasin");
}

Sequence FreeRideSistemi::FreeRideBaslasin() {
    // Has to be shown before the loop, since step 0 only waits and step 1 hides it again.
    LoadingText->setActive(true);
    for (int step = 0; step < kLoadingMessageSteps; ++step) {
        co_await loadingMessageStep(step, LoadingText, WaitText);
    }
    SceneManager::load("FreeRide");
}

void FreeRideSistemi::describe(Describe& d) {
    d.field("FreeRideBuy", FreeRideBuy);
    d.field("FreeRideCoinShop", FreeRideCoinShop);
    d.field("FreeRidePlay", FreeRidePlay);
    d.field("FreeRideSatinAlindi", FreeRideSatinAlindi);
    d.field("FreeRideSatinAlindiTouch", FreeRideSatinAlindiTouch);
    d.field("FreeRideSatinAlindiOpeningText", FreeRideSatinAlindiOpeningText);
    d.field("FreeRideFiyati", FreeRideFiyati);
    d.field("CoinMiktari", CoinMiktari);
    d.field("LoadingText", LoadingText);
    d.field("WaitText", WaitText);
    d.field("DownPanelButtons", DownPanelButtons);
    d.handler("FreeRidePlayButton", &FreeRideSistemi::FreeRidePlayButton);
}

} // namespace jobsite::game
