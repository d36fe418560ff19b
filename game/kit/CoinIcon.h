#pragma once
// Size of the coin picture beside an in-app offer; content writes the name or the number.
#include "engine/scene/Describe.h"

namespace Velkora::Game::Common {

enum class CoinIcon {
    VerySmall = 0,
    Small = 1,
    MediumSmall = 2,
    MediumLarge = 3,
    Large = 4,
    VeryLarge = 5
};

const jobsite::EnumNames& enumNames(CoinIcon);

} // namespace Velkora::Game::Common
