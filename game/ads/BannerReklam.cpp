#include "game/ads/BannerReklam.h"

#include "engine/ads/AdService.h"
#include "engine/store/Settings.h"

namespace jobsite::game {

void BannerReklam::start() {
    AdService::initialize([] {});
    if (Settings::getInt("RemoveAdsdurumu", 0) == 1) {
        return;
    }
    BannerReklami = AdService::createBanner(BannerID, kStandardBanner, AdPosition::Top);
    AdService::load(BannerReklami, AdService::buildRequest());
    AdService::showBanner(BannerReklami);
}

void BannerReklam::onDestroy() {
    BannerKapat();
    // Nothing shows a banner again once its scene is gone; keeping it only costs memory.
    AdService::release(BannerReklami);
}

void BannerReklam::BannerKapat() {
    if (BannerReklami != 0) {
        AdService::hideBanner(BannerReklami);
    }
}

void BannerReklam::describe(Describe& d) {
    d.field("BannerID", BannerID);
    d.handler("BannerKapat", &BannerReklam::BannerKapat);
}

} // namespace jobsite::game
