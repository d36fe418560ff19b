#include "game/ads/RemoveAdsSistemi.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

namespace jobsite::game {
namespace {

// A purchase reloads the first scene at once, taking its confirmation with it.
bool confirmAfterReload = false;

} // namespace

void RemoveAdsSistemi::start() {
    const bool removed = Settings::getInt("RemoveAdsdurumu", 0) != 0;
    if (!removed) {
        RemoveAdsBuy->setActive(true);
    } else {
        RemoveAdsBuy->setActive(false);
        RemoveAdsCoinShop->setActive(false);
    }
    if (SceneObject* plate = adsRemovedPlate.get()) {
        plate->setActive(removed);
    }
    if (removed && confirmAfterReload) {
        ReklamsizSatinAlindi->setActive(true);
    }
    confirmAfterReload = false;
}

void RemoveAdsSistemi::RemoveAdsBuyButton() {
    // A negative price would pay the player for buying; a second purchase would charge for
    // nothing. Neither sells.
    if (RemoveAdsFiyati < 0) {
        logLine("RemoveAdsSistemi: RemoveAdsFiyati is negative (" +
                std::to_string(RemoveAdsFiyati) + "); ad removal is not sold");
        return;
    }
    if (Settings::getInt("RemoveAdsdurumu", 0) != 0) {
        logLine("RemoveAdsSistemi: ads are already removed; nothing bought");
        return;
    }
    int coins = Settings::getInt("Coins", 0);
    if (coins < RemoveAdsFiyati) {
        notEnoughCoin->setActive(true);
        return;
    }
    // The coins and the flag land together: a kill between them would take the coins and
    // leave the ads.
    int left = coins - RemoveAdsFiyati;
    {
        SettingsTransaction purchase;
        Settings::setInt("Coins", left);
        Settings::setInt("RemoveAdsdurumu", 1);
    }
    CoinMiktari->text = std::to_string(left);
    RemoveAdsBuy->setActive(false);
    RemoveAdsCoinShop->setActive(false);
    ReklamsizSatinAlindi->setActive(true);
    confirmAfterReload = true;
    bannerAds->BannerKapat();
    SceneManager::load(0);
    logLine("no ads purchased");
}

void RemoveAdsSistemi::ReklamsizSatinAlindiKapat() {
    ReklamsizSatinAlindi->setActive(false);
}

void RemoveAdsSistemi::describe(Describe& d) {
    d.field("RemoveAdsBuy", RemoveAdsBuy);
    d.field("RemoveAdsCoinShop", RemoveAdsCoinShop);
    d.field("ReklamsizSatinAlindi", ReklamsizSatinAlindi);
    d.field("notEnoughCoin", notEnoughCoin);
    d.field("RemoveAdsFiyati", RemoveAdsFiyati);
    d.field("CoinMiktari", CoinMiktari);
    d.field("bannerAds", bannerAds);
    d.field("adsRemovedPlate", adsRemovedPlate);
    d.handler("RemoveAdsBuyButton", &RemoveAdsSistemi::RemoveAdsBuyButton);
    d.handler("ReklamsizSatinAlindiKapat", &RemoveAdsSistemi::ReklamsizSatinAlindiKapat);
}

} // namespace jobsite::game
