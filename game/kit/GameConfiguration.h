#pragma once
// The game's configuration, read once per run from the text asset "game_configuration" by
// member name. Of all of it the game uses initialCoins (the first run's coin balance) and the
// number of iapItems.
#include "engine/scene/Describe.h"
#include "game/kit/IapItem.h"
#include "game/kit/TileScoreOverride.h"

#include <vector>

namespace Velkora::Game::Common {

struct GameConfiguration {
    int maxLives = 0;
    int timeToNextLife = 0; // seconds
    int livesRefillCost = 0;
    int initialCoins = 0;
    int numExtraMoves = 0;
    int extraMovesCost = 0;
    int numExtraTime = 0;
    int extraTimeCost = 0;
    int defaultTileScore = 0;
    std::vector<TileScoreOverride> tileScoreOverrides;
    int rewardedAdCoins = 0;
    std::vector<IapItem> iapItems;

    void describe(jobsite::Describe& d);
};

} // namespace Velkora::Game::Common
