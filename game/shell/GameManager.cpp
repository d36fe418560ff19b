#include "game/shell/GameManager.h"

#include "engine/core/Math.h"
#include "engine/store/Settings.h"

namespace jobsite::game {

void GameManager::start() {
    int counter = math::saturatingAdd(Settings::getInt("gameOpenCounter", 0), 1);
    Settings::setInt("gameOpenCounter", counter);
    rateGame->Init(counter); // written first, so a missing prompt still counts the opening
}

void GameManager::describe(Describe& d) {
    d.field("rateGame", rateGame);
}

} // namespace jobsite::game
