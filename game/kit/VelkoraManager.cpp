#include "game/kit/VelkoraManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/kit/JsonFileLoader.h"

#include <algorithm>

namespace Velkora::Core {

using jobsite::Settings;

jobsite::Ref<VelkoraManager> VelkoraManager::instance;

void VelkoraManager::awake() {
    const bool first = !instance;
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // A second manager (a scene of its own brought one) removes itself, yet finishes its
        // creation steps as the first did; the seeding below only fills absent keys.
        jobsite::destroy(object());
    }
    jobsite::dontDestroyOnLoad(object());
    coinsSystem = getComponent<Game::Common::CoinsSystem>();

    std::string error;
    if (!JsonFileLoader::load("game_configuration", gameConfig, error)) {
        // Nothing is seeded from a configuration that could not be read.
        jobsite::logLine("VelkoraManager: cannot read the configuration: " + error);
        return;
    }
    if (!Settings::hasKey("Coins")) {
        // A balance below nothing is a content mistake, not a debt for the player.
        if (gameConfig.initialCoins < 0) {
            jobsite::logLine("VelkoraManager: initialCoins is " +
                             std::to_string(gameConfig.initialCoins) +
                             "; a new player starts with 0");
        }
        Settings::setInt("Coins", std::max(0, gameConfig.initialCoins));
    }
    for (const char* key : {"sound_enabled", "music_enabled", "notifications_enabled"}) {
        if (!Settings::hasKey(key)) {
            Settings::setInt(key, 1);
        }
    }
    // A skip pending from an earlier run had its video in that run; it would take the coins of
    // this run's first video.
    if (first && Settings::getInt("Skip", 0) != 0) {
        Settings::setInt("Skip", 0);
        jobsite::logLine("VelkoraManager: a level skip left pending by the last run is dropped");
    }
}

void VelkoraManager::describe(jobsite::Describe& d) {
    d.field("gameConfig", gameConfig);
    d.field("coinsSystem", coinsSystem);
    d.field("lastSelectedLevel", lastSelectedLevel);
    d.field("unlockedNextLevel", unlockedNextLevel);
}

} // namespace Velkora::Core
