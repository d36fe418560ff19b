#include "game/shell/LevelSistemi.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

namespace jobsite::game {

namespace {
constexpr int kLastButtonHandler = 40; // Level1Button ... Level40Button
}

void LevelSistemi::start() {
    SkipObjesi->setActive(Settings::getInt(levelDurumuKey(3), 0) == 1);
    for (int n = 2; n <= kLevelCount; ++n) {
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

Sequence LevelSistemi::OyunBaslasin() {
    BackObjesi->setActive(false);
    SkipObjesi->setActive(false);
    ScrollArea->setActive(false);
    LoadingText->setActive(true);
    co_await waitForSecondsRealtime(2.64f);
    LoadingText->setActive(false);
    co_await waitForSecondsRealtime(0.25f);
    WaitText->setActive(true);
    co_await waitForSecondsRealtime(0.1f);
    SceneManager::load("Levels");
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
        d.handler("Level" + std::to_string(n) + "Button", HandlerArg::None,
                  [this, n](int) { levelButton(n); });
    }
    d.handler("LevelSelectBtn", &LevelSistemi::LevelSelectBtn);
    d.handler("BackButton", &LevelSistemi::BackButton);
}

} // namespace jobsite::game
