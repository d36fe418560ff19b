/*
 * Pairs the coin size names with their enumerators' numbers, in one shared table built on the
 * first call.
 */
#include "game/kit/CoinIcon.h"

namespace Velkora::Game::Common {

const jobsite::EnumNames& enumNames(CoinIcon) {
    static const jobsite::EnumNames names{{"VerySmall", 0},   {"Small", 1}, {"MediumSmall", 2},
                                          {"MediumLarge", 3}, {"Large", 4}, {"VeryLarge", 5}};
    return names;
}

} // namespace Velkora::Game::Common
