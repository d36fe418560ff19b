/*
 * Menu presses either act at once (home, quit, quality, clearing the count, the store page) or
 * start a sequence that shows the loading message, runs the timed message steps and then loads a
 * scene. The four sequences differ only in the scene they name and share loadAfterMessages for the
 * rest.
 */
#include "game/shell/GameManagerA.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/shell/LoadingMessages.h"

namespace jobsite::game {

void GameManagerA::HomeButton() {
    SceneManager::load("Giris");
}

void GameManagerA::ExitButton() {
    Application::quit();
}

void GameManagerA::sayacsil() {
    // Removes the key rather than writing 0, so the next read falls back to the reader's default.
    Settings::deleteKey("sayi");
}

// Indexes into the quality table; low is 0, not 1.
void GameManagerA::yuksek() {
    Application::setQualityLevel(3);
}

void GameManagerA::orta() {
    Application::setQualityLevel(2);
}

void GameManagerA::dusuk() {
    Application::setQualityLevel(0);
}

void GameManagerA::ReplayButton() {
    startSequence(Replay(), "Replay");
}

void GameManagerA::ReplayFreeRideButton() {
    startSequence(ReplayFreeRide(), "ReplayFreeRide");
}

void GameManagerA::LevelsButton() {
    startSequence(PlayLevelsBaslasin(), "PlayLevelsBaslasin");
}

void GameManagerA::NextLevelButton() {
    startSequence(NextLevelsBaslasin(), "NextLevelsBaslasin");
}

void GameManagerA::RateButton() {
    // The browser is tried first; the notice comes up only when that fails and one has been
    // assigned.
    if (!Application::openURL(storeUrl) && noBrowserNotice) {
        noBrowserNotice->setActive(true);
    }
}

Sequence GameManagerA::PlayLevelsBaslasin() {
    LoadingText->setActive(true);
    co_await loadAfterMessages("Level Selects");
}

// The same path as PlayLevelsBaslasin: the player lands on the level selection screen, not
// straight in the next level.
Sequence GameManagerA::NextLevelsBaslasin() {
    LoadingText->setActive(true);
    co_await loadAfterMessages("Level Selects");
}

// The replays show the loading message at once too: without it the screen sat still, and
// still took presses, for the 2.64 s before the load.
Sequence GameManagerA::Replay() {
    LoadingText->setActive(true);
    co_await loadAfterMessages("Levels");
}

Sequence GameManagerA::ReplayFreeRide() {
    LoadingText->setActive(true);
    co_await loadAfterMessages("FreeRide");
}

// The scene name is taken by value, so the sequence holds its own copy through all its waits.
Sequence GameManagerA::loadAfterMessages(std::string scene) {
    for (int step = 0; step < kLoadingMessageSteps; ++step) {
        // Each step is awaited before the next begins, and the load comes after the last one, so
        // the messages run their full course before the scene changes.
        co_await loadingMessageStep(step, LoadingText, WaitText);
    }
    SceneManager::load(scene);
}

void GameManagerA::describe(Describe& d) {
    d.field("LoadingText", LoadingText);
    d.field("WaitText", WaitText);
    d.field("storeUrl", storeUrl);
    d.field("noBrowserNotice", noBrowserNotice);
    d.handler("HomeButton", &GameManagerA::HomeButton);
    d.handler("ExitButton", &GameManagerA::ExitButton);
    d.handler("sayacsil", &GameManagerA::sayacsil);
    d.handler("yuksek", &GameManagerA::yuksek);
    d.handler("orta", &GameManagerA::orta);
    d.handler("dusuk", &GameManagerA::dusuk);
    d.handler("ReplayButton", &GameManagerA::ReplayButton);
    d.handler("ReplayFreeRideButton", &GameManagerA::ReplayFreeRideButton);
    d.handler("LevelsButton", &GameManagerA::LevelsButton);
    d.handler("NextLevelButton", &GameManagerA::NextLevelButton);
    d.handler("RateButton", &GameManagerA::RateButton);
}

} // namespace jobsite::game
