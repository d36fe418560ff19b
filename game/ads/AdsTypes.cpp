/*
 * Ties each ad behaviour class to the name under which the type registry knows it.
 */
#include "game/ads/AdsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ads/BannerReklam.h"
#include "game/ads/GecisReklam.h"
#include "game/ads/RemoveAdsControl.h"
#include "game/ads/RemoveAdsSistemi.h"
#include "game/ads/RewardReklam.h"
#include "game/ads/WatchVideoButton.h"

namespace jobsite::game {

void registerAdsTypes() {
    // The string is separate from the class name: when a class is renamed, its string must stay as
    // it is, or content that uses the old name no longer finds it.
    TypeRegistry::add<BannerReklam>("BannerReklam");
    TypeRegistry::add<GecisReklam>("GecisReklam");
    TypeRegistry::add<RewardReklam>("RewardReklam");
    TypeRegistry::add<RemoveAdsSistemi>("RemoveAdsSistemi");
    TypeRegistry::add<RemoveAdsControl>("RemoveAdsControl");
    TypeRegistry::add<WatchVideoButton>("WatchVideoButton");
}

} // namespace jobsite::game
