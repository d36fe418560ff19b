/*
 * Sets the lock icons from the stored flags once, then turns a press into a stored level number
 * and a timed scene load. Both level button routes end in startLevel, which writes "LevelAc"
 * before the sequence starts, because the "Levels" scene reads it at its start. The skip route
 * stores no level here: it sets "Skip", runs the same messages, asks for the video and puts the
 * grid back after a wait.
 */
#include "game/shell/LevelSistemi.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/shell/LoadingMessages.h"

namespace jobsite::game {

namespace {
constexpr int kLastButtonHandler = 40; // Level1Button ... Level40Button
}

void LevelSistemi::start() {
    SkipObjesi->setActive(Settings::getInt(levelDurumuKey(3), 0) == 1);
    for (int n = 2; n <= kLevelCount; ++n) {
        // Any nonzero flag hides the lock, matching the test the button handlers make.
        LockIcon[n]->setActive(Settings::getInt(levelDurumuKey(n), 0) == 0);
    }
}

void LevelSistemi::levelButton(int level) {
    if (level == 1 || Settings::getInt(levelDurumuKey(level), 0) != 0) {
        startLevel(level);
    }
}

void LevelSistemi::LevelSelectBtn(int levelId) {
    if (Settings::getInt(levelDurumuKey(levelId), 0) != 0) {
        startLevel(levelId);
    }
}

void LevelSistemi::BackButton() {
    SceneManager::load("Giris");
}

void LevelSistemi::startLevel(int level) {
    Settings::setInt("LevelAc", level);
    startSequence(OyunBaslasin(), "OyunBaslasin");
}

void LevelSistemi::SkipButton() {
    Settings::setInt("Skip", 1);
    startSequence(SkipOyunBaslasin(), "SkipOyunBaslasin");
}

// The grid goes away for the messages, so neither sequence can be started twice from here.
Sequence LevelSistemi::loadingMessages() {
    BackObjesi->setActive(false);
    SkipObjesi->setActive(false);
    ScrollArea->setActive(false);
    LoadingText->setActive(true);
    for (int step = 0; step < kLoadingMessageSteps; ++step) {
        co_await loadingMessageStep(step, LoadingText, WaitText);
    }
}

Sequence LevelSistemi::OyunBaslasin() {
    co_await loadingMessages();
    SceneManager::load("Levels");
}

// The reward itself loads "Levels"; this only brings the grid back if it has not come.
Sequence LevelSistemi::SkipOyunBaslasin() {
    co_await loadingMessages();
    Reklam->RewardReklamGoster();
    // Real time, so a stopped game clock cannot keep the grid hidden.
    co_await waitForSecondsRealtime(5.25f);
    // LoadingText went off in step 1 of the messages, so only the text shown by the last step is
    // left to hide.
    WaitText->setActive(false);
    BackObjesi->setActive(true);
    SkipObjesi->setActive(true);
    ScrollArea->setActive(true);
}

void LevelSistemi::describe(Describe& d) {
    for (int n = 2; n <= kLevelCount; ++n) {
        d.field("LockIcon" + std::to_string(n), LockIcon[n]);
    }
    d.field("LoadingText", LoadingText);
    d.field("WaitText", WaitText);
    d.field("ScrollArea", ScrollArea);
    d.field("BackObjesi", BackObjesi);
    d.field("SkipObjesi", SkipObjesi);
    d.field("Reklam", Reklam);
    for (int n = 1; n <= kLastButtonHandler; ++n) {
        // The number is captured by value, so each handler keeps its own level after the loop
        // variable is gone.
        d.handler("Level" + std::to_string(n) + "Button", HandlerArg::None,
                  [this, n](int) { levelButton(n); });
    }
    d.handler("LevelSelectBtn", &LevelSistemi::LevelSelectBtn);
    d.handler("BackButton", &LevelSistemi::BackButton);
    d.handler("SkipButton", &LevelSistemi::SkipButton);
}

} // namespace jobsite::game
