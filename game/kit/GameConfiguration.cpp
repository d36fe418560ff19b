/*
 * Lists the configuration's members under the names the JSON asset has to use. The loader fails on
 * an unknown member, so a key in the asset without a line here fails the whole load.
 */
#include "game/kit/GameConfiguration.h"

namespace Velkora::Game::Common {

void GameConfiguration::describe(jobsite::Describe& d) {
    d.field("maxLives", maxLives);
    d.field("timeToNextLife", timeToNextLife);
    d.field("livesRefillCost", livesRefillCost);
    d.field("initialCoins", initialCoins);
    d.field("numExtraMoves", numExtraMoves);
    d.field("extraMovesCost", extraMovesCost);
    d.field("numExtraTime", numExtraTime);
    d.field("extraTimeCost", extraTimeCost);
    d.field("defaultTileScore", defaultTileScore);
    d.field("tileScoreOverrides", tileScoreOverrides);
    d.field("rewardedAdCoins", rewardedAdCoins);
    d.field("iapItems", iapItems);
}

} // namespace Velkora::Game::Common
