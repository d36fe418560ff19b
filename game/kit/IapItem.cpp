/*
 * Names the fields of one offer for the JSON reader; a key not listed here counts as an unknown
 * member.
 */
#include "game/kit/IapItem.h"

namespace Velkora::Game::Common {

void IapItem::describe(jobsite::Describe& d) {
    d.field("storeId", storeId);
    d.field("numCoins", numCoins);
    d.field("discount", discount);
    d.field("mostPopular", mostPopular);
    d.field("bestValue", bestValue);
    d.field("coinIcon", coinIcon);
}

} // namespace Velkora::Game::Common
