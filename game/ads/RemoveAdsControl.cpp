/*
 * Sets the object's visibility once, at start, from the stored flag; a later purchase is not
 * noticed here.
 */
#include "game/ads/RemoveAdsControl.h"

#include "engine/store/Settings.h"

namespace jobsite::game {

void RemoveAdsControl::start() {
    ReklamNesnesi->setActive(Settings::getInt("RemoveAdsdurumu", 0) == 0);
}

void RemoveAdsControl::describe(Describe& d) {
    d.field("ReklamNesnesi", ReklamNesnesi);
}

} // namespace jobsite::game
