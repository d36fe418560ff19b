#pragma once
// One coin offer of the configuration; the coin popup shows one row per entry.
#include "engine/scene/Describe.h"
#include "game/kit/CoinIcon.h"

#include <string>

namespace Velkora::Game::Common {

struct IapItem {
    std::string storeId;
    int numCoins = 0;
    int discount = 0; // percent
    bool mostPopular = false;
    bool bestValue = false;
    CoinIcon coinIcon = CoinIcon::VerySmall;

    void describe(jobsite::Describe& d);
};

} // namespace Velkora::Game::Common
