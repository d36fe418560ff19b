/*
 * Adds two checks to the content check: one looks at each kargosistem component, the other at the
 * game configuration as a whole. Both report a problem as text.
 */
#include "game/GameContentRules.h"

#include "engine/content/ContentCheck.h"
#include "game/kit/GameConfiguration.h"
#include "game/kit/JsonFileLoader.h"
#include "game/shell/kargosistem.h"

#include <string>

namespace jobsite::game {

void registerGameContentRules() {
    // Guards against a second call, which would add both checks again and report each problem
    // twice.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The cast is unchecked and relies on the rule being run only for the type named here. An
    // empty string means the value passes; 0 does.
    addContentRule("kargosistem", [](const Component& c) {
        const int count = static_cast<const kargosistem&>(c).kargosayisi;
        return count >= 0 ? std::string()
                          : "kargosayisi: a delivery count cannot be negative, got " +
                                std::to_string(count) + "\n";
    });
    addContentCheck([](std::vector<std::string>& errors) {
        Velkora::Game::Common::GameConfiguration config;
        std::string text, error;
        // Reading the raw text first tells a missing configuration, which is fine, from one that
        // exists but fails to load, which is an error.
        if (!Velkora::Core::JsonFileLoader::readText("game_configuration", text, error)) {
            return; // content without one (a test's) has nothing to check
        }
        if (!Velkora::Core::JsonFileLoader::load("game_configuration", config, error)) {
            errors.push_back(error);
        } else if (config.initialCoins < 0) {
            errors.push_back("game_configuration: initialCoins: a new player cannot start with "
                             "fewer than 0 coins, got " +
                             std::to_string(config.initialCoins));
        }
    });
}

} // namespace jobsite::game
